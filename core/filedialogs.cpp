/*
 * Runs the open and save dialogs. A dialog kind from 1 to 21 picks an extension text and a start
 * folder from two shared lists; the filter is first put together as '|'-separated pairs of
 * description and patterns, then turned into Qt entries by qtFilters. file_win joins these parts,
 * shows the dialog and completes a name typed without extension. askFileWin wraps it for callers
 * that want one optional file name. A multiple choice is left in the global fileWinFiles, which
 * stays until the next such choice or resetFileDialogs.
 */
#include "core/filedialogs.h"

#include "core/fieldreaders.h"
#include "core/filenames.h"
#include "core/texthelpers.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <iterator>

// Written only by a successful open with multi 1; a cancelled dialog leaves the earlier list
// standing.
QStringList fileWinFiles;

namespace {

// Also bounds the index into fileExts, which must hold at least this many elements, as extText
// does not check its size.
constexpr int maxKind = 21;

const QString allFiles = QStringLiteral("Alle filer (*.*)|*.*");

// The extension text of a dialog kind (element kind - 1 of fileExts).
QString extText(int kind)
{
    if (kind < 1 || kind > maxKind)
        return QString();
    return fileExts[size_t(kind - 1)];
}

// element counts from 0, so kind k uses element k - 1. An element outside the list gives an empty
// text, which fileWinFolder takes as a sign to fall back.
QString folderOf(int element)
{
    if (element < 0 || element >= int(fileDirs.size()))
        return QString();
    return platform::withSlash(trimBlanks(fileDirs[size_t(element)]));
}

// With 'Plotfiler' and '*.PLT' this gives 'Plotfiler (*.PLT)|*.PLT|Alle filer (*.*)|*.*', two
// pairs and so two filters.
QString describedList(const QString &description, const QString &list)
{
    return description + QStringLiteral(" (") + list + QStringLiteral(")|") + list + QLatin1Char('|') + allFiles;
}

// The name part and the folder part (with its "/") of a path.
QString namePart(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }
// Without a '/' lastIndexOf gives -1, so the folder is empty and namePart returns the whole path.
QString folderPart(const QString &path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); }

// The extension of the name part, with its point; "" when there is none.
QString extensionOf(const QString &path)
{
    // Only the name part is searched, so a point in a folder name does not count. A name ending in
    // a point has the extension '.', which is not empty, and file_win then adds none.
    const QString name = namePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.mid(dot) : QString();
}

// The extension that a picture save (kind 14) adds for its selected filter.
QString pictureExt(int filterIndex)
{
    // The order follows the filters of kind 14 in fileWinFilter, and the two must change together.
    // Filter 1 covers all pictures and gets '.bmp', as does filter 2.
    static const char *const exts[] = {".bmp", ".bmp", ".gif", ".jpg", ".png", ".tif", ".svg"};
    if (filterIndex < 1 || filterIndex > int(std::size(exts)))
        return QString();  // "Alle filer": the name stays as typed
    return QString::fromLatin1(exts[filterIndex - 1]);
}

QString joinPath(const QString &folder, const QString &name) { return folder + name; }

}  // namespace

// Fields are cut by getStr, so blanks, TABs and commas separate them and a to z become capitals:
// 'kat, kor' gives '*.KAT;*.KOR'. Reading stops after ten extensions.
QString fileWinExtList(const QString &extText)
{
    QStringList patterns;
    int pos = 0;
    while (patterns.size() < 10) {
        QString field;
        // Must be 0 before each call, since getStr reads err on entry as the request to keep case.
        int err = 0;
        getStr(extText, field, pos, err);
        if (err != 0)
            break;
        patterns << QStringLiteral("*.") + field;
    }
    return patterns.join(QLatin1Char(';'));
}

