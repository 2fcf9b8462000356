// The graphic-editor settings dialog: how its fields show the running
// settings and zupo.par entries, what OK stores and what Afbryd leaves.

#include "windows/tyxparamform.h"

#include "params/colortableform.h"

#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/filenames.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "params/projectfolder.h"
#include "params/settingsfields.h"
#include "params/tyxpar.h"
#include "params/tyxparamgrid.h"
#include "support/appendpoint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

// Each case starts from a project folder with an empty zupo.par, zupo.adm and code table. The
// dialogs are not run modally: a case sets fields and clicks buttons directly, then looks at the
// global settings, the entries and the files.
class TyxParamForm : public qeltest::ProjectFolderTest {
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        writeFile(QStringLiteral("zupo.par"), {});
        writeFile(QStringLiteral("zupo.adm"), {});
        writeFile(QStringLiteral("koder.kod"), {});
        ASSERT_TRUE(paramFilesExist());
        int err = 0;
        // Reads the empty file, so the entries do not carry over from an earlier case.
        read_zupo_par_file(err);
        ASSERT_EQ(err, 0);
        zupoPar[161].value = path(QStringLiteral("koder.kod"));
        // No such file is written, so the colour table starts as a missing one. colorTabFile is
        // set to the same name, so entry and running setting agree when a dialog is made.
        zupoPar[127].value = path(QStringLiteral("mangler.tab"));
        colorTabFile = zupoPar[127].value;
    }

    // Runs f on a fresh dialog, then presses OK; true when it closed.
    template <typename F>
    bool okWith(F f)
    {
        // The dialog takes its fields from the settings when it is made, so a case must change
        // them before it calls this.
        TTyxParamForm form;
        f(form);
        form.OKBtn->click();
        // The result of a QDialog is Rejected until it is accepted, so an OK that was refused
        // gives false here.
        return form.result() == QDialog::Accepted;
    }
};

TEST_F(TyxParamForm, OkTakesTheNumbersTyped)
{
    for (const char *typed : {"12", " 7 ", "0"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(okWith([&](TTyxParamForm &form) {
            form.textSizeEdit->setText(QString::fromUtf8(typed));
            form.arrowLengthEdit->setText(QString::fromUtf8(typed));
        }));
        // Blanks around a number are allowed: " 7 " is taken as 7.
        const int expected = QString::fromUtf8(typed).trimmed().toInt();
        EXPECT_EQ(textSize, expected);
        EXPECT_DOUBLE_EQ(arrowLength, expected);
    }
}

// A number field that holds no number it takes keeps the dialog open on
// the field's page with the message naming it, and no setting changes.
TEST_F(TyxParamForm, OkRefusesWhatIsNoNumberOfTheFieldByItsName)
{
    struct Field {
        QLineEdit *TTyxParamForm::*edit;
        const char *page;
        const char *message;
        // The texts nan and inf can be converted to a double, and 1e308 is a finite one, so a
        // field must check the range and not only whether the conversion worked.
        std::vector<const char *> refused;
    };
    // The height field has no empty text among its refused ones, since empty means an undefined
    // height there. The limits are tested just outside: 16 for 0 to 15, -361 for -360 to 360.
    const Field fields[] = {
        {&TTyxParamForm::textSizeEdit, "Tekster",
         "Tekststørrelse: Der skal indtastes et helt tal fra 0 til 1000000 - Prøv igen!",
         {"abc", "nan", "inf", "1e308", "-3", "", "12.5"}},
        {&TTyxParamForm::textRotEdit, "Tekster", "Tekstrotation: Der skal indtastes et tal fra -360 til 360 - Prøv igen!",
         {"abc", "nan", "inf", "1e308", "-361", ""}},
        {&TTyxParamForm::textJustEdit, "Tekster",
         "Tekstjustifikation: Der skal indtastes et helt tal fra 0 til 15 - Prøv igen!",
         {"abc", "nan", "inf", "1e308", "-1", "", "16"}},
        {&TTyxParamForm::aktKoteEdit, "Standard",
         "Aktuel kote: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!",
         {"abc", "nan", "inf", "1e308"}},
        {&TTyxParamForm::arrowLengthEdit, "Standard", "Længde: Der skal indtastes et tal fra 0 til 10000 - Prøv igen!",
         {"abc", "nan", "inf", "1e308", "-3", ""}},
        {&TTyxParamForm::arrowWidthEdit, "Standard", "Bredde: Der skal indtastes et tal fra 0 til 10000 - Prøv igen!",
         {"abc", "nan", "inf", "1e308", "-3", ""}},
    };
    // Values that none of the refused texts stands for, so a setting stored in spite of the
    // refusal would show.
    textSize = 250;
    textRot = 90;
    arrowLength = 3;
    defaultZ = undefReal;
    const QString sizeEntry = tyxPar[9].value;
    for (const Field &field : fields) {
        for (const char *typed : field.refused) {
            SCOPED_TRACE(std::string(field.message) + " with \"" + typed + "\"");
            // Forgets the messages of the round before, so that the list below holds just the one
            // from this OK.
            resetErrorWindow();
            TTyxParamForm form;
            // Starts on the first page, so that OK has to switch to the page of the bad field
            // where that is another one.
            form.PageControl1->setCurrentIndex(0);
            (form.*field.edit)->setText(QString::fromUtf8(typed));
            form.OKBtn->click();
            EXPECT_NE(form.result(), QDialog::Accepted);
            EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(field.message)});
            EXPECT_EQ(form.PageControl1->tabText(form.PageControl1->currentIndex()), QString::fromUtf8(field.page));
            EXPECT_EQ(textSize, 250);
            EXPECT_EQ(textRot, 90);
            EXPECT_EQ(arrowLength, 3);
            EXPECT_EQ(defaultZ, undefReal);
            EXPECT_EQ(tyxPar[9].value, sizeEntry);
        }
    }
}

