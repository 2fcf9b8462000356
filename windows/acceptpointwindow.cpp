/*
 * Asks the user whether to keep a point, with yes, no and abort as answers. The static acceptP_win
 * drives it: it rings the pixel through a MapPixelMarker, builds a window, has placeBesideMapPixel
 * position it, fills the labels and turns the modal result into a bool. That bool is false for
 * both no and abort, so an abort is also recorded in the global acceptAborted, which stays set
 * through later calls until it is cleared from outside acceptP_win.
 */
#include "windows/acceptpointwindow.h"

#include "core/dialogbuttons.h"
#include "core/mainwindowhooks.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "core/yesnokeys.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"
#include "platform/windowplace.h"

#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>

#include <algorithm>

bool acceptAborted = false;

namespace {

QLabel *acceptLabel(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *text = new QLabel(parent);
    text->setObjectName(QLatin1String(name));
    text->setGeometry(left, top, width, 17);
    return text;
}

}  // namespace

TacceptPForm::TacceptPForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("acceptPForm"));
    setWindowTitle(QStringLiteral("Accepter Punkt"));
    // CustomizeWindowHint drops the default title bar controls, so with only the title hint added
    // there is no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(175, 126);

    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    box->setGeometry(0, 0, 175, 89);
    Label2 = acceptLabel(box, "Label2", 8, 10, 65);
    Label5 = acceptLabel(box, "Label5", 75, 10, 95);
    Label3 = acceptLabel(box, "Label3", 8, 28, 65);
    Label6 = acceptLabel(box, "Label6", 75, 28, 95);
    Label4 = acceptLabel(box, "Label4", 8, 46, 162);
    Label1 = acceptLabel(box, "Label1", 8, 64, 162);

    // CancelDoes::Nothing leaves the abort button to the connect below; a plain reject there would
    // be indistinguishable from no.
    const OkCancelButtons answers =
        addOkCancelButtons(*this, OkAccepts::Yes,
                           {.okCaption = "&Ja", .okName = "JaButton", .cancelName = "AfbrydButton",
                            .cancelDoes = CancelDoes::Nothing, .inRow = false, .noCaption = "&Nej", .noName = "NejButton"});
    JaButton = answers.ok;
    NejButton = answers.no;
    AfbrydButton = answers.cancel;
    int left = 4;
    // The lefts are 4, 61 and 118, so the last button ends at 171 of the window's 175 pixels.
    for (QPushButton *answer : {JaButton, NejButton, AfbrydButton}) {
        answer->setGeometry(left, 96, 53, 25);
        left += 57;
    }
    connect(NejButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(AfbrydButton, &QPushButton::clicked, this, [this] { done(AbortResult); });
    answerYesNoByKeys(*this, JaButton, NejButton);
}

// y1 counts from the top of the map image, hence image1Top() is added to reach the marker's own
// coordinates. Without a marker widget both constructor and destructor do nothing.
MapPixelMarker::MapPixelMarker(int x1, int y1) : m_shape(mainwin::shape1())
{
    if (!m_shape)
        return;
    m_shape->move(x1 - m_shape->width() / 2, y1 + mainwin::image1Top() - m_shape->height() / 2);
    m_shape->setToolTip(QString());
    m_shape->show();
}

MapPixelMarker::~MapPixelMarker()
{
    if (m_shape)
        m_shape->hide();
}

void placeBesideMapPixel(QWidget &window, int x1, int y1)
{
    const QWidget *main = mainwin::window();
    const QPoint origin = main ? main->pos() : QPoint();
    const QSize size = platform::expectedFrameSize(window, main);
    // With the main window at (100, 50), pixel (200, 300) and a frame 160 high, this gives (320,
    // 220).
    const QPoint wanted(x1 + origin.x() + 20, std::max(y1 + origin.y() - size.height() + 30, 0));
    // The point asked about stays in sight: the marker around the pixel.
    constexpr int markerRoom = 12;
    // Without a main window the pixel is taken as a screen position as it stands.
    const QPoint pixel = main ? main->mapToGlobal(QPoint(x1, y1 + mainwin::image1Top())) : QPoint(x1, y1);
    QList<QRect> keepClear{QRect(pixel - QPoint(markerRoom, markerRoom), QSize(2 * markerRoom, 2 * markerRoom))};
    keepClear << platform::framesOnTop(&window);
    platform::placeWindow(window, main, wanted, keepClear);
}

bool TacceptPForm::acceptP_win(const punkttype *link, const QString &msg_hdr, const QString &msg_sup, int x1,
                               int y1, bool /*vis*/)
{
    if (mainwin::autoAcceptOn())
        return true;
    // Declared before the window and so destroyed after it: the ring stays until the dialog is
    // gone.
    const MapPixelMarker marker(x1, y1);
    TacceptPForm window;
    placeBesideMapPixel(window, x1, y1);
    if (link && link->grp != 0) {
        window.Label1->setText(QString::number(link->grp) +
                               (mainwin::grpLock() ? QStringLiteral(" - Gruppe lås er til")
                                                   : QStringLiteral(" - Gruppe lås er fra")));
    }
    window.Label4->setText(trimBlanks(msg_hdr + QLatin1Char(' ') + msg_sup));
    if (link) {
        window.Label5->setText(trimBlanks(link->pktnr));
        window.Label6->setText(trimBlanks(link->pkode));
    }
    window.Label2->setText(trimBlanks(headPktnr));
    window.Label3->setText(trimBlanks(headKode));
    const int result = platform::runModal(window);
    if (result == AbortResult)
        acceptAborted = true;
    return result == QDialog::Accepted;
}

void resetAcceptPointWindow() { acceptAborted = false; }
