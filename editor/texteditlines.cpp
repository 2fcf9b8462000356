// "Redigér linie" of the text editor: the record line under the caret is
// read into the line buffer, edited in the dialog of its record type and
// written back when the dialog closes with OK. Point lines show their first
// coordinate column in the first coordinate field whatever the axis order.

#include "editor/texteditform.h"

#include "editor/codelineedit.h"

#include "core/planecoords.h"
#include "core/recordlines.h"
#include "editor/linebuffer.h"
#include "editor/surveylinedialogs.h"
#include "platform/dialogs.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Only the exact value "NE" counts; with anything else the coordinates pass through unexchanged.
bool axesExchanged() { return axisOrder == QLatin1String("NE"); }

// Strips every trailing CR and LF, so "12\r\n" gives "12" and a line that holds only its break
// gives an empty string.
QString lineWithoutEnd(const QString &line)
{
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == QLatin1Char('\n') || line[end - 1] == QLatin1Char('\r')))
        --end;
    return line.left(end);
}

// The line's new text after its dialog, or nothing when it was cancelled or
// its record type has no dialog. more: comment lines that follow it.
std::optional<QString> editRecordLine(const QString &line, QStringList &more, QWidget *parent)
{
    // Each case runs in the same order: the reader fills these shared fields, the dialog runs, and
    // the writer builds the new line from them. A cancelled dialog does not restore the buffer, so
    // nothing may rely on its contents from an earlier edit.
    SurveyLineBuffer &b = lineBuffer;
    bool ok = true;
    switch (getRecType(line)) {
    case 6: {
        getPunktLine(line, b.pktnrInput, b.kodeInput, b.xInput, b.yInput, b.zInput, b.oprindInput, b.r1Input,
                     b.r2Input, b.r3Input, b.i1Input, b.i2Input, b.i3Input, b.r4Input, ok);
        if (axesExchanged())
            std::swap(b.xInput, b.yInput);
        TredigerPunktEx dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Redigér punkt"));
        dialog.FormatButton->hide();
        // Overrides whatever an earlier dialog left in this shared array, so it has to come before
        // the dialog runs.
        fieldChoice.fill(true);
        if (platform::runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        // Undoes the exchange made before the dialog, so the writer gets the coordinates in the
        // order the reader gave them. With "NE", 10 and 20 from the reader are shown as 20 and 10
        // and written from 10 and 20; without this step a plain OK would exchange the columns.
        if (axesExchanged())
            std::swap(b.xInput, b.yInput);
        return putPunktLine(b.pktnrInput, b.kodeInput, b.xInput, b.yInput, b.zInput, b.oprindInput, b.r1Input,
                            b.r2Input, b.r3Input, b.i1Input, b.i2Input, b.i3Input, b.r4Input);
    }
    case 2: {
        getStaLine(line, b.pktnrInput, b.kodeInput, b.instrInput, b.repHz, b.repAfs, b.repZen, b.repNiv, ok);
        TredigerSta dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Redigér opstilling"));
        if (platform::runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        return putStaLine(b.pktnrInput, b.kodeInput, b.instrInput, b.repHz, b.repAfs, b.repZen, b.repNiv);
    }
    case 3:
    case 4: {
        getPoObsLine(line, b.pktnrInput, b.kodeInput, b.hzInput, b.zenInput, b.sigteInput, b.afstInput,
                     b.excLangsInput, b.excTvaersInput, ok);
        TredigerPoObs dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Redigér observation"));
        dialog.FormatButton->hide();
        // Turns on one entry for each of the eight observation fields; entries from index 8 on
        // keep their earlier state.
        std::fill(fieldChoice.begin(), fieldChoice.begin() + 8, true);
        if (platform::runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        return putPoObsLine(b.pktnrInput, b.kodeInput, b.hzInput, b.zenInput, b.sigteInput, b.afstInput,
                            b.excLangsInput, b.excTvaersInput);
    }
    case 8: {
        QString text;
        getKomLine(line, text, ok);
        TredigerKom dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Redigér kommentar"));
        dialog.Memo1->setPlainText(text);
        if (platform::runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        // The first memo line takes the place of the edited line, even when it is empty, while
        // later empty ones are dropped. "a", an empty line and "b" return " 8 a" and leave " 8 b"
        // in more.
        const QStringList memo = dialog.Memo1->toPlainText().split(QLatin1Char('\n'));
        for (qsizetype i = 1; i < memo.size(); ++i)
            if (!memo[i].isEmpty())
                more.append(QStringLiteral(" 8 ") + memo[i]);
        return QStringLiteral(" 8 ") + memo.value(0);
    }
    case 10:
    case 12: {
        double size = 0;
        getTekstLine(line, b.kodeInput, b.xInput, b.yInput, b.zInput, b.rotInput, b.sizeInput, b.justInput,
                     b.tekstInput, ok);
        TredigerTekst dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Redigér Tekst"));
        if (platform::runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        size = b.sizeInput;
        // The writer exchanges the coordinates for the axis order "NE", the
        // reader does not: exchanged here, the line keeps its columns.
        double first = b.xInput, second = b.yInput;
        // Only the local copies are exchanged, so the buffer keeps the reader's order. With "NE",
        // 10 and 20 are passed as 20 and 10, and the writer's own exchange puts them back.
        if (axesExchanged())
            std::swap(first, second);
        return putTekstLine(b.kodeInput, first, second, b.zInput, b.rotInput, size, b.justInput, b.tekstInput);
    }
    // Looks like a cancelled dialog to the caller, which then leaves the text as it is.
    default:
        return std::nullopt;
    }
}

}  // namespace

// Selects only the characters before the line break and replaces those, so the line keeps its own
// break and the line count stays the same as long as the new text holds no break.
void TEditForm::replaceLine(int index, const QString &line)
{
    const int length = int(lineWithoutEnd(QelEditor->text(index)).size());
    QelEditor->setSelection(index, 0, index, length);
    QelEditor->replaceSelectedText(line);
}

void TEditForm::Redigr1Click()
{
    if (!fileKind.lineEditing)
        return;
    int index = 0, column = 0;
    QelEditor->getCursorPosition(&index, &column);
    const QString line = lineWithoutEnd(QelEditor->text(index));
    // These lines have no fields to edit, so they are left before any shading or dialog starts.
    if (fileKind.codeTable && line.startsWith(QLatin1String("999")))
        return;  // a comment of the code table
    QStringList more;
    // The line turns orange while its dialog is open.
    editLineIdx = index;
    editLineOn = true;
    shadeVisibleLines();
    // A code table line never fills more, so only record lines can grow into several. The result
    // tells a cancelled dialog from an edit that produced an empty line: only a missing value
    // stops the update below.
    const std::optional<QString> edited =
        fileKind.codeTable ? editCodeTableLine(line, kodIs3D, this) : editRecordLine(line, more, this);
    // Cleared before the result is looked at, so the line loses its colour after a cancel as well.
    editLineOn = false;
    shadeVisibleLines();
    if (!edited)
        return;
    // Groups the replaced line and any comment lines after it into one Undo step.
    QelEditor->beginUndoAction();
    replaceLine(index, *edited);
    // Goes in at the end of the new text but before the line's old break, hence the leading CR LF
    // and none at the end. With " 8 a" edited and " 8 b" to follow, "\r\n 8 b" is inserted at
    // column 4. The line must be replaced first, as the column is measured in the new text.
    if (!more.isEmpty())
        QelEditor->insertAt(QStringLiteral("\r\n") + more.join(QStringLiteral("\r\n")), index,
                            int(edited->size()));
    QelEditor->endUndoAction();
    QelEditor->setCursorPosition(index, 0);
    QelEditor->setModified(true);
}

// The index counts from 0. Inside the text the new line pushes the present one down; any index
// from lineCount() on appends, however far past the end it lies. An appended line gets no break
// after it, and one is put before it only when the text does not already end with one: "a" becomes
// "a\r\nb".
void TEditForm::insertLineAt(int index, const QString &line)
{
    if (index < lineCount()) {
        QelEditor->insertAt(line + QStringLiteral("\r\n"), index, 0);
        return;
    }
    // Past the end: appended, on a line of its own.
    const QString text = QelEditor->text();
    const bool open = text.isEmpty() || text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    QelEditor->append((open ? QString() : QStringLiteral("\r\n")) + line);
}

// Offers a fresh dialog after every OK and inserts one line each time, until the user cancels. The
// caller sets up the line buffer once beforehand; it is not reset between rounds. The write
// function is called only after an OK, so it sees what the dialog left in the buffer.
template <typename Dialog>
void TEditForm::insertLinesThroughDialog(const QString &caption, bool moveCaret, const std::function<QString()> &write)
{
    int k = 0, column = 0;
    QelEditor->getCursorPosition(&k, &column);
    // On the first line the new lines go before it.
    if (k == 0)
        k = -1;
    for (;;) {
        Dialog dialog(this);
        dialog.setWindowTitle(caption);
        if (platform::runModal(dialog) != QDialog::Accepted)
            return;
        ++k;
        insertLineAt(k, write());
        if (moveCaret)
            QelEditor->setCursorPosition(k, 0);
        QelEditor->setModified(true);
    }
}

// Starts the dialog from the point on the caret's line when there is one, so a neighbouring point
// can be entered with few changes; on other lines it starts from default values.
void TEditForm::Nytpunkt1Click()
{
    SurveyLineBuffer &b = lineBuffer;
    int index = 0, column = 0;
    QelEditor->getCursorPosition(&index, &column);
    const QString line = index < lineCount() ? lineWithoutEnd(QelEditor->text(index)) : QString();
    if (getRecType(line) == 6) {
        bool ok = true;
        getPunktLine(line, b.pktnrInput, b.kodeInput, b.xInput, b.yInput, b.zInput, b.oprindInput, b.r1Input,
                     b.r2Input, b.r3Input, b.i1Input, b.i2Input, b.i3Input, b.r4Input, ok);
    } else {
        b.pktnrInput = QStringLiteral("1");
        b.kodeInput = QStringLiteral("----------");
        b.xInput = b.yInput = b.zInput = undefReal;
        b.oprindInput = QStringLiteral("----------");
    }
    // Captures nothing and reads the shared buffer at each call, so every round writes the current
    // values. The caret follows each new point.
    insertLinesThroughDialog<TredigerPunktEx>(QStringLiteral("Nyt punkt"), true, [] {
        const SurveyLineBuffer &b = lineBuffer;
        return putPunktLine(b.pktnrInput, b.kodeInput, b.xInput, b.yInput, b.zInput, b.oprindInput, b.r1Input,
                            b.r2Input, b.r3Input, b.i1Input, b.i2Input, b.i3Input, b.r4Input);
    });
}

// Sets every field that putStaLine writes, so values from a line edited earlier cannot slip into
// the new one.
void TEditForm::Opstilling1Click()
{
    SurveyLineBuffer &b = lineBuffer;
    b.pktnrInput = QStringLiteral("1");
    b.kodeInput = QStringLiteral("----------");
    b.instrInput = undefReal;
    b.repHz = b.repAfs = b.repZen = b.repNiv = 1;
    insertLinesThroughDialog<TredigerSta>(QStringLiteral("Ny opstilling"), false, [] {
        const SurveyLineBuffer &b = lineBuffer;
        return putStaLine(b.pktnrInput, b.kodeInput, b.instrInput, b.repHz, b.repAfs, b.repZen, b.repNiv);
    });
}

// All eight fields of the observation are reset here, once before the dialogs start; the measured
// ones begin as undefReal and not as zero.
void TEditForm::Polrobs1Click()
{
    SurveyLineBuffer &b = lineBuffer;
    b.pktnrInput = QStringLiteral("1");
    b.kodeInput = QStringLiteral("----------");
    b.hzInput = b.zenInput = b.sigteInput = b.afstInput = b.excLangsInput = b.excTvaersInput = undefReal;
    insertLinesThroughDialog<TredigerPoObs>(QStringLiteral("Ny observation"), false, [] {
        const SurveyLineBuffer &b = lineBuffer;
        return putPoObsLine(b.pktnrInput, b.kodeInput, b.hzInput, b.zenInput, b.sigteInput, b.afstInput,
                            b.excLangsInput, b.excTvaersInput);
    });
}

// Unlike the other insertions, this shows its dialog once and may add several lines from it, all
// undone together.
void TEditForm::Indstkommentar1Click()
{
    TredigerKom dialog(this);
    dialog.setWindowTitle(QStringLiteral("Ny kommentar"));
    if (platform::runModal(dialog) != QDialog::Accepted)
        return;
    int k = 0, column = 0;
    QelEditor->getCursorPosition(&k, &column);
    if (!dialog.IndsaetFoerBox->isChecked())
        ++k;
    QelEditor->beginUndoAction();
    for (const QString &memoLine : dialog.Memo1->toPlainText().split(QLatin1Char('\n'))) {
        if (memoLine.isEmpty())
            continue;
        insertLineAt(k, QStringLiteral(" 8 ") + memoLine);
        ++k;
    }
    QelEditor->endUndoAction();
    QelEditor->setCursorPosition(k, 0);
    QelEditor->setModified(true);
}
