/*
 * Builds the text of a desktop entry from a shortcut's fields and writes it as an executable file,
 * with a ready-made setup for the current project. The Exec line passes through two layers of
 * escaping, first per argument and then as a string value, and the order matters. Path and file
 * name must be set before SaveShortcut, which joins them as they are. saveProjectShortcut runs the
 * whole chain: set up, make the folder, save, and report a failure to the log and the user.
 */
#include "params/shortcuts.h"

#include "core/errorwindow.h"
#include "core/projectdirs.h"
#include "core/safesave.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "params/startprogram.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString desktopSuffix = QStringLiteral(".desktop");

// Empty means the user's own desktop folder.
QString desktopFolderOverride;

bool needsQuotes(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (argument.isEmpty())
        return true;
    for (const QChar ch : argument)
        if (reserved.contains(ch))
            return true;
    return false;
}

QString execLine(const TWinShortcut &shortcut)
{
    // The program is quoted like the arguments, so a folder name with a blank in it stays one
    // word. The blanks that join the parts are the only ones outside quotes.
    QStringList parts{desktopExecArgument(shortcut.Target)};
    for (const QString &argument : shortcut.Arguments)
        parts << desktopExecArgument(argument);
    return parts.join(QLatin1Char(' '));
}

QString withoutClosingSlashes(QString path)
{
    // Stops at one character, so the root "/" is kept.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

}  // namespace

void TWinShortcut::setShortcutPath(const QString &path) { m_shortcutPath = platform::withSlash(path); }

void TWinShortcut::setShortcutFileName(const QString &name)
{
    m_shortcutFileName = name;
    // The test ignores case, so "Vej.DESKTOP" is left as it is. The name thus ends with eight
    // suffix characters in some case, and desktopEntry relies on this when it cuts by length to
    // get "Vej".
    if (!name.endsWith(desktopSuffix, Qt::CaseInsensitive))
        m_shortcutFileName += desktopSuffix;
}

QString TWinShortcut::desktopEntry() const
{
    const QString name = m_shortcutFileName.left(m_shortcutFileName.size() - desktopSuffix.size());
    QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=") + desktopStringValue(name),
        QStringLiteral("Comment=") + desktopStringValue(Description),
        QStringLiteral("Exec=") + desktopStringValue(execLine(*this)),
        QStringLiteral("Path=") + desktopStringValue(WorkingDirectory),
    };
    if (!IconFile.isEmpty())
        lines << QStringLiteral("Icon=") + desktopStringValue(IconFile);
    lines << QStringLiteral("Terminal=false");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool TWinShortcut::SaveShortcut()
{
    // Cleared first, so that errorText() does not show the failure of an earlier call.
    m_error.clear();
    const QString fileName = m_shortcutPath + m_shortcutFileName;
    platform::AtomicFileWriter file(fileName);
    // The steps stop at the first that fails, and the writer's error text then tells why.
    if (!file.open() || !file.write(desktopEntry().toUtf8()) || !file.commit()) {
        m_error = file.errorString();
        return false;
    }
    // The execute bit is added to the permissions the file has after the commit, so the others are
    // kept.
    QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::ExeOwner);
    return true;
}

QString desktopExecArgument(const QString &argument)
{
    QString text;
    for (const QChar ch : argument) {
        // These four characters are also in the reserved list of needsQuotes, so a backslash added
        // here always ends up inside quotes. For example, the argument a$b becomes "a\$b", and
        // desktopStringValue then doubles the backslash to give "a\\$b" in the file.
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') || ch == QLatin1Char('\\'))
            text += QLatin1Char('\\');
        text += ch;
    }
    // A single '%' would start a field code in an Exec line.
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return needsQuotes(argument) ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

QString desktopStringValue(const QString &value)
{
    QString text;
    // One pass over the characters, so a backslash that an escape adds is not escaped again.
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case '\\': text += QStringLiteral("\\\\"); break;
        case '\n': text += QStringLiteral("\\n"); break;
        case '\t': text += QStringLiteral("\\t"); break;
        case '\r': text += QStringLiteral("\\r"); break;
        default: text += ch;
        }
    }
    // Done after the loop, which would otherwise double the backslash of "\s". Only the first
    // blank needs it: two leading blanks become "\s" and a blank.
    if (text.startsWith(QLatin1Char(' ')))
        text.replace(0, 1, QStringLiteral("\\s"));
    return text;
}

QString desktopFolder()
{
    if (!desktopFolderOverride.isEmpty())
        return platform::withSlash(desktopFolderOverride);
    return platform::withSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

void setDesktopFolder(const QString &folder) { desktopFolderOverride = folder; }

QString projectShortcutFileName(const QString &prjDir)
{
    const QString folder = withoutClosingSlashes(prjDir);
    // "/home/ann/vej/" gives "VEJ.desktop". Without any '/' lastIndexOf returns -1, so the text is
    // taken from position 0, that is, whole.
    return upperDK(folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1)) + desktopSuffix;
}

void setUpProjectShortcut(TWinShortcut &shortcut, const QString &dataFileName)
{
    // Each field except IconFile is set, so an icon chosen by the caller is kept.
    shortcut.setShortcutPath(desktopFolder());
    shortcut.setShortcutFileName(projectShortcutFileName(QelPrjDir));
    shortcut.Target = qelProgramFolder() + QStringLiteral("tyxmain");
    shortcut.Arguments = QStringList{QelPrjDir, dataFileName};
    shortcut.Description = QStringLiteral("Qel Projekt");
    shortcut.WorkingDirectory = QelPrjDir;
}

bool saveProjectShortcut(const QString &dataFileName)
{
    TWinShortcut shortcut;
    setUpProjectShortcut(shortcut, dataFileName);
    // The result is not needed here: if the folder could not be made, the save below fails and
    // reports it.
    QDir().mkpath(shortcut.ShortcutPath());
    if (shortcut.SaveShortcut())
        return true;
    const QString fileName = shortcut.ShortcutPath() + shortcut.ShortcutFileName();
    traceLog(QStringLiteral("saveProjectShortcut: ") + shortcut.errorText());
    err_win(cannotSaveMessage(fileName, shortcut.errorText()));
    return false;
}

void resetShortcuts() { desktopFolderOverride.clear(); }
