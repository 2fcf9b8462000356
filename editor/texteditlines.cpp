// "Redigér linie" of the text editor: the record line under the caret is
// read into the line buffer, edited in the dialog of its record type and
// written back when the dialog closes with OK. Point lines show their first
// coordinate column in the first coordinate field whatever the axis order.

#include "editor/texteditform.h"

#include "core/planecoords.h"
#include "core/recordlines.h"
#include "editor/linebuffer.h"
#include "editor/surveylinedialogs.h"
#include "platform/dialogs.h"

#include <Qsci/qsciscintilla.h>

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

bool axesExchanged() { return axisOrder == QLatin1String("NE"); }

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
        fieldChoice.fill(true);
        if (platform::runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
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
        if (axesExchanged())
            std::swap(first, second);
        return putTekstLine(b.kodeInput, first, second, b.zInput, b.rotInput, size, b.justInput, b.tekstInput);
    }
    default:
        return std::nullopt;
    }
}

}  // namespace

void TEditForm::replaceLine(int index, const QString &line)
{
    const int length = int(lineWithoutEnd(QelEditor->text(index)).size());
    QelEditor->setSelection(index, 0, index, length);
    QelEditor->replaceSelectedText(line);
}

void TEditForm::Redigr1Click()
{
    if (!fileKind.lineEditing || fileKind.codeTable)
        return;
    int index = 0, column = 0;
    QelEditor->getCursorPosition(&index, &column);
    const QString line = lineWithoutEnd(QelEditor->text(index));
    QStringList more;
    const std::optional<QString> edited = editRecordLine(line, more, this);
    if (!edited)
        return;
    QelEditor->beginUndoAction();
    replaceLine(index, *edited);
    if (!more.isEmpty())
        QelEditor->insertAt(QStringLiteral("\r\n") + more.join(QStringLiteral("\r\n")), index,
                            int(edited->size()));
    QelEditor->endUndoAction();
    QelEditor->setCursorPosition(index, 0);
    QelEditor->setModified(true);
}