// The position of a pair in the text is the 1-based filterIndex of file_win, so reordering pairs
// changes what callers' indexes select.
QString fileWinFilter(int kind)
{
    const QString e = extText(kind);
    const QString l = fileWinExtList(e);
    const QString standard = l.isEmpty() ? allFiles : describedList(QStringLiteral("Qel kataloger"), l);
    switch (kind) {
    case 1:
    case 3:
    case 11:
    case 12:
        return standard;
    case 2:
        return QStringLiteral("Kodetabeller (*.kod)|*.kod|Parameterfiler|*.") + e
               + QStringLiteral(";*.par;*.tab;*.sva;*.lab|") + allFiles;
    case 4:
        return describedList(QStringLiteral("Resultatfiler"), l);
    case 5:
        return describedList(QStringLiteral("Plotfiler"), l);
    case 6:
        return describedList(QStringLiteral("Rådatafiler"), l);
    case 7:
        return describedList(QStringLiteral("Observationsfiler"), l);
    case 8:
        return describedList(QStringLiteral("Punktkataloger"), l);
    case 9:
        return describedList(QStringLiteral("Fikspunkt kataloger"), l);
    case 10:
        return QStringLiteral("GIS/CAD filer|*.shp;*.gpkg;*.tab;*.gml;*.json;*.dxf;*.dgn;*.gpx;*.csv|"
                              "Arcview Shape (*.shp)|*.shp|GeoPackage (*.gpkg)|*.gpkg|MapInfo (*.tab)|*.tab|"
                              "GML (*.gml)|*.gml|GeoJson (*.json)|*.json|DXF (*.dxf)|*.dxf|DGN (*.dgn)|*.dgn|"
                              "GPX (*.gpx)|*.gpx|CSV (*.csv)|*.csv|")
               + allFiles;
    case 13:
        return describedList(QStringLiteral("DSFL filer"), l);
    case 14:
        return QStringLiteral("Alle billeder|*.bmp;*.gif;*.jpg;*.png;*.tif;*.svg|Bitmap (*.bmp)|*.bmp|"
                              "Gif (*.gif)|*.gif|Jpeg (*.jpg)|*.jpg|Png (*.png)|*.png|Tif (*.tif)|*.tif|"
                              "Svg (*.svg)|*.svg|")
               + allFiles;
    case 15:
        return QStringLiteral("dBase filer (*.dbf)|*.dbf");
    case 16:
        return describedList(QStringLiteral("Punktkataloger"), l);
    case 17:
        return QStringLiteral("Alle billeder|*.bmp;*.gif;*.jpg;*.png;*.tif|Bitmap (*.bmp)|*.bmp|"
                              "Gif (*.gif)|*.gif|Jpeg (*.jpg)|*.jpg|Png (*.png)|*.png|Tif (*.tif)|*.tif|")
               + allFiles;
    case 18:
        // The ';' before the '|' leaves an empty piece, which qtFilters drops.
        return QStringLiteral("3D-symbol filer|*.obj;*.3ds;*.stl;*.ply;|") + allFiles;
    case 19:
        return QStringLiteral("GeoTiff filer (*.tif)|*.tif|ArcGrid filer (*.asc)|*.asc|") + allFiles;
    case 20:
        return QStringLiteral("Csv (*.csv)|*.csv|Txt (*.txt)|*.txt|") + allFiles;
    case 21:
        return QStringLiteral("las (*.las)|*.las|laz (*.laz)|*.laz|") + allFiles;
    default:
        return allFiles;  // kind 0, the dialog without a kind
    }
}

QString fileWinDefaultExt(int kind)
{
    // Kinds 2, 14 and 17 have no default extension; for a save of kind 14 file_win takes it from
    // the selected filter.
    if (kind < 1 || kind > maxKind || kind == 2 || kind == 14 || kind == 17)
        return QString();
    return firstExt(extText(kind));
}

QString fileWinFolder(int kind)
{
    const QString own = (kind >= 1 && kind <= maxKind) ? folderOf(kind - 1) : QString();
    // A kind without a folder of its own starts in that of element 0, the one kind 1 uses.
    return own.isEmpty() ? folderOf(0) : own;
}

