// The maker-wide settings dialog: what it shows of zupo.par, what OK writes
// back and what Afbryd leaves.

#include "params/qelparamform.h"

#include "core/projectregistry.h"
#include "params/settingsfields.h"
#include "projectfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

class QelParamForm : public qeltest::ProjectFolderTest {
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        // Empty files are enough: they only have to exist for paramFilesExist and be readable
        // without an error. A failed assertion here keeps the case itself from running.
        writeFile(QStringLiteral("zupo.par"), {});
        writeFile(QStringLiteral("zupo.adm"), {});
        ASSERT_TRUE(paramFilesExist());
        int err = 0;
        read_zupo_par_file(err);
        ASSERT_EQ(err, 0);
    }

    QByteArray zupoBytes() const { return qeltest::fileBytes(path(QStringLiteral("zupo.par"))); }
};

TEST_F(QelParamForm, CoordinateSystemShowsScaleZoneAndHemisphere)
{
    TQelParamForm form;
    ASSERT_TRUE(form.loadError().isEmpty());
    struct Case {
        const char *system;
        bool scale, zone, hemisphere;
        int zoneMin, zoneMax;
    };
    // The zone limits count only where a zone is shown, so LOK and DKTM1 carry zeros. UTM allows
    // zones 1 to 60 and NTM 5 to 30.
    for (const Case c : {Case{"UTM", false, true, true, 1, 60}, Case{"NTM", false, true, false, 5, 30},
                         Case{"LOK", true, false, false, 0, 0}, Case{"DKTM1", false, false, false, 0, 0}}) {
        SCOPED_TRACE(c.system);
        form.systemCombo->setCurrentText(QString::fromLatin1(c.system));
        // isHidden tells what the form itself has hidden. isVisible would be false for every
        // field, since the dialog is never shown.
        EXPECT_EQ(!form.scaleEdit->isHidden(), c.scale);
        EXPECT_EQ(!form.zoneSpin->isHidden(), c.zone);
        EXPECT_EQ(!form.hemisphereCombo->isHidden(), c.hemisphere);
        if (c.zone) {
            EXPECT_EQ(form.zoneSpin->minimum(), c.zoneMin);
            EXPECT_EQ(form.zoneSpin->maximum(), c.zoneMax);
        }
    }
}

TEST_F(QelParamForm, OkWritesTheEntriesAndTheirSettings)
{
    // Set before the form is built, because it loads its fields from the table when constructed.
    // "abc" is no zone and shows as 32, and the 9 decimals of entry 48 are cut to 6.
    zupoPar[240].value = QStringLiteral("abc");
    zupoPar[35].value = QStringLiteral("S1");
    zupoPar[233].value = QStringLiteral("X");
    zupoPar[48].value = QStringLiteral("9");
    TQelParamForm form;
    ASSERT_TRUE(form.loadError().isEmpty());
    EXPECT_EQ(form.zoneSpin->value(), 32);
    EXPECT_TRUE(form.headerCheck->isChecked());
    EXPECT_TRUE(form.headerFirstOnlyCheck->isChecked());
    EXPECT_TRUE(form.qelEditorCheck->isChecked());
    // The field for another editor is closed while the built-in one is ticked.
    EXPECT_FALSE(form.editorEdit->isEnabled());
    EXPECT_EQ(form.catDecimals[2]->value(), 6);
    form.systemCombo->setCurrentText(QStringLiteral("UTM"));
    form.hemisphereCombo->setCurrentText(QStringLiteral("s"));
    form.headerFirstOnlyCheck->setChecked(false);
    form.headings[0]->setText(QStringLiteral("  Pktnr"));
    form.OKBtn->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    // The zone is stored right-aligned in three characters, so OK replaces "abc" with a blank and
    // 32.
    EXPECT_EQ(zupoPar[240].value, QStringLiteral(" 32"));
    EXPECT_EQ(zupoPar[241].value, QStringLiteral("s"));
    EXPECT_EQ(zupoPar[35].value, QStringLiteral("JA"));
    EXPECT_EQ(zupoPar[233].value, QStringLiteral("JA"));
    EXPECT_EQ(zupoPar[48].value, QStringLiteral("6"));
    EXPECT_EQ(systemName, QStringLiteral("UTM"));
    EXPECT_EQ(hemisphere, QStringLiteral("s"));
    EXPECT_TRUE(useQelEditor);
    EXPECT_EQ(headPktnr, QStringLiteral("  Pktnr"));
    const QByteArray written = zupoBytes();
    // Entry numbers below 10 are padded to two characters, and one blank separates number and
    // value. The heading keeps its own two leading blanks, which makes three after 37.
    EXPECT_TRUE(written.contains("\r\n 2 UTM\r\n"));
    EXPECT_TRUE(written.contains("240  32\r\n"));
    EXPECT_TRUE(written.contains("37   Pktnr\r\n"));
}

