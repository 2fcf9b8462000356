// The text editor's files: opening, inserting, saving with its question,
// the recent and dropped files and the check for changes by other programs.

#include "editor/texteditform.h"

#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/filenames.h"
#include "core/safesave.h"
#include "core/tracelog.h"
#include "editor/confirmform.h"
#include "editor/filedroptarget.h"
#include "params/recentfiles.h"
#include "platform/atomicfile.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <new>

namespace {

// The text of a file's bytes: by its byte-order mark when it has one,
// otherwise as UTF-8 or as Windows-1252.
QString decodeFileText(const QByteArray &bytes, bool utf8)
{
    int mark = 0;
    switch (platform::detectEncoding(bytes, &mark)) {
    case platform::TextEncoding::Windows1252:
        return utf8 ? QString::fromUtf8(bytes) : platform::decodeWindows1252(bytes);
    case platform::TextEncoding::Utf8:
        return QString::fromUtf8(QByteArrayView(bytes).sliced(mark));
    case platform::TextEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE)(QByteArrayView(bytes).sliced(mark));
    case platform::TextEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE)(QByteArrayView(bytes).sliced(mark));
    }
    return {};
}

// Calls visit with each line of the text, without its line end (CR LF, LF
// or a lone CR); a line end at the very end opens no further line.
template <typename Visit>
void forEachLine(QStringView text, Visit visit)
{
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text[i];
        if (ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
            continue;
        visit(text.mid(start, i - start));
        if (ch == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        visit(text.mid(start));
}

// The number (from 1) of the first line holding a character that
// Windows-1252 has no code for; 0 when there is none.
int firstLineOutside1252(QStringView text)
{
    int line = 1;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == u'\n')
            ++line;
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
            continue;
        bool lossless = true;
        platform::encodeWindows1252(QStringView(&ch, 1), &lossless);
        if (!lossless)
            return line;
    }
    return 0;
}

// Writes the lines as UTF-8 with CR LF, atomically.
bool writeUtf8Lines(const QString &fileName, QStringView text, QString &error)
{
    platform::AtomicFileWriter file(fileName);
    if (!file.open()) {
        error = cannotSaveMessage(fileName, file.errorString());
        return false;
    }
    QByteArray buffer;
    forEachLine(text, [&](QStringView line) {
        buffer += line.toUtf8();
        buffer += "\r\n";
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    });
    file.write(buffer);
    if (!file.commit()) {
        error = cannotSaveMessage(fileName, file.errorString());
        return false;
    }
    return true;
}

QDateTime fileAge(const QString &fileName) { return QFileInfo(fileName).lastModified(); }

QString noMemoryToOpenMessage(const QString &fileName)
{
    return QStringLiteral("Der er ikke hukommelse nok til at åbne filen %1: editoren er tom, og filen er uændret.")
        .arg(fileName);
}

QString noMemoryToInsertMessage(const QString &fileName)
{
    return QStringLiteral("Der er ikke hukommelse nok til at hente filen %1: teksten er uændret.").arg(fileName);
}

// Puts the text of the open file into the control, not recorded for undo;
// std::bad_alloc where memory runs out on the way (the control may then
// hold part of the text).
void loadFileText(QsciScintilla &editor, QFile &file, bool utf8)
{
    // The loaded text is no step to undo: not recorded at all.
    editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    const struct UndoBack {
        QsciScintilla &editor;
        ~UndoBack() { editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL); }
    } undoBack{editor};
    // The control's buffers are made with room to spare: a command that
    // replaces the whole text (the sorts) then puts the new text into the
    // room of the old one instead of fresh memory.
    const QByteArray text = [&file, utf8] {
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty() && file.size() > 0)
            throw std::bad_alloc();  // no room to read them into
        return decodeFileText(bytes, utf8).toUtf8();
    }();
    constexpr unsigned long roomToSpare = 1UL << 16;
    editor.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(text.size()) + roomToSpare);
    editor.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    // The control keeps a failure to itself in its status.
    const long status = editor.SendScintilla(QsciScintillaBase::SCI_GETSTATUS);
    if (status != QsciScintillaBase::SC_STATUS_OK) {
        editor.SendScintilla(QsciScintillaBase::SCI_SETSTATUS,
                             static_cast<unsigned long>(QsciScintillaBase::SC_STATUS_OK));
        throw std::bad_alloc();
    }
    if (editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) != long(text.size()))
        throw std::bad_alloc();
}

}  // namespace