// 'Plotfiler (*.PLT)|*.PLT|Alle filer (*.*)|*.*' becomes the entries 'Plotfiler (*.PLT)' and 'Alle
// filer (*)'.
QStringList qtFilters(const QString &platformFilter)
{
    static const QRegularExpression trailingList(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList entries;
    const QStringList parts = platformFilter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patternText = i + 1 < parts.size() ? parts[i + 1] : QString();
        // A '|' at the end of the text splits off an empty part, which must not become an entry.
        if (description.isEmpty() && patternText.trimmed().isEmpty())
            continue;
        QStringList patterns;
        for (const QString &piece : patternText.split(QLatin1Char(';'))) {
            // As a wildcard '*.*' demands a point in the name, while '*' also shows files without
            // extension.
            for (const QString &pattern : piece.split(blanks, Qt::SkipEmptyParts))
                patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        // The description may already end in its pattern list; without this the list would stand
        // there twice.
        description.remove(trailingList);
        entries << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries;
}

// fileName is written only when ok becomes true, so a cancel leaves the caller's text alone.
// openOpts 2 demands an existing file when opening and a question before overwriting when saving.
void file_win(QString &fileName, const QString &initial, const QString &title, int kind, int openOpts, int multi,
              bool &ok, int save, int filterIndex)
{
    ok = false;
    if (kind < 0 || kind > maxKind)
        kind = 0;
    QString platformFilter = fileWinFilter(kind);
    QString defaultExt = fileWinDefaultExt(kind);
    QString startFolder = fileWinFolder(kind);
    const QString initialName = namePart(initial);

    int index = filterIndex;
    // Index -1 on a save offers only the type of the initial name: 'kort.png' gives the filter
    // 'Billede (*.png)' and the default extension 'png'.
    if (save != 0 && filterIndex == -1) {
        const QString x = extensionOf(initial);
        platformFilter = QStringLiteral("Billede (*") + x + QStringLiteral(")|*") + x;
        defaultExt = x.mid(1);
        index = 1;
    }
    const QStringList filters = qtFilters(platformFilter);
    if (index < 1 || index > filters.size())
        index = 1;
    const QString filter = filters.join(QStringLiteral(";;"));
    QString selected = filters.value(index - 1);
    // Turns the filter text the dialog returned back into its 1-based index. selected is captured
    // by reference, so the call sees the latest answer; an unknown text gives the starting index.
    auto selectedIndex = [&filters, &selected, index]() {
        const qsizetype found = filters.indexOf(selected);
        return found >= 0 ? int(found) + 1 : index;
    };

    if (save == 0) {
        platform::FileDialogRequest request;
        request.kind = multi == 1 ? platform::FileDialogKind::OpenMany : platform::FileDialogKind::Open;
        request.caption = title;
        // Opening uses only the name part of initial and always starts in the folder of the kind;
        // a save prefers the folder in initial.
        request.directory = joinPath(startFolder, initialName);
        request.filter = filter;
        request.selectedFilter = selected;
        request.mustExist = openOpts == 2;
        const platform::FileDialogAnswer answer = platform::fileDialog(request);
        QStringList chosen = answer.files;
        // An empty QString equals a null one, so this removes every empty name.
        chosen.removeAll(QString());
        if (chosen.isEmpty())
            return;
        // A name typed without extension means the file with the default
        // one, in whatever case that file's name is written.
        if (!defaultExt.isEmpty()) {
            for (QString &file : chosen) {
                const QString withExt = platform::findFileNoCase(file + QLatin1Char('.') + defaultExt.toLower());
                // The name changes only if it has no extension, does not exist as typed and does
                // exist with the default one.
                if (extensionOf(file).isEmpty() && !QFileInfo::exists(file) && QFileInfo::exists(withExt))
                    file = withExt;
            }
        }
        fileName = chosen.first();
        if (multi == 1)
            fileWinFiles = chosen;
        ok = true;
        return;
    }

    const QString initialFolder = folderPart(initial);
    QString directory = joinPath(initialFolder.isEmpty() ? startFolder : initialFolder, initialName);
    // Runs again only when the user refuses to replace a file; a cancel or an accepted name
    // returns.
    for (;;) {
        platform::FileDialogRequest request;
        request.kind = platform::FileDialogKind::Save;
        request.caption = title;
        request.directory = directory;
        request.filter = filter;
        request.selectedFilter = selected;
        request.confirmOverwrite = openOpts == 2;
        const platform::FileDialogAnswer answer = platform::fileDialog(request);
        const QString chosen = answer.files.value(0);
        if (chosen.isEmpty())
            return;
        // Set before the extension is chosen, because selectedIndex reads it, and kept so that a
        // repeated dialog opens with the same filter.
        selected = answer.selectedFilter;
        QString name = chosen;
        if (extensionOf(name).isEmpty()) {
            // With the fifth filter, Png, 'kort' becomes 'kort.png'. After index -1 the only
            // filter is that of the initial name, so defaultExt applies instead.
            if (kind == 14 && filterIndex != -1)
                name += pictureExt(selectedIndex());
            else if (!defaultExt.isEmpty())
                name += QLatin1Char('.') + defaultExt.toLower();
        }
        // A name that differs from an existing file's only in case is that
        // file (survey data often comes from Windows): it is replaced, and no
        // second file appears beside it.
        name = platform::findFileNoCase(name);
        // The dialog asked about the name as chosen; ask about the name that
        // this routine made when that file exists.
        if (name != chosen && openOpts == 2 && QFileInfo::exists(name)) {
            const auto answer = platform::messageBox(
                QMessageBox::Question, title,
                QStringLiteral("Filen ") + name + QStringLiteral(" findes allerede.\nVil du erstatte den?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                // The dialog comes back with the completed name, ready to be edited.
                directory = name;
                continue;
            }
        }
        fileName = name;
        ok = true;
        return;
    }
}

void resetFileDialogs() { fileWinFiles.clear(); }

// Passes multi as 0, so fileWinFiles is untouched; a cancel gives nullopt.
std::optional<QString> askFileWin(const FileChoice &choice)
{
    QString file;
    bool ok = false;
    file_win(file, choice.initial, choice.title, choice.kind, choice.openOpts, 0, ok, choice.save ? 1 : 0,
             choice.filterIndex);
    if (!ok)
        return std::nullopt;
    return file;
}