TEST_F(QelParamForm, HeaderChoiceIsStoredAsTheProtocolReadsIt)
{
    struct Case {
        bool header, firstOnly;
        const char *stored;
    };
    // Entry 35 holds both ticks in one word: NEJ without a header, S1 for the first page only, JA
    // otherwise. Each new form starts from what the previous round stored.
    for (const Case c : {Case{true, false, "JA"}, Case{true, true, "S1"}, Case{false, false, "NEJ"}}) {
        TQelParamForm form;
        form.headerCheck->setChecked(c.header);
        form.headerFirstOnlyCheck->setChecked(c.firstOnly);
        form.OKBtn->click();
        EXPECT_EQ(zupoPar[35].value, QString::fromLatin1(c.stored));
    }
}

TEST_F(QelParamForm, ASpinEntryThatIsNoNumberKeepsTheDialogShut)
{
    // Unlike the zone in entry 240, where bad text is replaced by 32, this entry gives a load
    // error that names the text and the entry.
    zupoPar[47].value = QStringLiteral("x");
    TQelParamForm form;
    EXPECT_EQ(form.loadError(), QStringLiteral("'x' er ikke et heltal (zupo.par indstilling 47)"));
}

TEST_F(QelParamForm, AnOfflineFolderKeepsItsStoredText)
{
    const QString offline = QStringLiteral("/mnt/netdrev/pkt/");
    // Folders start at entry 51 for file kind 0, so kind 7 is entry 51 + 7 = 58.
    zupoPar[58].value = offline;  // point catalogues, file kind 7
    paramsToGlobals();
    TQelParamForm form;
    EXPECT_EQ(form.KatalogDir->item(7, 1)->text(), offline);
    EXPECT_EQ(form.KatalogDir->item(7, 0)->text(), fileKindName(7));
    // OK must write the text back unchanged, whether or not the folder can be reached at the
    // moment.
    form.OKBtn->click();
    EXPECT_EQ(zupoPar[58].value, offline);
    EXPECT_EQ(fileDirs[7], offline);
    EXPECT_TRUE(zupoBytes().contains(("58 " + offline + "\r\n").toUtf8()));
}

TEST_F(QelParamForm, AfbrydUndoesEveryEditThePROJFolderIncluded)
{
    // Taken before the form exists, so it also catches a write made while the form opens.
    const QByteArray before = zupoBytes();
    const QString projBefore = zupoPar[260].value;
    TQelParamForm form;
    form.projEdit->setText(QStringLiteral("/andet/proj/"));
    form.systemCombo->setCurrentText(QStringLiteral("UTM"));
    form.KatalogDir->item(3, 1)->setText(QStringLiteral("/tmp/"));
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Cancelling is checked in three places: the table, the globals derived from it and the bytes
    // of the file.
    EXPECT_EQ(zupoPar[260].value, projBefore);
    EXPECT_NE(systemName, QStringLiteral("UTM"));
    EXPECT_NE(fileDirs[3], QStringLiteral("/tmp/"));
    EXPECT_EQ(zupoBytes(), before);
}

TEST_F(QelParamForm, DefaultProjectFolderIsStoredEvenEmpty)
{
    // Something has to be stored first, or clearing the field would not show that an empty value
    // is written.
    writeDefProj(QelPrjDir + QStringLiteral("/"));
    {
        TQelParamForm form;
        EXPECT_EQ(form.defProjEdit->text(), QelPrjDir + QStringLiteral("/"));
        form.defProjClearBtn->click();
        form.OKBtn->click();
    }
    // Starts as "x", so that a call which leaves it untouched is not taken for an empty stored
    // value.
    QString stored = QStringLiteral("x");
    getDefProj(stored);
    EXPECT_EQ(stored, QString());
    // Built with false, the dialog has no field for the default folder and the pointer stays null;
    // code using it has to allow for that.
    TQelParamForm qeleditor(false);
    EXPECT_EQ(qeleditor.defProjEdit, nullptr);
}

TEST_F(QelParamForm, ExtensionDialogEditsTheRowOfTheCurrentCell)
{
    qeltest::ScriptedDialogs dialogs;
    // Queued before Button3Click, which opens the extension dialog and waits for its answer.
    dialogs.onModal([](QDialog &dialog) {
        auto &ext = dynamic_cast<TParExtension &>(dialog);
        EXPECT_EQ(ext.KindLabel->text(), fileKindName(7));
        ext.ExtEdit->setText(QStringLiteral("PKT,FOR"));
        return int(QDialog::Accepted);
    });
    TQelParamForm form;
    // The row of the current cell decides which file kind is edited; the column plays no part in
    // the kind.
    form.KatalogDir->setCurrentCell(7, 1);
    form.Button3Click();
    form.OKBtn->click();
    EXPECT_EQ(fileExts[7], QStringLiteral("PKT,FOR"));
    // Kind 7 keeps its extensions in entry 157, apart from its folder in entry 58.
    EXPECT_EQ(zupoPar[157].value, QStringLiteral("PKT,FOR"));
}

}  // namespace