TEST_F(TyxParamForm, CurrentHeightStaysUndefinedUnlessANumberIsTyped)
{
    defaultZ = undefReal;
    ASSERT_TRUE(okWith([](TTyxParamForm &) {}));
    // An untouched field must not turn the undefined mark into a number such as 0.
    EXPECT_EQ(defaultZ, undefReal);
    ASSERT_TRUE(okWith([](TTyxParamForm &form) { form.aktKoteEdit->setText(QStringLiteral("12.345")); }));
    EXPECT_DOUBLE_EQ(defaultZ, 12.345);
}

TEST_F(TyxParamForm, GridSizeChoosesItsListItemOrKeepsItsOwnValue)
{
    struct Case {
        double grid;
        const char *shown;
    };
    // 500.4 counts as the list item 500.0, and OK then stores 500.0 as the grid size. 25 matches
    // no item, so the box shows it as a value of its own and OK keeps it.
    for (const Case c : {Case{0.01, "0.01"}, Case{0.1, "0.1"}, Case{500.4, "500.0"}, Case{10000, "10000.0"},
                         Case{25, "25.0"}, Case{0.25, "0.25"}}) {
        SCOPED_TRACE(c.grid);
        gridDist = c.grid;
        TTyxParamForm form;
        EXPECT_EQ(form.Netstr->currentText(), QString::fromUtf8(c.shown));
        form.OKBtn->click();
        ASSERT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(tyxPar[6].value, QString::fromUtf8(c.shown));
        EXPECT_DOUBLE_EQ(gridDist, QString::fromUtf8(c.shown).toDouble());
    }
    EXPECT_EQ(gridSizeItem(25), -1);
    // The match is not exact: 0.006 still finds the first item, while 25 above finds none and
    // gives -1.
    EXPECT_EQ(gridSizeItem(0.006), 0);
}

TEST_F(TyxParamForm, NoGridSizeIsRefusedNotStoredEmpty)
{
    gridDist = 0;
    tyxPar[6].value = QStringLiteral("0.000");
    TTyxParamForm form;
    // A grid size of 0 has no item and is not shown as an own value either, so nothing is chosen.
    EXPECT_EQ(form.Netstr->currentIndex(), -1);
    form.OKBtn->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(tyxPar[6].value, QStringLiteral("0.000"));
    ASSERT_FALSE(errWinShownMessages().isEmpty());
    EXPECT_TRUE(errWinShownMessages().last().contains(QStringLiteral("netstørrelse")));
    // The refused dialog stays usable: the same one is accepted once an item is chosen. Item 3 is
    // 10.0.
    form.Netstr->setCurrentIndex(3);
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(gridDist, 10.0);
}

