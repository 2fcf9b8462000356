/*
 * Replaces the whole document, either from a point file or with an empty one, and brings pictures
 * and photos along through hooks installed from outside. Open_win asks its questions and passes
 * the chosen name to openDocumentFile, which reads the file first and touches the pictures, the
 * file age and the print frame only once that read is done. newData also asks first, then resets
 * the shared document state step by step. Both commands return a DocumentLoad in which the
 * messages of the save question come first.
 */
#include "engine/opendata.h"

#include "core/document.h"
#include "core/filenames.h"
#include "core/tracelog.h"
#include "engine/codevisibility.h"
#include "engine/extents.h"
#include "engine/mesharrays.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "engine/savequestion.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "platform/textfile.h"

#include <QDateTime>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace {

OpenDataHooks openHooks;

// The name of a side file when that file exists; empty otherwise.
QString existingSideFile(const QString &pointFile, const QString &ext)
{
    QString name;
    bool exists = false;
    changeExtExists(pointFile, ext, name, exists);
    return exists ? name : QString();
}

}  // namespace

void setOpenDataHooks(OpenDataHooks hooks) { openHooks = std::move(hooks); }

void clearPictures(bool wmsOnly)
{
    if (openHooks.clearPictures)
        openHooks.clearPictures(wmsOnly);
}

void loadSideFiles(const QString &pointFile)
{
    if (const QString lis = existingSideFile(pointFile, QStringLiteral(".lis")); !lis.isEmpty() && openHooks.getPictlist)
        openHooks.getPictlist(lis);
    // Cleared first, so that true from an earlier document does not survive when there is no .fli
    // file or no hook.
    photosLoaded = false;
    if (const QString fli = existingSideFile(pointFile, QStringLiteral(".fli")); !fli.isEmpty() && openHooks.loadFotoList)
        photosLoaded = openHooks.loadFotoList(fli);
}

DocumentLoad openDocumentFile(const QString &fileName, int saveMethod, const DocumentQuestions &ask)
{
    traceLog(QStringLiteral("Open: ") + fileName);
    DocumentLoad load;
    const QString file = platform::findFileNoCase(fileName);
    if (fileName.isEmpty() || !QFileInfo::exists(file)) {
        load.outcome = Outcome::refused(QStringLiteral("Filen: ") + fileName + QStringLiteral(" eksisterer ikke !"));
        return load;
    }
    if (saveMethod != noSaveQuestion && !askSaveChanges(saveMethod, ask, load.messages))
        return load;
    platform::TextFileReader reader;
    load.outcome = openPointFile(file, reader);
    if (!load.outcome)
        return load;
    // Taken before the read: if the file is rewritten meanwhile, the stamp kept is the one from
    // before that write.
    const QDateTime age = QFileInfo(file).lastModified();
    DocumentLoad read;
    {
        // The index step is the load's last, under this window.
        platform::WorkProgress progress(QStringLiteral("Åbn"), QString(), QFileInfo(file).size());
        read = readPointFile(reader, file, false, true, {&progress});
    }
    // The read gave a result of its own, so the save's messages are put in front of it, in the
    // order things happened.
    read.messages = load.messages + read.messages;
    if (!read.done)
        return read;  // refused or stopped: the document, its pictures and its name as they were
    // The old pictures go before loadSideFiles opens the new list; the other way round, the new
    // pictures would be released too.
    clearPictures(false);
    dataFileAge = age;
    loadSideFiles(file);
    printFrameSet = false;
    return read;
}

DocumentLoad Open_win(const DocumentQuestions &ask)
{
    DocumentLoad load;
    if (!askSaveChanges(saveMethodWhole, ask, load.messages))
        return load;
    // Without a file question the choice stays empty, which counts as a cancelled dialog.
    const std::optional<QString> chosen =
        ask.file ? ask.file({.title = QStringLiteral("Indlæs"), .kind = 8, .openOpts = 2}) : std::nullopt;
    if (!chosen)
        return load;
    // A file that is not opened (stopped, refused) leaves the file to read
    // as it was, as it leaves the document.
    const QString before = std::exchange(loadFileName, *chosen);
    DocumentLoad opened = openDocumentFile(loadFileName, noSaveQuestion);
    if (!opened.done)
        loadFileName = before;
    opened.messages = load.messages + opened.messages;
    return opened;
}

DocumentLoad newData(const DocumentQuestions &ask)
{
    DocumentLoad made;
    if (!askSaveChanges(saveMethodAsk, ask, made.messages))
        return made;
    clearPictures(false);
    setAllKodeVis(true);
    showTexts = true;
    clearDocumentLists();  // info lines, orto references and delete level too
    clearMesh();
    resetUndo();
    defaultExtents();
    extentsToView();
    squareView();
    dataFileName = unnamedDataFile;
    // Set after the clearing calls, so the new document starts unchanged whatever they did to the
    // flag.
    dataChanged = false;
    printFrameSet = false;
    aktGrp = 0;
    made.done = true;
    return made;
}

void resetOpenData() { openHooks = OpenDataHooks{}; }
