#pragma once
// The application object of our programs. It loads Qt's Danish texts, so
// that Qt's own dialogs speak Danish. An exception that escapes a slot, a
// timer or an event handler ends up here; it is reported and the program
// goes on instead of ending.

#include <QApplication>
#include <QString>

#include <functional>

namespace platform {

using ExceptionReporter = std::function<void(const QString &text)>;

// What the reporter gets for an exception: in Danish, with the library's
// own text of the exception after the reason in brackets where it has one
// (interruptedReport); out of memory (std::bad_alloc) and an exception that
// carries no text have words of their own.
inline const QString outOfMemoryReport =
    QStringLiteral("Der er ikke hukommelse nok til det, programmet var i gang med: det er ikke gjort færdigt.");
inline const QString unknownExceptionReport = QStringLiteral("En ukendt fejl afbrød det, programmet var i gang med.");
// "Det, programmet var i gang med, er ikke gjort færdigt: <reason>.", the
// reason as platform::failureReason words it.
QString interruptedReport(const QString &reason);

class QelApplication : public QApplication {
    Q_OBJECT
public:
    QelApplication(int &argc, char **argv);
    // Ends the pool of threads Qt keeps for the program (image conversions
    // run there) and waits until its threads have ended: a thread still
    // ending as the process exits is read as it goes by what runs at exit
    // (platform/poolthreads.h). Where the pool cannot be ended (a thread of
    // it never started) the process ends here, with the code of endsWith,
    // instead of in Qt's own end of the pool, which would wait for ever.
    ~QelApplication() override;

    // The program's exit code, given back: main returns app.endsWith(code),
    // so that an end in the destructor ends with it too.
    int endsWith(int code);

    bool notify(QObject *receiver, QEvent *event) override;

    // Receives the text of every exception caught by notify(). The default
    // writes it with qWarning; an empty function restores that. It runs on
    // the thread whose event loop caught the exception, which is not always
    // the GUI thread (a reporter that shows a window uses postToGuiThread).
    // Install it at start-up, before other threads run. Returns the reporter
    // that was installed before.
    static ExceptionReporter setExceptionReporter(ExceptionReporter reporter);

private:
    int m_exitCode = 0;
};

}  // namespace platform