TEST_F(TyxParamForm, ColourNumbersAreClampedToTheSpinRange)
{
    bgColorNr = 150;
    selColor = -4;
    ASSERT_TRUE(okWith([](TTyxParamForm &form) {
        EXPECT_EQ(form.bgColorSpin->value(), 100);
        EXPECT_EQ(form.selColorSpin->value(), 0);
    }));
    // The fields were not touched, yet OK stores what the spin boxes could hold: 150 became 100
    // and -4 became 0, in the setting and for the background also in entry 8.
    EXPECT_EQ(bgColorNr, 100);
    EXPECT_EQ(tyxPar[8].value, QStringLiteral("100"));
    EXPECT_EQ(selColor, 0);
}

TEST_F(TyxParamForm, SwitchesKeepTheirOwnForm)
{
    showLines = QStringLiteral("N");
    snapPkts = false;
    labelType = QStringLiteral("O");  // no button of its own: kept
    ASSERT_TRUE(okWith([](TTyxParamForm &form) {
        EXPECT_FALSE(form.linierCheck->isChecked());
        form.linierCheck->setChecked(true);
        form.snapPktCheck->setChecked(true);
        form.splineNoneRadio->setChecked(true);
        form.windowsFontRadio->setChecked(true);
    }));
    // The entries do not share one way of writing a switch: entry 1 takes J, entries 12 and 28
    // take 1 or 0. Each must be written in the form it is read in.
    EXPECT_EQ(tyxPar[1].value, QStringLiteral("J"));
    EXPECT_EQ(showLines, QStringLiteral("J"));
    EXPECT_EQ(tyxPar[12].value, QStringLiteral("1"));
    EXPECT_TRUE(snapPkts);
    EXPECT_EQ(labelType, QStringLiteral("O"));
    EXPECT_EQ(showSplines, QStringLiteral("N"));
    EXPECT_EQ(tyxPar[28].value, QStringLiteral("0"));
    EXPECT_FALSE(tyxFontOn);
}

TEST_F(TyxParamForm, APointLabelWithoutAButtonOutlivesTheEntryLastRead)
{
    int err = 0;
    writeFile(QStringLiteral("tyx.par"), {QStringLiteral("3 P")});
    read_tyx_par_file(err);
    ASSERT_EQ(err, 0);
    labelType = QStringLiteral("O");  // chosen on the tool bar since
    // The dialog has no button for O and so has to remember the running value. Falling back on
    // entry 3 as read from the file would bring back P.
    ASSERT_TRUE(okWith([](TTyxParamForm &) {}));
    EXPECT_EQ(labelType, QStringLiteral("O"));
    EXPECT_EQ(tyxPar[3].value, QStringLiteral("O"));
}

TEST_F(TyxParamForm, OkWritesTheFoldersToZupoParEvenWhenOffline)
{
    const QString offline = QStringLiteral("/mnt/netdrev/dtm/");
    zupoPar[248].value = offline;
    ASSERT_TRUE(okWith([&](TTyxParamForm &form) {
        EXPECT_EQ(form.dtmMappeEdit->text(), offline);
        EXPECT_FALSE(form.dtmMappeEdit->exists());
        // Asks isHidden and not isVisible: the dialog itself is not shown, so isVisible would be
        // false for a marker that is switched on.
        EXPECT_FALSE(form.dtmMappeEdit->Marker->isHidden());
        EXPECT_EQ(form.dtmMappeEdit->Marker->toolTip(), QStringLiteral("Mappe findes ikke!"));
        form.billedeMappeEdit->setText(QelPrjDir + QStringLiteral("/"));
        EXPECT_TRUE(form.billedeMappeEdit->Marker->isHidden());
    }));
    EXPECT_EQ(zupoPar[248].value, offline);
    // A folder is kept in three places that must agree: the entry, fileDirs and the file. Entry
    // 248 goes with fileDirs[18] and entry 238 with fileDirs[16].
    EXPECT_EQ(fileDirs[18], offline);
    EXPECT_EQ(fileDirs[16], QelPrjDir + QStringLiteral("/"));
    const QByteArray written = qeltest::fileBytes(path(QStringLiteral("zupo.par")));
    // The line end is part of the text looked for, so nothing may follow the folder on its line.
    EXPECT_TRUE(written.contains(("248 " + offline + "\r\n").toUtf8()));
    EXPECT_TRUE(written.contains(("238 " + QelPrjDir + "/\r\n").toUtf8()));
}