QStringList TEditForm::lines() const
{
    QStringList result;
    const QString text = QelEditor->text();
    forEachLine(text, [&](QStringView line) { result.append(line.toString()); });
    return result;
}

int TEditForm::lineCount() const
{
    const int count = QelEditor->lines();
    const bool lastEmpty = QelEditor->lineLength(count - 1) == 0;
    return lastEmpty ? count - 1 : count;
}

void TEditForm::setAllText(const QString &text)
{
    QelEditor->beginUndoAction();
    QelEditor->selectAll(true);
    QelEditor->replaceSelectedText(text);
    QelEditor->endUndoAction();
    QelEditor->setModified(true);
}

void TEditForm::Open(const QString &fileName)
{
    traceLog(QStringLiteral("Open ") + fileName);
    PathName = fileName;
    setCaptionFile();
    if (QFileInfo(fileName).fileName() != newTextName())
        RecentFileList21->AddFile(fileName);
    QelEditor->hide();
    QelEditor->clear();
    bool undoEnabled = false;
    if (QFileInfo::exists(fileName)) {
        QFile file(fileName);
        // A folder, or anything else that is no readable file, is an error.
        if (QFileInfo(fileName).isFile() && file.open(QIODevice::ReadOnly)) {
            const EditorFileKind kind = editorFileKind(fileName);
            try {
                loadFileText(*QelEditor, file, kind.utf8);
                applyFileKind(kind);
                undoEnabled = lineCount() > 0;
            } catch (const std::bad_alloc &) {
                // Refused whole: the editor is left empty and without the
                // file's name, so that no save can put the empty text in
                // the file's place.
                QelEditor->clear();
                QelEditor->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, 0UL);
                PathName = newTextName();
                setCaptionFile();
                err_win_waiting(noMemoryToOpenMessage(fileName));
            }
        } else {
            err_win(QStringLiteral("Fejl i fil."));
        }
    }
    // The text of the file before cannot be brought back by Undo.
    QelEditor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    setStatus(0, QStringLiteral("Antal linier: ") + QString::number(lineCount()));
    QelEditor->setCursorPosition(0, 0);
    QelEditor->setFirstVisibleLine(0);
    QelEditor->setModified(false);
    editFileAge = fileAge(fileName);
    action(QStringLiteral("ToolButton_Undo1"))->setEnabled(undoEnabled);
    QelEditor->show();
    const QString first = QelEditor->lines() > 0 ? QelEditor->text(0) : QString();
    kodIs2D = true;
    kodIs3D = first.contains(QLatin1String("#3D")) && !first.contains(QLatin1String("#2D"));
}

bool TEditForm::CheckFileSave()
{
    if (!QelEditor->isModified())
        return true;
    const QString name = QFileInfo(PathName).fileName();
    const QString question = name != newTextName() ? QStringLiteral("Gem ændringer i %1?").arg(name)
                                                   : QStringLiteral("Gem ændringer?");
    switch (TtyxConfF::confirm_win(question)) {
    case TtyxConfF::answerJa:
        // A text that could not be saved is not given up.
        return Save1Click();
    case TtyxConfF::answerNej:
        return true;
    default:
        return false;
    }
}

void TEditForm::FileNew()
{
    if (!CheckFileSave())
        return;
    PathName = newTextName();
    setCaptionFile();
    QelEditor->clear();
    QelEditor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    QelEditor->setModified(false);
    action(QStringLiteral("ToolButton_Undo1"))->setEnabled(false);
}

void TEditForm::FileOpen()
{
    if (!CheckFileSave())
        return;
    QString name;
    bool ok = false;
    file_win(name, PathName, QStringLiteral("Åbn katalog"), 1, 1, 0, ok, 0, 1);
    if (ok)
        Open(name);
}

