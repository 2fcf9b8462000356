#include "application.h"

#include "platform/failurereason.h"
#include "platform/poolthreads.h"
#include "platform/windowplace.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <utility>

namespace platform {

namespace {

ExceptionReporter &installedReporter()
{
    static ExceptionReporter reporter;
    return reporter;
}

void report(const QString &text)
{
    const ExceptionReporter &reporter = installedReporter();
    if (reporter)
        reporter(text);
    else
        qWarning("Unhandled exception: %s", qUtf8Printable(text));
}

}  // namespace

QString interruptedReport(const QString &reason)
{
    return QStringLiteral("Det, programmet var i gang med, er ikke gjort færdigt: %1.").arg(reason);
}

QelApplication::QelApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Qt's own dialogs (file dialogs, standard buttons) speak Danish like
    // the rest of the program. Numbers keep the "." of the system's files:
    // only the texts are translated, the locale stays.
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Danish, QLocale::Denmark), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
    // Captions whole, and a click into a field gives its window the keyboard.
    installWindowManners();
}

QelApplication::~QelApplication()
{
    // Bounded: a pool of ours left open keeps its idle threads.
    constexpr int poolEndMs = 2000;
    if (!endGlobalThreadPool(poolEndMs)) {
        // What was written to the standard streams is not lost.
        std::fflush(nullptr);
        std::_Exit(m_exitCode);
    }
}

int QelApplication::endsWith(int code)
{
    m_exitCode = code;
    return code;
}

bool QelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        // Its text names the C++ type alone ("std::bad_alloc").
        report(outOfMemoryReport);
    } catch (const std::exception &) {
        // A library's text is English and says what failed to whoever
        // looks into it: it follows the program's own words.
        report(interruptedReport(failureReason(std::current_exception())));
    } catch (...) {
        report(unknownExceptionReport);
    }
    return false;
}

ExceptionReporter QelApplication::setExceptionReporter(ExceptionReporter reporter)
{
    return std::exchange(installedReporter(), std::move(reporter));
}

}  // namespace platform