TEST_F(TyxParamForm, TheDtmTileButtonsWorkOnTheDtmFolderWhileItExists)
{
    QStringList managed, shown;
    TyxParamActions actions;
    actions.manageDtmFiles = [&](const QString &folder) { managed << folder; };
    actions.showDtmTiles = [&](const QString &folder) { shown << folder; };
    // A folder that is not there, so the buttons start switched off.
    zupoPar[248].value = QStringLiteral("/mnt/netdrev/dtm/");
    TTyxParamForm form(std::move(actions));
    EXPECT_FALSE(form.dtmAdmBtn->isEnabled());
    EXPECT_FALSE(form.dtmVisBtn->isEnabled());
    const QString folder = QelPrjDir + QStringLiteral("/");
    form.dtmMappeEdit->setText(folder);
    // A click on a disabled button does nothing, so the case stops here and does not go on to
    // report empty lists.
    ASSERT_TRUE(form.dtmAdmBtn->isEnabled());
    ASSERT_TRUE(form.dtmVisBtn->isEnabled());
    form.dtmAdmBtn->click();
    form.dtmVisBtn->click();
    EXPECT_EQ(managed, QStringList{folder});
    EXPECT_EQ(shown, QStringList{folder});
    // Without the main window's actions they stay off.
    TTyxParamForm bare;
    bare.dtmMappeEdit->setText(folder);
    EXPECT_FALSE(bare.dtmAdmBtn->isEnabled());
    EXPECT_FALSE(bare.dtmVisBtn->isEnabled());
}

TEST_F(TyxParamForm, MissingCodeTableIsReportedAndKept)
{
    const QString kept = zupoPar[161].value;
    ASSERT_TRUE(okWith([&](TTyxParamForm &form) {
        form.kodetabelEdit->setText(path(QStringLiteral("findes-ikke.kod")));
        EXPECT_FALSE(form.kodeRedigerBtn->isEnabled());
    }));
    // Unlike a number out of range, a missing code table does not keep the dialog open: OK closes
    // it, reports the file and leaves the old entry.
    EXPECT_EQ(zupoPar[161].value, kept);
    EXPECT_EQ(errWinShownMessages().last(),
              QStringLiteral("Kodetabel ") + path(QStringLiteral("findes-ikke.kod")) + QStringLiteral(" eksisterer ikke !"));
}

TEST_F(TyxParamForm, AfbrydUndoesEveryEdit)
{
    writeFile(QStringLiteral("farver.tab"), {QStringLiteral("30 $000000FF")});
    const QByteArray zupoBefore = qeltest::fileBytes(path(QStringLiteral("zupo.par")));
    // Taken before the dialog is made, because a new colour table takes effect while the dialog is
    // still open, as the check of colorTabFile below shows. Afbryd therefore has to put the old
    // one back and not just skip storing.
    const QString colorsBefore = colorTabFile;
    textSize = 250;
    TTyxParamForm form;
    EXPECT_FALSE(form.tableFilesChanged());
    form.textSizeEdit->setText(QStringLiteral("999"));
    form.dtmMappeEdit->setText(QStringLiteral("/andet/"));
    form.farvetabelEdit->setText(path(QStringLiteral("farver.tab")));
    EXPECT_TRUE(form.tableFilesChanged());
    EXPECT_EQ(colorTabFile, path(QStringLiteral("farver.tab")));
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(textSize, 250);
    EXPECT_EQ(colorTabFile, colorsBefore);
    EXPECT_EQ(zupoPar[248].value, QString());
    EXPECT_EQ(qeltest::fileBytes(path(QStringLiteral("zupo.par"))), zupoBefore);
}

