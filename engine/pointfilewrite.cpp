/*
 * Carries a save from the choice of target to the messages the command shows. Save_win settles the
 * target first, then either fills the clipboard or makes the backup, writes the file and sees to
 * its side files. Both ways draw their lines from writePointFileLines, which gets the method. The
 * document's name, time stamp and changed flag are touched only after the file has been written,
 * so a failed save leaves them as they were.
 */
#include "engine/pointfilewrite.h"

#include "core/document.h"
#include "core/filenames.h"
#include "core/mainwindowhooks.h"
#include "core/records.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/pointfilelines.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <optional>
#include <utility>

QString saveName;
QString viewerFileName;

namespace {

PointFileSideFiles sideFileWriters;

// The file the method writes to; false when the user cancelled the dialog.
bool chooseTarget(int &method, const FileQuestion &askFile)
{
    QString initial = dataFileName;
    // An unnamed document has no file to write to, so a whole save becomes Save as. The method is
    // changed in the caller too, which later makes Save_win take the chosen name as the
    // document's.
    if ((method == saveMethodWhole || method == saveMethodSaveAs) && isUnnamedDocument(initial)) {
        method = saveMethodSaveAs;
        initial.clear();
    }
    switch (method) {
    case saveMethodWhole:
        saveName = dataFileName;
        return true;
    case saveMethodViewer:
        saveName = viewerFileName;
        return true;
    case saveMethodClipboard:
        return true;
    default: {
        const int openOpts = method == saveMethodAsk ? 0 : 2;
        // Without a dialog function the answer is empty, just as when the user cancels, and
        // saveName keeps its former value.
        const std::optional<QString> name =
            askFile ? askFile({.title = QStringLiteral("Gem data"), .initial = initial, .kind = 8, .save = true,
                               .openOpts = openOpts})
                    : std::nullopt;
        if (name)
            saveName = *name;
        return name.has_value();
    }
    }
}

QString withExtension(const QString &file, const QString &ext)
{
    QString name;
    bool exists = false;
    // Only the name is wanted here; whether that file exists is not used.
    changeExtExists(file, ext, name, exists);
    return name;
}

void removeSideFile(const QString &name, QStringList &messages)
{
    if (QFileInfo::exists(name) && !QFile::remove(name))
        messages << QStringLiteral("Filen ") + name + QStringLiteral(" kan ikke slettes");
}

// The picture list and the photo list of the written file, when the
// rendering layer has installed their writers. The point file itself is
// saved by now, so a failure here is told but does not undo the save.
void saveSideFiles(const QString &target, QStringList &messages)
{
    traceLog(QStringLiteral("Pictures"));
    QString error;
    // Both functions must be installed, since calling an empty std::function throws.
    if (sideFileWriters.picturesInUse && sideFileWriters.writePictlist) {
        const QString lisName = withExtension(target, QStringLiteral("lis"));
        if (sideFileWriters.picturesInUse()) {
            if (!sideFileWriters.writePictlist(lisName, error))
                messages << error;
        } else {
            removeSideFile(lisName, messages);
        }
    }
    if (sideFileWriters.photoCount && sideFileWriters.writePhotoList) {
        const QString fliName = withExtension(target, QStringLiteral("fli"));
        // photosLoaded is tested before photoCount is called, because the count may be read only
        // while it is true. An empty list falls through both branches, so an existing file stays.
        if (!photosLoaded)
            removeSideFile(fliName, messages);
        else if (sideFileWriters.photoCount() > 0 && !sideFileWriters.writePhotoList(fliName, error))
            messages << error;
    }
}

// The lines go straight into the one text the clipboard takes, so that
// the text is not held a second time as a list of lines.
void copyToClipboard()
{
    QString text;
    bool first = true;
    writePointFileLines(saveMethodClipboard, [&text, &first](const QString &line) {
        // The line end goes before each line but the first: three lines give two line ends and
        // none after the last.
        if (!std::exchange(first, false))
            text += QLatin1Char('\n');
        text += line;
    });
    QGuiApplication::clipboard()->setText(text);
}

SaveOutcome saveFailed(const QString &message)
{
    traceLog(message);
    // Clears the "Vent..." text, which would otherwise stay on the status line after a failure.
    mainwin::wr_status(QString());
    return {SaveResult::Failed, {message}};
}

}  // namespace

