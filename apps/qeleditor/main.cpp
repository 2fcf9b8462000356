// Qeleditor, the text editor of survey files.

#include "core/dialogcaptions.h"
#include "platform/application.h"

#include <QMainWindow>

int main(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qel Editor"));
    installDanishCaptions();
    // The editor window comes with the text editor; until then an empty window.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Qel Editor"));
    window.resize(900, 700);
    window.show();
    return QApplication::exec();
}