TEST_F(TyxParamForm, ColourCirclePicksFromTheColourTable)
{
    qeltest::ScriptedDialogs dialogs;
    // The handlers answer the dialogs in the order they open: the first picks a colour, the second
    // closes without one.
    dialogs.onModal([](QDialog &dialog) {
        auto &picker = dynamic_cast<TedtcolF &>(dialog);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Vælg farve"));
        EXPECT_FALSE(picker.edt);
        // Swatch 7 on page 2 is colour 67.
        picker.showPage(2);
        picker.swatchClick(7);
        return picker.result();
    });
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    TTyxParamForm form;
    form.pickColor(form.pointColorSpin);
    EXPECT_EQ(form.pointColorSpin->value(), 67);
    form.pickColor(form.pointColorSpin);  // closed without a choice
    // Closing the picker sets the field to 0; the 67 from before is not kept.
    EXPECT_EQ(form.pointColorSpin->value(), 0);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TyxParamForm, UnchangedFileFieldsKeepTheirEntriesText)
{
    // The current folder belongs to the whole process, so it is put back at the end for the cases
    // after.
    const QString before = QDir::currentPath();
    QDir::setCurrent(QelPrjDir);
    zupoPar[161].value = QStringLiteral("koder.kod");
    ASSERT_TRUE(okWith([&](TTyxParamForm &form) {
        EXPECT_EQ(form.kodetabelEdit->text(), fullFileName(QStringLiteral("koder.kod"), 2));
    }));
    // The field showed the full path, but since it was not edited OK leaves the short name in the
    // entry. Only an edited field, as below, stores its full text.
    EXPECT_EQ(zupoPar[161].value, QStringLiteral("koder.kod"));
    writeFile(QStringLiteral("andre.kod"), {});
    ASSERT_TRUE(okWith([&](TTyxParamForm &form) { form.kodetabelEdit->setText(path(QStringLiteral("andre.kod"))); }));
    EXPECT_EQ(zupoPar[161].value, path(QStringLiteral("andre.kod")));
    QDir::setCurrent(before);
}

}  // namespace

