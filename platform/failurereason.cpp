/*
 * Turns a caught exception into Danish words for the user: it is thrown again so that the catch
 * clauses sort it by type, and its what() text is added in brackets.
 */
#include "platform/failurereason.h"

#include <new>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

QString withOutsideText(const QString &reason, const char *outside)
{
    const QString text = QString::fromLocal8Bit(outside ? outside : "").trimmed();
    return text.isEmpty() ? reason : reason + QStringLiteral(" (") + text + QLatin1Char(')');
}

}  // namespace

QString failureReason(std::exception_ptr thrown)
{
    // std::rethrow_exception() must not be given a null pointer.
    if (!thrown)
        return QStringLiteral("en ukendt fejl");
    try {
        // The std::exception clause has to stay after the types derived from it, or it would take
        // them first.
        std::rethrow_exception(thrown);
    } catch (const std::bad_alloc &e) {
        return withOutsideText(QStringLiteral("der er ikke hukommelse nok"), e.what());
    } catch (const std::system_error &e) {
        return withOutsideText(QStringLiteral("systemet meldte en fejl"), e.what());
    } catch (const std::logic_error &e) {
        // A look-up past the end, an argument out of its range: the
        // program asked for what is not there.
        return withOutsideText(QStringLiteral("der er en fejl i programmet"), e.what());
    } catch (const std::exception &e) {
        return withOutsideText(QStringLiteral("der opstod en uventet fejl"), e.what());
    } catch (...) {
        return QStringLiteral("en ukendt fejl");
    }
}

QString taskFailureMessage(const QString &name, std::exception_ptr thrown)
{
    // Both values go in with one arg() call, so a "%2" inside name stays as it is.
    return QStringLiteral("Opgaven \"%1\" mislykkedes: %2").arg(name, failureReason(thrown));
}

}  // namespace platform
