// "Redigér linie" on the lines of code-table files: the 3D line editor's
// fields by keyword, its refusal of a colour that is not a number, the 3D
// and 2D lines written back, and the comment lines that open nothing.

#include "core/codetable.h"
#include "core/codetablerow.h"
#include "core/errorwindow.h"
#include "core/materialline.h"
#include "core/projectdirs.h"
#include "editor/codelineedit.h"
#include "editor/red3dkodform.h"
#include "editor/redkodform.h"
#include "editor/texteditform.h"
#include "platform/textfile.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <Qsci/qsciscintilla.h>

namespace qeltest {
namespace {

// These tests drive the dialogs that edit one line of a code-table file, first directly and then
// through editCodeTableLine and the text editor. A record is turned into a line, a dialog opened
// on it is answered by a queued handler, and the returned line is parsed again to see what
// changed. Handlers must be queued before the call that opens the dialog, since that call returns
// only when the dialog is closed.
class CodeLineEdit : public GuiLayerTest {
protected:
    // Returns a new record on each call, so a test can compare an edited one with an untouched
    // meshLine().
    static table_data_3d meshLine()
    {
        table_data_3d mat;
        mat.mat_type = QStringLiteral("MESH");
        mat.mat_code = QStringLiteral("K1");
        mat.mat_color = 255;
        // Capitals and blanks are deliberate: the written line holds the path in small letters
        // with # for each blank, because a blank would split the field.
        mat.mat_filename = QStringLiteral("D:\\TEKSTUR MAPPER\\MUR 1.PNG");
        mat.mat_scale = 2.5f;
        mat.mat_direction = {0.25f, 0.0f, 1.0f};
        mat.mat_pickable = true;
        mat.mat_theme = QStringLiteral("SKEL");
        return mat;
    }
};

TEST_F(CodeLineEdit, TheFieldsFollowTheKeyword)
{
    Tred3DKodfrm editor(meshLine());
    EXPECT_EQ(editor.windowTitle(), "Ret symbologi - Kode: K1");
    EXPECT_EQ(editor.GeomTypeBox->currentText(), "Flade(Mesh)");
    // Built directly, the editor locks the type; opened through editCodeTableLine it does not, as
    // a later test checks.
    EXPECT_FALSE(editor.GeomTypeBox->isEnabled());
    EXPECT_EQ(editor.ColorEdit->text(), "$000000FF");
    EXPECT_TRUE(editor.TextureEdit->isEnabled());
    EXPECT_EQ(editor.SymbolFileEdit->text(), "-");
    EXPECT_FALSE(editor.SizeSpin->isEnabled() || editor.SymbolScaleSpin->isEnabled() || editor.TileSpin->isEnabled());
    EXPECT_FALSE(editor.CubemapBox->isEnabled());
    EXPECT_TRUE(editor.CubemapBox->isChecked());

    // The type is locked in this editor, so the test unlocks it before switching from mesh to
    // symbol. The switch then swaps which fields are enabled and resets the texture to "-".
    editor.GeomTypeBox->setEnabled(true);
    editor.GeomTypeBox->setCurrentText(QStringLiteral("Punkt(Symbol)"));
    EXPECT_TRUE(editor.SymbolFileEdit->isEnabled());
    EXPECT_TRUE(editor.SymbolScaleSpin->isEnabled());
    EXPECT_FALSE(editor.TextureEdit->isEnabled());
    EXPECT_EQ(editor.TextureEdit->text(), "-");
    editor.SymbolScaleSpin->setValue(4.0);
    ASSERT_TRUE(editor.writeBack());
    EXPECT_EQ(editor.mat3DRec.mat_type, "3DS");
    EXPECT_FLOAT_EQ(editor.mat3DRec.mat_scale, 4.0f);
    EXPECT_FLOAT_EQ(editor.mat3DRec.mat_direction[2], 1.0f);  // the state it opened with

    // "-" is the answer for a label without a keyword, so each label on offer must map to
    // something else.
    for (int i = 0; i < editor.GeomTypeBox->count(); ++i)
        EXPECT_NE(Tred3DKodfrm::keywordOfLabel(editor.GeomTypeBox->itemText(i)), "-");
    EXPECT_EQ(Tred3DKodfrm::keywordOfLabel(QStringLiteral("Punktsky")), "POINT");

    // An unknown keyword selects nothing, and writing back must keep it and the scale rather than
    // put in some default type.
    table_data_3d unknown = meshLine();
    unknown.mat_type = QStringLiteral("-");
    Tred3DKodfrm none(unknown);
    EXPECT_EQ(none.GeomTypeBox->currentIndex(), -1);
    ASSERT_TRUE(none.writeBack());
    EXPECT_EQ(none.mat3DRec.mat_type, "-");
    EXPECT_FLOAT_EQ(none.mat3DRec.mat_scale, 2.5f);  // no scale field was enabled
}

TEST_F(CodeLineEdit, AColourThatIsNotANumberWritesNoField)
{
    Tred3DKodfrm editor(meshLine());
    // The new theme and type are valid on their own. They are set to show that the bad colour
    // stops the whole write-back, not just its own field.
    editor.ThemeEdit->setText(QStringLiteral("NYT"));
    editor.GeomTypeBox->setEnabled(true);
    editor.GeomTypeBox->setCurrentText(QStringLiteral("Linje"));
    editor.ColorEdit->setText(QStringLiteral("$12G4"));
    EXPECT_FALSE(editor.writeBack());
    EXPECT_EQ(put3DKodeLine(editor.mat3DRec), put3DKodeLine(meshLine()));
    EXPECT_EQ(errWinShownMessages().value(0), "Farve: '$12G4' er ikke et tal");

    // A leading $ means hexadecimal and plain digits mean decimal, so "255" comes back as
    // $000000FF, filled up to eight digits.
    int color = 0;
    EXPECT_TRUE(colorOfText(QStringLiteral("$0000FF00"), color));
    EXPECT_EQ(color, 0xFF00);
    EXPECT_TRUE(colorOfText(QStringLiteral("255"), color));
    EXPECT_EQ(colorText(color), "$000000FF");
    EXPECT_FALSE(colorOfText(QStringLiteral("1.5"), color));
}

TEST_F(CodeLineEdit, ThreeDAndTwoDLinesAreWrittenBackByTheirEditors)
{
    const QString line3D = put3DKodeLine(meshLine());
    ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *editor = dynamic_cast<Tred3DKodfrm *>(&dialog);
        EXPECT_NE(editor, nullptr);
        // Rejecting closes an unexpected dialog, so the test fails on the expectation above
        // instead of using a null pointer.
        if (!editor)
            return int(QDialog::Rejected);
        EXPECT_TRUE(editor->GeomTypeBox->isEnabled());
        editor->ColorEdit->setText(QStringLiteral("$0000FF00"));
        // The handler returns a result without pressing OK, so it has to run writeBack itself;
        // otherwise the edited colour would never reach the record.
        return editor->writeBack() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    const std::optional<QString> edited3D = editCodeTableLine(line3D, true, nullptr);
    ASSERT_TRUE(edited3D.has_value());
    table_data_3d read;
    bool ok = false;
    get3DKodeLine(*edited3D, read, ok);
    ASSERT_TRUE(ok);
    // Only the colour may differ. Comparing written lines puts both file names through the same
    // conversion.
    table_data_3d expected = meshLine();
    expected.mat_color = 0xFF00;
    EXPECT_EQ(put3DKodeLine(read), put3DKodeLine(expected));
    EXPECT_TRUE(edited3D->contains(QLatin1String("d:\\tekstur#mapper\\mur#1.png")));

    table_type row;
    // The defaults come first, because setting them later would overwrite the code and
    // description.
    setDefaultKodeRow(row);
    row.kode = QStringLiteral("K1");
    row.beskriv = QStringLiteral("Skel");
    completeKodeRow(row);
    dialogs.onModal([](QDialog &dialog) {
        auto *editor = dynamic_cast<TredKodfrm *>(&dialog);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(QDialog::Rejected);
        EXPECT_EQ(editor->windowTitle(), "Redigér kodelinie");
        editor->LineColorSpin->setValue(14);
        return editor->writeBack() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    const std::optional<QString> edited2D = editCodeTableLine(putKodeLine(row), false, nullptr);
    ASSERT_TRUE(edited2D.has_value());
    table_type back;
    setDefaultKodeRow(back);
    getKodeLine(*edited2D, back, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back.lineColor1_org, 14);
    EXPECT_EQ(back.beskriv, "Skel");
    // Proves that both dialogs were opened. It stands before the two calls below, for which no
    // answer is queued.
    EXPECT_TRUE(dialogs.allAnswered());

    // Comment lines and lines that are no 3D line open nothing.
    EXPECT_FALSE(editCodeTableLine(QStringLiteral("999   Qel kodetabel"), false, nullptr).has_value());
    EXPECT_FALSE(editCodeTableLine(QStringLiteral("header #3D"), true, nullptr).has_value());
}

TEST_F(CodeLineEdit, TheTextEditorEditsARowOfACodeTableFileAndLeavesItsComments)
{
    QTemporaryDir dir;
    QelPrjDir = dir.path();
    const QString file = dir.filePath(QStringLiteral("koder.kod"));
    table_type row;
    setDefaultKodeRow(row);
    row.kode = QStringLiteral("K1");
    completeKodeRow(row);
    ASSERT_TRUE(platform::writeTextLines(file, {QStringLiteral("999   Qel kodetabel #2D"), putKodeLine(row)}));
    TEditForm form;
    form.Open(file);
    ScriptedDialogs dialogs;
    // Lines count from 0 here, so this is the comment line. No answer is queued yet, as no dialog
    // may open.
    form.QelEditor->setCursorPosition(0, 0);
    form.Redigr1Click();  // the comment opens nothing
    form.QelEditor->setCursorPosition(1, 0);
    dialogs.onModal([](QDialog &dialog) {
        auto *editor = dynamic_cast<TredKodfrm *>(&dialog);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(QDialog::Rejected);
        editor->ShapeFillColorSpin->setValue(17);
        return editor->writeBack() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    form.Redigr1Click();
    EXPECT_TRUE(dialogs.allAnswered());
    // Read from the editor's text and not from the file: the edit replaces the line in place and
    // leaves the document modified, still to be saved.
    const QStringList lines = form.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "999   Qel kodetabel #2D");
    table_type back;
    setDefaultKodeRow(back);
    bool ok = false;
    getKodeLine(lines[1], back, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back.shapeFillColor_org, 17);
    EXPECT_TRUE(form.QelEditor->isModified());
}

}  // namespace
}  // namespace qeltest