namespace {

TEST_F(TyxParamForm, SvgListIsSavedLoadedAndEmptied)
{
    writeFile(QStringLiteral("a.svg"), {QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>")});
    qeltest::ScriptedDialogs dialogs;
    // The answers are used in this order: the picture to load, the name to save the list under,
    // the list to open again.
    dialogs.answerFiles({path(QStringLiteral("a.svg"))});
    dialogs.answerFiles({path(QStringLiteral("symboler"))});
    dialogs.answerFiles({path(QStringLiteral("symboler.lis"))});
    TTyxParamForm form;
    form.svgHentBtn->click();
    EXPECT_EQ(SVGDM.SVGIconImageCollection1.count(), 1);
    form.svgGemBtn->click();
    // The name was answered without an ending, and .lis was added to it.
    EXPECT_EQ(form.svgSymbEdit->text(), path(QStringLiteral("symboler.lis")));
    EXPECT_TRUE(form.svgSymbEdit->Marker->isHidden());
    form.svgTomBtn->click();
    EXPECT_EQ(SVGDM.SVGIconImageCollection1.count(), 0);
    // Emptying the SVG list leaves the file name in its field. The picture list in the next case
    // clears its field.
    EXPECT_EQ(form.svgSymbEdit->text(), path(QStringLiteral("symboler.lis")));
    form.svgVisBtn->setEnabled(true);
    form.showSvgSymbols();
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Der er ikke indlæst SVG-symboler til liste"));
    form.svgVaelgBtn->click();
    // Comes from the saved file, as the collection was emptied before: saving and loading fit
    // together.
    EXPECT_EQ(SVGDM.SVGIconImageCollection1.count(), 1);
    EXPECT_EQ(svgSymbListFile, path(QStringLiteral("symboler.lis")));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TyxParamForm, PictureSymbolListIsLoadedAddedToSavedAndEmptied)
{
    // The collection as the drawing keeps it, here a list of names; a
    // picture named "ulæselig" cannot be read.
    QStringList collection;
    QStringList shownWith;
    TyxParamActions actions;
    // These functions stand in for the drawing and work on the local lists by reference. The lists
    // are declared before the form and so outlive it.
    actions.loadPictureSymbols = [&](const QString &listFile) {
        platform::readTextLines(listFile, collection);
        return true;
    };
    actions.addPictureSymbol = [&](const QString &file) {
        if (file.contains(QStringLiteral("ulæselig")))
            return false;
        collection << file;
        return true;
    };
    actions.pictureSymbolFiles = [&] { return collection; };
    actions.clearPictureSymbols = [&] { collection.clear(); };
    // Takes a copy, so shownWith tells what the collection held at the moment of showing.
    actions.showPictureSymbols = [&] { shownWith = collection; };
    TTyxParamForm form(std::move(actions));
    ASSERT_TRUE(form.pictHentBtn->isEnabled());

    qeltest::ScriptedDialogs dialogs;
    // Nothing loaded yet: neither shown nor saved.
    form.pictVisBtn->click();
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Der er ikke indlæst billede-symboler til liste"));
    form.pictGemBtn->click();
    EXPECT_EQ(errWinShownMessages().last(), QStringLiteral("Listen er tom"));
    EXPECT_TRUE(shownWith.isEmpty());

    // The unreadable picture is in the middle: it is left out, and the one after it must still be
    // added.
    dialogs.answerFiles({path(QStringLiteral("hus.png")), path(QStringLiteral("ulæselig.png")),
                         path(QStringLiteral("trae.png"))});
    form.pictHentBtn->click();
    EXPECT_EQ(collection, (QStringList{path(QStringLiteral("hus.png")), path(QStringLiteral("trae.png"))}));
    dialogs.answerFiles({path(QStringLiteral("billeder"))});
    form.pictGemBtn->click();
    EXPECT_EQ(form.billedeSymbEdit->text(), path(QStringLiteral("billeder.lis")));
    QStringList written;
    ASSERT_TRUE(platform::readTextLines(path(QStringLiteral("billeder.lis")), written));
    // The file holds the names in the collection's order, one to a line.
    EXPECT_EQ(written, collection);
    form.pictVisBtn->click();
    EXPECT_EQ(shownWith, collection);

    form.pictTomBtn->click();
    EXPECT_TRUE(collection.isEmpty());
    EXPECT_TRUE(form.billedeSymbEdit->text().isEmpty());
    dialogs.answerFiles({path(QStringLiteral("billeder.lis"))});
    form.pictHentListeBtn->click();
    EXPECT_EQ(collection, written);
    EXPECT_EQ(form.billedeSymbEdit->text(), path(QStringLiteral("billeder.lis")));
    EXPECT_TRUE(dialogs.allAnswered());

    // Without the drawing's collection the buttons are off.
    TTyxParamForm bare;
    EXPECT_FALSE(bare.pictHentListeBtn->isEnabled());
    EXPECT_FALSE(bare.pictGemBtn->isEnabled());
}

TEST_F(TyxParamForm, ANewCodeTableFromTheDataTakesAsManyCodesAsItHasRows)
{
    // The data use more codes than a code table holds.
    const int codes = maxKodeRows + 20;
    // Codes are padded to four digits, so i = 7 gives point 8 the code C0007.0. No two points
    // share a code.
    for (int i = 0; i < codes; ++i)
        qeltest::appendPoint(QString::number(i + 1), QStringLiteral("C%1.0").arg(i, 4, 10, QLatin1Char('0')), 0.0, 0.0);
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({path(QStringLiteral("ny.kod"))});
    dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Skal koder i data skrives ..."
    TTyxParamForm form;
    form.nyKodetabelBtn->click();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(numKode, maxKodeRows);
    // Table rows count from 1 and the codes from 0, so the last row holds code number maxKodeRows
    // - 1. The table keeps the code without its .0 ending.
    EXPECT_EQ(kodeTab[std::size_t(maxKodeRows)].kode, QStringLiteral("C%1").arg(maxKodeRows - 1, 4, 10, QLatin1Char('0')));
    ASSERT_FALSE(errWinShownMessages().isEmpty());
    // The message gives the number of codes in the data, 20 more than were taken.
    EXPECT_TRUE(errWinShownMessages().last().contains(QString::number(codes))) << errWinShownMessages().last().toStdString();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("ny.kod"))));
}

}  // namespace
