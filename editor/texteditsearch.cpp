// Search, replace, highlight and go-to-line of the text editor. The search
// window (editor/finddialogs.h) stays open beside the text; its buttons
// call FindDialog1Find (search mode) or the ReplaceDialog1 handlers
// (replace mode).

#include "editor/texteditform.h"

#include "core/inputwindow.h"
#include "editor/finddialogs.h"
#include "editor/textsearch.h"
#include "platform/dialogs.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The selected text when it is 1 to 99 characters long.
QString shortSelection(const QsciScintilla &editor)
{
    const QString selected = editor.selectedText();
    return selected.size() >= 1 && selected.size() <= 99 ? selected : QString();
}

void notFound(QWidget *parent, const QString &text)
{
    platform::messageBox(QMessageBox::Information, QStringLiteral("Qel Editor"), text, QMessageBox::Ok,
                         QMessageBox::NoButton, parent);
}

}  // namespace

// The window is made on first use and then kept, so its buttons are connected only once; later
// calls just switch its mode. A short selection replaces the search text, otherwise the previous
// one stays.
void TEditForm::openFindDialog(bool replace)
{
    if (!FindDialog1) {
        FindDialog1 = new TFindDialog(this);
        // The mode is looked up at each click, because the same button serves both modes.
        connect(FindDialog1->FindButton, &QPushButton::clicked, this, [this] {
            if (FindDialog1->replaceMode())
                ReplaceDialog1Find();
            else
                FindDialog1Find();
        });
        connect(FindDialog1->ReplaceButton, &QPushButton::clicked, this, &TEditForm::ReplaceDialog1Replace);
        connect(FindDialog1->ReplaceAllButton, &QPushButton::clicked, this, &TEditForm::ReplaceDialog1ReplaceAll);
    }
    FindDialog1->setReplaceMode(replace);
    const QString selected = shortSelection(*QelEditor);
    if (!selected.isEmpty())
        FindDialog1->FindEdit->setText(selected);
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->FindEdit->setFocus();
}

void TEditForm::Sg1Click() { openFindDialog(false); }
void TEditForm::Sgogerstat1Click() { openFindDialog(true); }

// Selects the next occurrence after the caret or selection, without starting over from the top.
// The case sensitivity also decides where the search begins, as the case-sensitive call comes from
// Search and the other from Replace. False means no window, no search text or no hit, and the
// selection is then unchanged.
bool TEditForm::findNext(Qt::CaseSensitivity sensitivity)
{
    const QString what = FindDialog1 ? FindDialog1->findText() : QString();
    if (what.isEmpty())
        return false;
    using Base = QsciScintillaBase;
    const QString text = QelEditor->text();
    // Scintilla counts bytes of UTF-8; the search counts characters.
    const long selectionEnd = QelEditor->SendScintilla(Base::SCI_GETSELECTIONEND);
    const long selectionStart = QelEditor->SendScintilla(Base::SCI_GETSELECTIONSTART);
    const bool selection = selectionEnd > selectionStart;
    // The byte positions are turned into character counts by decoding the bytes in front of them.
    // In "aaa" with the first "aa" selected, Search goes on from character 2 and finds no further
    // "aa", while Replace goes on from 1 and finds the overlapping one.
    const QByteArray bytes = text.toUtf8();
    // Search: from the character after the selection. Replace: from the
    // character after the selection's first one, one step at a time.
    const qsizetype from = sensitivity == Qt::CaseSensitive
                               ? QString::fromUtf8(bytes.left(selection ? selectionEnd : selectionStart)).size()
                               : QString::fromUtf8(bytes.left(selectionStart)).size() + (selection ? 1 : 0);
    const qsizetype hit = text.indexOf(what, from, sensitivity);
    if (hit < 0)
        return false;
    // Back from characters to bytes: in "æb" the "b" is character 1 but starts at byte 2.
    const long start = long(text.left(hit).toUtf8().size());
    const long end = start + long(what.toUtf8().size());
    // The hit becomes the selection, which is where the next call continues and what
    // ReplaceDialog1Replace compares with the search text.
    QelEditor->SendScintilla(Base::SCI_SETSEL, start, end);
    QelEditor->setFocus();
    return true;
}

void TEditForm::FindDialog1Find()
{
    if (!findNext(Qt::CaseSensitive))
        notFound(this, QStringLiteral("Ikke fundet !"));
}

void TEditForm::ReplaceDialog1Find()
{
    if (!findNext(Qt::CaseInsensitive))
        notFound(this, QStringLiteral("Ikke fundet"));
}

// Replaces the selection only if it equals the search text, upper and lower case alike, and then
// moves on to the next hit. When something else is selected, the first click therefore only finds.
void TEditForm::ReplaceDialog1Replace()
{
    const QString what = FindDialog1 ? FindDialog1->findText() : QString();
    if (!what.isEmpty() && QelEditor->selectedText().compare(what, Qt::CaseInsensitive) == 0) {
        QelEditor->replaceSelectedText(FindDialog1->replaceText());
        QelEditor->setModified(true);
    }
    ReplaceDialog1Find();
}

void TEditForm::ReplaceDialog1ReplaceAll()
{
    const QString what = FindDialog1 ? FindDialog1->findText() : QString();
    if (what.isEmpty())
        return;
    // Every exact occurrence once, the selected one included; the inserted
    // texts are not searched again.
    qsizetype count = 0;
    const QStringList replaced = replaceAllInLines(lines(), what, FindDialog1->replaceText(), count);
    // setAllLines rewrites the whole text and moves the caret to the start of its line, so it is
    // skipped when nothing was found.
    if (count > 0)
        setAllLines(replaced);
    QelEditor->setModified(true);
}

void TEditForm::Fremhv1Click()
{
    const QString selected = shortSelection(*QelEditor);
    QString answer;
    bool ok = false;
    input_win(answer, selected.isEmpty() ? QStringLiteral(" ") : selected, QStringLiteral("Søg/vis tekst"), ok);
    if (!ok)
        return;
    // Entering the marked text again, or only blanks, switches the highlighting off; any other
    // text replaces the mark. The blank offered when nothing suitable is selected thus also
    // switches it off if accepted as it is.
    if (answer == markText || answer.trimmed().isEmpty()) {
        markOn = false;
        markText.clear();
    } else {
        markOn = true;
        markText = answer;
    }
    action(QStringLiteral("Fremhv1"))->setChecked(markOn);
    shadeVisibleLines();
}

// The user counts lines from 1 and the editor from 0.
void TEditForm::Gtil1Click()
{
    const std::optional<int> line =
        inputWholeNumber(QStringLiteral("Gå til linie"), 1, NumberRange::wholeFrom(0, lineCount()));
    if (!line)
        return;
    // 12 gives index 11; the permitted 0 would give -1 and is held at the first line.
    const int index = std::max(0, *line - 1);
    QelEditor->setCursorPosition(index, 0);
    QelEditor->ensureLineVisible(index);
    QelEditor->setFocus();
    UpdateCursorPos();
}