QString clipboardLimitMessage(qint64 records)
{
    return QStringLiteral("Kopier valgte: De %1 valgte punkter og tekster er for mange til udklipsholderen, som højst "
                          "tager %2 ad gangen. Intet er kopieret; gem dem i en fil med \"Gem valgte\".")
        .arg(records)
        .arg(maxClipboardRecords);
}

qint64 clipboardRecordCount()
{
    qint64 records = 0;
    // Deleted points and orto points are left out even when selected; texts below have no orto
    // case.
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        records += p->slettet == 0 && p->selected && !p->orto ? 1 : 0;
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        records += t->slettet == 0 && t->selected ? 1 : 0;
    return records;
}

SaveOutcome Save_win(int method, bool &ok, bool makeBackup, const FileQuestion &askFile)
{
    traceLog(QStringLiteral("Save_win"));
    traceLog(QStringLiteral("Save_method ") + QString::number(method));
    // Set first, so that each early return below leaves it false.
    ok = false;
    if (method == saveMethodAsk && !dataChanged)
        return {SaveResult::NothingToSave, {}};
    // May turn method into saveMethodSaveAs, so the tests below must use the value it leaves.
    if (!chooseTarget(method, askFile))
        return {SaveResult::Cancelled, {}};

    if (method == saveMethodClipboard) {
        // Counted before any text is built: 250,000 records are still copied, 250,001 are refused.
        if (const qint64 records = clipboardRecordCount(); records > maxClipboardRecords) {
            traceLog(QStringLiteral("Save_win: %1 records for the clipboard").arg(records));
            return {SaveResult::Failed, {clipboardLimitMessage(records)}};
        }
    }
    mainwin::wr_status(QStringLiteral("Vent... Gemmer data..."));
    if (method == saveMethodClipboard) {
        copyToClipboard();
        ok = true;
        mainwin::wr_status(QStringLiteral("Gemt..."));
        return {SaveResult::Saved, {}};
    }

    QString error;
    traceLog(QStringLiteral("Save_win: backup_file"));
    // The backup has to come before the write, while saveName still holds the old contents; if it
    // fails, the old file is not touched.
    if (makeBackup && !backupExisting(saveName, withExtension(saveName, QStringLiteral("bak")), error))
        return saveFailed(error);
    bool lossless = true;
    if (!writeLinesSafely(
            saveName, [method](const LineSink &sink) { writePointFileLines(method, sink); }, error, &lossless))
        return saveFailed(error);

    // The viewer's file and a saved selection do not count as saving the document, so its changes
    // stay marked as unsaved.
    if (method == saveMethodWhole || method == saveMethodAsk || method == saveMethodSaveAs)
        dataChanged = false;
    if (method == saveMethodSaveAs)
        dataFileName = saveName;
    ok = true;
    SaveOutcome saved{SaveResult::Saved, {}};
    if (!lossless)
        saved.messages << QStringLiteral("Filen ") + saveName
                              + QStringLiteral(" er gemt, men tegn uden for tegnsættet Windows-1252 er gemt som ?");
    // Runs after ok is set: a side file that fails adds a message, but the result stays Saved.
    saveSideFiles(saveName, saved.messages);
    // Read from the disk after the write, which gives the file a new time.
    if (method == saveMethodWhole || method == saveMethodSaveAs)
        dataFileAge = QFileInfo(saveName).lastModified();
    mainwin::wr_status(QStringLiteral("Gemt..."));
    return saved;
}

void setPointFileSideFiles(PointFileSideFiles sideFiles)
{
    // Replaces the whole set: a function left empty in sideFiles is no longer installed, and its
    // list is then skipped.
    sideFileWriters = std::move(sideFiles);
}

void resetPointFileWrite()
{
    saveName.clear();
    viewerFileName.clear();
    sideFileWriters = PointFileSideFiles{};
}
