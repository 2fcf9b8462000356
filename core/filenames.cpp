/*
 * Picks the folder of a bare file name, swaps extensions and copies whole files. Folder choice
 * rests on the global arrays fileDirs and fileExts, indexed by kind, which must be filled before
 * fullFileName and firstExt can give useful answers. The helpers in the unnamed namespace trim
 * names, find the extension and read a kind's folder. File lookups go through
 * platform::findFileNoCase, so the case of a typed name need not match the disk.
 */
#include "core/filenames.h"

#include "core/fieldreaders.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <initializer_list>

std::array<QString, 50> fileDirs;
std::array<QString, 50> fileExts;

namespace {

// Blanks and control characters (everything up to U+0020) off both ends.
QString trimControl(const QString &s)
{
    // For " ab " first stops at 1 and last at 2, giving mid(1, 2). When all is blank, first passes
    // last and the length is 0.
    qsizetype first = 0;
    qsizetype last = s.size() - 1;
    while (first <= last && s[first].unicode() <= 0x20)
        ++first;
    while (last >= first && s[last].unicode() <= 0x20)
        --last;
    return s.mid(first, last - first + 1);
}

// Index of the point that begins the extension of the name part of a path,
// or -1 when the name has none.
qsizetype extensionPoint(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A point inside a folder name does not count: "/a.b/c" has its point at 2 and its last slash
    // at 4, so the result is -1. With neither character both are -1, which also gives -1.
    return dot > slash ? dot : -1;
}

bool hasDriveLetter(const QString &name)
{
    return name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter() && name[0].unicode() < 128;
}

// The mode of a copy: the source's own (owner, group, others; the flags
// for the current user are left out, since they say what this user may do,
// not what the file allows), and always writable by its owner, so that a
// copy of a read-only file never stops the next copy from replacing it.
QFileDevice::Permissions copyPermissions(QFileDevice::Permissions source)
{
    const QFileDevice::Permissions currentUser =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    return (source & ~currentUser) | QFileDevice::WriteOwner;
}

QString kindDir(int kind)
{
    // The bound is the array size, not numFileKinds. A folder of blanks comes back empty, which
    // lets fullFileName fall through to its next choice.
    if (kind < 0 || kind >= int(fileDirs.size()))
        return QString();
    return fileDirs[size_t(kind)].trimmed();
}

}  // namespace

QString firstExt(const QString &extList)
{
    QString field;
    int pos = 0;
    int err = 0;
    getStr(extList, field, pos, err);
    return err == 0 ? field : QString();
}

QString fullFileName(const QString &name, int kindNr)
{
    const QString bare = trimControl(name);
    if (bare.size() <= 4 || bare.contains(QLatin1Char('/')) || hasDriveLetter(bare))
        return bare;
    const qsizetype point = extensionPoint(bare);
    const QString ext = point >= 0 ? bare.mid(point).toUpper() : QString();
    for (const char *own : {".ADM", ".PAR", ".PRJ", ".HLP"}) {
        if (ext == QLatin1String(own))
            return bare;
    }

    struct Group {
        int kind;
        std::initializer_list<const char *> exts;
        bool withFirstExt;
    };
    // kind is a direct index into fileDirs and fileExts, unlike kindNr, which is one higher. The
    // order matters: .TAB matches kinds 1 and 9, and 9 wins by coming later.
    static const Group groups[] = {
        {1, {".LAB", ".KOD", ".TAB", ".SVA", ".SYM"}, true},
        {2, {".TMP", ".BAK"}, true},
        {3, {".RES"}, true},
        {4, {".PLT"}, true},
        {5, {".GEO", ".GE3", ".GL1", ".SDR", ".DAT"}, true},
        {6, {".OBS"}, true},
        {7, {".PKT", ".FOR"}, true},
        {8, {".FIX", ".FAS"}, true},
        {9, {".DGN", ".CEL", ".SHP", ".TAB", ".GML", ".JSON", ".DXF", ".GPX", ".CSV"}, true},
        {10, {".MAK"}, false},
        {12, {".DSF"}, false},
        {13, {".BMP", ".GIF", ".JPG", ".PNG", ".SVG"}, false},
        {17, {".OBJ", ".3DS", ".STL"}, false},
    };

    QString dir;
    if (!ext.isEmpty()) {
        for (const Group &group : groups) {
            bool match = false;
            for (const char *e : group.exts)
                match = match || ext == QLatin1String(e);
            if (!match && group.withFirstExt) {
                const QString own = firstExt(fileExts[size_t(group.kind)]);
                // Without the empty check, a name ending in a point (ext ".") would match every
                // kind that has no extension list.
                match = !own.isEmpty() && ext == QLatin1Char('.') + own;
            }
            if (match)
                dir = kindDir(group.kind);  // a later group replaces an earlier one
        }
    }
    // Also reached when the matched kind has an empty folder. kindNr 8 reads fileDirs[7].
    if (dir.isEmpty() && kindNr > 0)
        dir = kindDir(kindNr - 1);
    if (dir.isEmpty())
        dir = kindDir(0);
    return platform::withSlash(dir) + bare;
}

void changeExtExists(const QString &file, const QString &ext, QString &newName, bool &exists)
{
    // Working on a copy lets file and newName be the same string.
    QString name = file;
    const qsizetype point = extensionPoint(name);
    if (point >= 0)
        name.truncate(point);
    if (!ext.isEmpty())
        name += ext.startsWith(QLatin1Char('.')) ? ext : QLatin1Char('.') + ext;
    newName = platform::findFileNoCase(QFileInfo(name).absoluteFilePath());
    exists = QFileInfo::exists(newName);
}

bool copyFile(const QString &source, const QString &dest, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QFile in(platform::findFileNoCase(source));
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Filen ") + source + QStringLiteral(" kan ikke læses: ") + in.errorString());
    platform::AtomicFileWriter out(dest, platform::AtomicFileWriter::ReplaceLink);
    if (!out.open())
        return fail(QStringLiteral("Filen ") + dest + QStringLiteral(" kan ikke gemmes: ") + out.errorString());
    out.setPermissions(copyPermissions(in.permissions()));
    constexpr qint64 chunk = 1 << 16;
    // A failed write only ends the loop; the commit below reports it. An empty source skips the
    // loop and is committed as an empty file.
    while (!in.atEnd() && !out.failed()) {
        const QByteArray bytes = in.read(chunk);
        // An empty read counts as a failure only with an error set. Cancelling first keeps the
        // partial copy from replacing dest.
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancel();
            return fail(QStringLiteral("Filen ") + source + QStringLiteral(" kan ikke læses: ") + in.errorString());
        }
        out.write(bytes);
    }
    if (!out.commit())
        return fail(QStringLiteral("Filen ") + dest + QStringLiteral(" kan ikke gemmes: ") + out.errorString());
    // Clears a message left by an earlier call.
    if (error)
        error->clear();
    return true;
}