bool TEditForm::Save1Click()
{
    if (QFileInfo(PathName).fileName() == newTextName())
        return Saveas1Click();
    if (!writeFile(PathName))
        return false;
    setStatus(1, QStringLiteral("Gemt..."));
    QelEditor->setModified(false);
    RecentFileList21->AddFile(PathName);
    editFileAge = fileAge(PathName);
    return true;
}

bool TEditForm::Saveas1Click()
{
    QString name;
    bool ok = false;
    file_win(name, PathName, QStringLiteral("Gem data"), 1, 2, 0, ok, 1, 1);
    if (!ok || QFileInfo(name).fileName() == newTextName())
        return false;
    PathName = name;
    setCaptionFile();
    return Save1Click();
}

bool TEditForm::writeFile(const QString &fileName)
{
    const QString text = QelEditor->text();
    const bool utf8 = editorFileKind(fileName).utf8;
    if (!utf8) {
        if (const int line = firstLineOutside1252(text)) {
            err_win(QStringLiteral("Filen %1 er ikke gemt: linje %2 har tegn, som ikke kan gemmes i Windows-1252.")
                        .arg(fileName)
                        .arg(line));
            return false;
        }
    }
    QString error;
    QString backup;
    bool backupExists = false;
    changeExtExists(fileName, QStringLiteral("bak"), backup, backupExists);
    if (QFileInfo(backup) != QFileInfo(fileName) && !backupExisting(fileName, backup, error)) {
        err_win(error);
        return false;
    }
    const bool written = utf8 ? writeUtf8Lines(fileName, text, error)
                              : writeLinesSafely(
                                    fileName,
                                    [&text](const LineSink &sink) {
                                        forEachLine(text, [&](QStringView line) { sink(line.toString()); });
                                    },
                                    error);
    if (!written)
        err_win(error);
    return written;
}

void TEditForm::Hent1Click()
{
    const QString name = platform::getOpenFileName(
        this, QStringLiteral("Hent"), QFileInfo(PathName).absolutePath(),
        QStringLiteral("Qel katalog (*.pkt *.obs *.fix *.kod *.txt);;XML (*.xml);;Alle filer (*)"));
    if (name.isEmpty())
        return;
    QString block;
    try {
        QStringList inserted;
        QString error;
        if (!platform::readTextLines(name, inserted, &error)) {
            err_win(QStringLiteral("Fejl i fil.") + QStringLiteral(" ") + error);
            return;
        }
        for (const QString &text : inserted)
            block += text + QStringLiteral("\r\n");
    } catch (const std::bad_alloc &) {
        err_win_waiting(noMemoryToInsertMessage(name));
        return;
    }
    int line = 0, column = 0;
    QelEditor->getCursorPosition(&line, &column);
    {
        // One step to undo, closed whatever the insertion does.
        QelEditor->beginUndoAction();
        const struct UndoActionEnd {
            QsciScintilla &editor;
            ~UndoActionEnd() { editor.endUndoAction(); }
        } undoActionEnd{*QelEditor};
        QelEditor->insertAt(block, line, 0);
    }
    setStatus(0, QStringLiteral("Antal linier: ") + QString::number(lineCount()));
    action(QStringLiteral("ToolButton_Undo1"))->setEnabled(lineCount() > 0);
    QelEditor->setModified(true);
}

void TEditForm::RecentFileList1Click(const QString &fileName)
{
    const QString name = fileName.trimmed();
    if (!QFileInfo::exists(name)) {
        err_win(QStringLiteral("Filen: ") + name + QStringLiteral(" eksisterer ikke !"));
        return;
    }
    if (!CheckFileSave())
        return;
    Open(name);
}

void TEditForm::DragFilesTrg1Drop()
{
    if (DragFilesTrg1->FileList.isEmpty() || !CheckFileSave())
        return;
    Open(DragFilesTrg1->FileList.first().trimmed());
}

void TEditForm::checkFileAge()
{
    if (QFileInfo(PathName).fileName() == newTextName() || !QFileInfo::exists(PathName))
        return;
    const QDateTime age = fileAge(PathName);
    if (age == editFileAge)
        return;
    Timer1->stop();
    setStatus(2, QStringLiteral("Filen blev ændret af et andet program !"));
    editFileAge = age;
    Timer1->start();
}
