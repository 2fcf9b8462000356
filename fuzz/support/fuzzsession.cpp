#include "fuzzsession.h"

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "platform/secretstore.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qelfuzz {
namespace {

// Every message box is answered with its default button (or OK), every
// dialog is cancelled, every file dialog is cancelled.
class AnsweringDialogs : public platform::DialogHandler {
public:
    int modal(QDialog &) override { return QDialog::Rejected; }
    QMessageBox::StandardButton message(const platform::MessageRequest &request, QWidget *) override
    {
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    }
    platform::FileDialogAnswer fileDialog(const platform::FileDialogRequest &, QWidget *) override { return {}; }
};

// A keyring that holds nothing and takes nothing.
class EmptyKeyring : public platform::SecretStore {
public:
    platform::SecretStatus read(const QString &, QString &, QString *) override
    {
        return platform::SecretStatus::NotFound;
    }
    platform::SecretStatus write(const QString &, const QString &, QString *) override
    {
        return platform::SecretStatus::Unavailable;
    }
    platform::SecretStatus remove(const QString &, QString *) override { return platform::SecretStatus::NotFound; }
};

struct Environment {
    Environment()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "qelfuzz";
        static char *argv[] = {name, nullptr};
        app = new platform::QelApplication(argc, argv);
        if (!folder.isValid()) {
            std::fprintf(stderr, "fuzz: no temporary folder\n");
            std::abort();
        }
        session.projectDir = folder.path() + QLatin1Char('/');
        QelPrjDir = session.projectDir;
        platform::Registry::setStorageFile(session.path(QStringLiteral("registry.ini")));
        platform::setDialogHandler(&dialogs);
        platform::setSecretStore(&keyring);
        // The first error window loads the fonts, which fontconfig keeps for
        // the life of the process: before the first input, so that the
        // leak check of an input does not count them.
        err_win(QStringLiteral("Qel fuzz"));
        resetErrorWindow();
    }
    platform::QelApplication *app = nullptr;  // lives as long as the process
    QTemporaryDir folder;
    AnsweringDialogs dialogs;
    EmptyKeyring keyring;
    FuzzSession session;
};

}  // namespace

QString FuzzSession::writeInput(const QString &name, const std::uint8_t *data, std::size_t size) const
{
    const QString file = path(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(file));
        std::abort();
    }
    return file;
}

FuzzSession &fuzzSession()
{
    static Environment environment;
    resetErrorWindow();
    return environment.session;
}

QString firstDifference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> linesA = a.split('\n');
    const QList<QByteArray> linesB = b.split('\n');
    for (qsizetype i = 0; i < std::max(linesA.size(), linesB.size()); ++i) {
        const QByteArray lineA = linesA.value(i, "(none)");
        const QByteArray lineB = linesB.value(i, "(none)");
        if (lineA != lineB)
            return QStringLiteral("line %1: \"%2\" | \"%3\"")
                .arg(i + 1)
                .arg(QString::fromLatin1(lineA), QString::fromLatin1(lineB));
    }
    return QStringLiteral("no line differs");
}

QByteArray fileBytes(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void fuzzFinding(const QString &what)
{
    std::fprintf(stderr, "fuzz finding: %s\n", qPrintable(what));
    std::abort();
}

}  // namespace qelfuzz

// fontconfig keeps what it looks up for the life of the process, which
// LeakSanitizer would count against the input that made it look.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
