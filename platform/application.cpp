#include "application.h"

#include <exception>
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

QelApplication::QelApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool QelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(QStringLiteral("Unknown exception"));
    }
    return false;
}

ExceptionReporter QelApplication::setExceptionReporter(ExceptionReporter reporter)
{
    return std::exchange(installedReporter(), std::move(reporter));
}

}  // namespace platform
