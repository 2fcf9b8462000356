// The GIS commands of the main window: the import dialog with its list,
// codes, filters, area and background import (PostGIS included), the gate
// that keeps the window off the lists meanwhile, and the export dialog.

#include "commands/exchange/giscommands.h"
#include "calc/selection.h"
#include "core/errorwindow.h"
#include "core/codetable.h"
#include "core/codetablefile.h"
#include "core/confirmwindows.h"
#include "core/radioform.h"
#include "core/regcombobox.h"
#include "engine/objectlists.h"
#include "engine/pointfilewrite.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "gisio/dbconnectdialog.h"
#include "gisio/gisexportdialog.h"
#include "gisio/gisimportdialog.h"
#include "gisio/gisimporttask.h"
#include "gisio/layerchoicedialog.h"
#include "gisio/ogrsource.h"
#include "support/indexready.h"
#include "support/mainwindowfixture.h"
#include "support/postgisserver.h"
#include "support/scripteddialogs.h"
#include "support/scriptedprogress.h"
#include "tests/engine/ownrows.h"
#include "tests/gisio/ogrfixtures.h"

#include "core/formatting.h"
#include "core/pointcodes.h"
#include "mainwindow/mapimage.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using qeltest::ScriptedDialogs;

// Answers the closing "Konvertering afsluttet..." window.
void expectClosingInfo(ScriptedDialogs &dialogs, QString *shown = nullptr)
{
    // The answer runs later, when the window opens and this function has returned, so the pointer
    // is captured by value. The string it points to belongs to the caller and must live until the
    // export or import has shown its closing window.
    dialogs.onModal([shown](QDialog &dialog) {
        auto *info = qobject_cast<TinfoFrm *>(&dialog);
        EXPECT_NE(info, nullptr);
        if (info && shown)
            *shown = info->Memo1->toPlainText();
        return int(QDialog::Accepted);
    });
}

// Steps shared by the tests of both dialogs. A test calls createForm first, because the commands
// take their context from form. Then it scripts the answers to the windows it expects, in the
// order they open, and starts the command. The results are read from the global lists (points,
// info lines, code table), which the import and the tests both use.
class GisCommandsTest : public qeltest::MainWindowTest {
protected:
    // Opens the dialog by the same function as the menu command and returns the one instance
    // gisImportDialog keeps. The check is an EXPECT because gtest's ASSERT macros return without a
    // value, which a function returning a reference cannot do.
    Tqel3shpF &openImport()
    {
        openGisImport(form->commandContext());
        EXPECT_NE(gisImportDialog(), nullptr);
        return *gisImportDialog();
    }
    // Writes a GeoPackage with one layer named like the file, so a test can find the layer's code
    // by the name it gave here. A feature's texts fill the fields navn and kote in that order:
    // {"a", "1"} gives navn "a" and kote "1".
    QString gpkg(const QString &name, const QList<qeltest::FixtureFeature> &features,
                 OGRwkbGeometryType type = wkbPoint)
    {
        const QString file = path(name + QStringLiteral(".gpkg"));
        qeltest::writeOgrLayer(file, "GPKG", name, {"navn", "kote"}, features, type);
        return file;
    }
    // Runs an import from the click to its handled end. The closing window's answer is scripted
    // before the start, since the window opens while waitForImport handles the end. The ASSERT
    // leaves this helper only, so a caller goes on with its own checks even when the wait has
    // failed.
    void runImport(Tqel3shpF &dialog, ScriptedDialogs &dialogs, QString *closing = nullptr)
    {
        expectClosingInfo(dialogs, closing);
        dialog.Button1Click();
        ASSERT_TRUE(dialog.waitForImport(30000));
    }
};

// Opening the command twice must give the same dialog object with its list emptied. The area
// fields must then hold the part of the map that the window shows.
TEST_F(GisCommandsTest, TheImportCommandKeepsOneDialogWithTheMapWindowAsArea)
{
    createForm();
    Tqel3shpF &dialog = openImport();
    EXPECT_EQ(dialog.windowTitle(), "GIS --> Qel");
    EXPECT_TRUE(dialog.isVisible());
    // A mark in the list: after the second opening the row must be blank again, which tells a list
    // that was cleared from one merely left as it was. An empty list still counts one data row,
    // the blank one.
    dialog.setCell(0, icSource, "x");
    openGisImport(form->commandContext());
    EXPECT_EQ(gisImportDialog(), &dialog);
    EXPECT_EQ(dialog.dataRows(), 1);
    EXPECT_EQ(dialog.cell(0, icSource), "");
    double x1, y1, x2, y2;
    // Two opposite corners of the map image are taken to internal coordinates, where x is the
    // easting with its sign turned. The smaller easting is therefore -max(x1, x2): with x1 = -100
    // and x2 = -50, the first corner's field gets 50 and the second's 100. Northings keep their
    // sign, so min and max apply directly. Taking min and max makes the check independent of which
    // screen corner gives which value.
    screenToWorldGrid(0, 0, x1, y1);
    screenToWorldGrid(form->Image1->width(), form->Image1->height(), x2, y2);
    EXPECT_EQ(dialog.p1XEdit->text(), fmtXY(-std::max(x1, x2)));
    EXPECT_EQ(dialog.p1YEdit->text(), fmtXY(std::min(y1, y2)));
    EXPECT_EQ(dialog.p2XEdit->text(), fmtXY(-std::min(x1, x2)));
    EXPECT_EQ(dialog.p2YEdit->text(), fmtXY(std::max(y1, y2)));
    EXPECT_TRUE(form->menus.isConnected("Shapeformat1"));
    EXPECT_TRUE(form->menus.isConnected("GIS1"));
}

TEST_F(GisCommandsTest, FilesAreListedWithFreeCodesAndImportedInTheBackground)
{
    createForm();
    // Makes the free codes three characters long, so the first ones handed out here are "101" and
    // "102".
    kodeLength = 3;
    const int rowsBefore = numKode;
    const QString first = gpkg("stier", {{"POINT(700000 6200000)", {"O'Brien", "12.5"}}});
    const QString second =
        gpkg("veje", {{"LINESTRING(700000 6200000,700010 6200010)", {"Ågade", "1"}}}, wkbLineString);
    Tqel3shpF &dialog = openImport();
    ASSERT_TRUE(dialog.listFiles({first, second}));
    ASSERT_EQ(dialog.dataRows(), 2);
    EXPECT_EQ(dialog.cell(0, icCode), "101");
    EXPECT_EQ(dialog.cell(1, icCode), "102");
    EXPECT_EQ(dialog.cell(0, icDriver), "GPKG");
    EXPECT_EQ(dialog.cell(1, icGeomType), "Line String");
    EXPECT_EQ(dialog.cell(1, icCount), "1");
    // Only the code is edited in place.
    EXPECT_TRUE(dialog.StringGrid1->item(1, icCode)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(dialog.StringGrid1->item(1, icLayer)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(numKode, rowsBefore + 2);
    int idx = 0;
    bool found = false;
    // Listing has already put the layers into the code table. The row is found by the layer's name
    // and must hold the code shown in the grid, or the import would file the objects under another
    // code than the user sees.
    findFeatureKode("veje", idx, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(kodeTab[idx].kode, "102");

    // Listed again: the rows of the themes give the same codes, no new rows.
    ASSERT_TRUE(dialog.listFiles({second}));
    EXPECT_EQ(dialog.dataRows(), 1);
    EXPECT_EQ(dialog.cell(0, icCode), "102");
    EXPECT_EQ(numKode, rowsBefore + 2);

    // The listing before this one replaced the list by the second file alone, so both files are
    // listed again to get two rows for the import.
    ASSERT_TRUE(dialog.listFiles({first, second}));
    const int pointsBefore = numPkt;
    dialog.InfoCheck->setChecked(true);
    ScriptedDialogs dialogs;
    // The click returns while the import is still running in the background. The checks that
    // follow see the state in between: both flags set and the menu bar disabled. They are cleared
    // when the end of the task is handled, not when the reading itself is done.
    dialog.Button1Click();
    // The task owns the lists until its end is handled here.
    EXPECT_TRUE(gisImportRunning);
    EXPECT_TRUE(loadBusy);
    EXPECT_FALSE(form->menuBar()->isEnabled());
    // Scripting the answer after the start is early enough, because the closing window opens from
    // the handling of the end, and that happens inside waitForImport on this thread.
    expectClosingInfo(dialogs);
    ASSERT_TRUE(dialog.waitForImport(30000));
    EXPECT_FALSE(gisImportRunning);
    EXPECT_FALSE(loadBusy);
    EXPECT_TRUE(form->menuBar()->isEnabled());
    // One point from the first file and two vertices from the line in the second.
    EXPECT_EQ(numPkt, pointsBefore + 3);
    QString endCode;
    makeKode(endCode, "102", "9", "0");
    // The list ends with the line's second vertex, whose code must carry 9 as its geometry part to
    // end the line. It lies in a group, yet no group may stay the active one after the import, or
    // later points would be at risk of joining it.
    EXPECT_EQ(pktLast->pkode, endCode);
    EXPECT_NE(pktLast->grp, 0);
    EXPECT_EQ(aktGrp, 0);
    ASSERT_EQ(kodeList.size(), 2);
    EXPECT_EQ(kodeListSource[1], second);
    QStringList info;
    for (const infotype *line = infoFirst; line; line = line->next)
        info << line->info;
    // With InfoCheck on, the attributes come in as info lines of the form "80 field: value". The
    // two names try an apostrophe and a letter outside ASCII, which must both survive the way from
    // the file.
    EXPECT_TRUE(info.contains("80 navn: O'Brien"));
    EXPECT_TRUE(info.contains("80 navn: Ågade"));
    EXPECT_TRUE(dialogs.allAnswered());
}

// The table's rows run "1000", "200", "K1", "Z9" and the document's line
// and text are of K1. A row an import adds for "101" or "102" goes before
// "200": the rows the objects are drawn by move, and every object keeps the
// row of its own code, whether the row comes from listing the files ("Vælg
// fil") or from the import itself ("Start"), and after an undo of the
// import. The row is described by its layer's name as far as the table
// holds it, never by the data source, so the table can be saved.
TEST_F(GisCommandsTest, RowsAnImportAddsLeaveEveryObjectOnTheRowOfItsOwnCode)
{
    createForm();
    kodeLength = 3;
    // The row numbers expected below rest on the fixture's table having these four rows, so the
    // test stops here if it has changed.
    ASSERT_EQ(numKode, 4);
    // The name holds a character the table cannot keep and is longer than its description field,
    // to try both limits at once.
    const QString longName = QStringLiteral("Ω-net, vejmidter fra 2019 til 2024");
    const QString first = path("stier.gpkg");
    qeltest::writeOgrLayer(first, "GPKG", longName, {"navn", "kote"}, {{"POINT(700000 6200000)", {"a", "1"}}},
                           wkbPoint);
    const QString second = gpkg("veje", {{"LINESTRING(700000 6200000,700010 6200010)", {"b", "2"}}}, wkbLineString);
    Tqel3shpF &dialog = openImport();
    ASSERT_TRUE(dialog.listFiles({first}));
    ASSERT_EQ(dialog.cell(0, icCode), "101");
    int idx = 0;
    bool found = false;
    findKode("101", idx, found);
    ASSERT_TRUE(found);
    // Rows are numbered from 1 and sorted as text: "1000", "101", "200", "K1", "Z9". The third
    // characters decide between the first two, "0" before "1", so "101" becomes row 2 and pushes
    // "200", "K1" and "Z9" one down.
    EXPECT_EQ(idx, 2);
    // The omega has become a question mark, and the name is cut after 19 characters.
    EXPECT_EQ(kodeTab[idx].beskriv, "?-net, vejmidter fr");
    qeltest::expectEveryRecordOnItsOwnRow();

    // Listed without rows: the import adds the row of its code itself.
    dialog.UpdateCodesCheck->setChecked(false);
    ASSERT_TRUE(dialog.listFiles({second}));
    ASSERT_EQ(dialog.cell(0, icCode), "102");
    findKode("102", idx, found);
    ASSERT_FALSE(found);
    ScriptedDialogs dialogs;
    // Here the table grows during the import itself, while the document already has objects drawn
    // by row number. "102" sorts after "101" and takes row 3, so the rows from "200" on move once
    // more under objects that must follow them.
    runImport(dialog, dialogs);
    findKode("102", idx, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(idx, 3);
    EXPECT_EQ(kodeTab[idx].beskriv, "veje");
    qeltest::expectEveryRecordOnItsOwnRow();
    // A description the table file cannot hold would be reported here, so the list must be empty
    // before the file is written.
    EXPECT_EQ(kodeTabSaveProblems(), QStringList());
    EXPECT_TRUE(write_code_table(path("gemt.kod"), true));

    // The undo puts objects back as they were kept before the import, when "200" and "K1" had
    // other row numbers. Their row numbers must fit the table as it stands now.
    ASSERT_TRUE(undoNewest([](const QString &) { return true; }));
    qeltest::expectEveryRecordOnItsOwnRow();
    EXPECT_TRUE(dialogs.allAnswered());
}

// After an import the first click on an imported point finds the
// document's index ready: the import brought it up to the list, as its last
// step, under its progress window with the keyboard. Esc there takes the
// import back whole: the points, the changed mark and the undo level.
TEST_F(GisCommandsTest, AfterAnImportTheFirstClickFindsTheIndexReadyAndEscInItsLastStepTakesItBack)
{
    createForm();
    const QString file = gpkg("punkter", {{"POINT(700000 6200000)", {"a", "1"}}, {"POINT(700050 6200020)", {"b", "2"}}});
    Tqel3shpF &dialog = openImport();
    ASSERT_TRUE(dialog.listFiles({file}));
    // The same rows are imported twice, first to the end and then stopped. The second round thus
    // starts with the first round's points, changed mark and undo level in place, and the values
    // taken at the top of the round are what a stopped import must return to.
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped in the index step" : "not stopped");
        const int before = numPkt;
        const int levels = undoLevel;
        const bool changedBefore = dataChanged;
        ScriptedDialogs dialogs;
        {
            // The scripted progress must exist before the click, since the import reports to it
            // from the start. A stopped import ends without a closing window, so an answer is
            // scripted in the other branch only; one left over would make allAnswered fail.
            qeltest::ScriptedProgress progress;
            if (stop)
                progress.stopInIndexStep();
            else
                expectClosingInfo(dialogs);
            dialog.Button1Click();
            ASSERT_TRUE(dialog.waitForImport(30000));
            QStringList labels;
            for (const platform::ProgressReport &report : progress.reports())
                labels << report.label;
            // The label is required in both rounds. In the stopped round it shows that the import
            // had come as far as its last step, with the points already read, when it was broken
            // off.
            EXPECT_TRUE(labels.contains(qeltest::ScriptedProgress::indexStepLabel())) << labels.join(u'|').toStdString();
            EXPECT_EQ(progress.stopped(), stop);
        }
        EXPECT_TRUE(dialogs.allAnswered());
        if (stop) {
            EXPECT_EQ(numPkt, before);
            EXPECT_EQ(undoLevel, levels);
            EXPECT_EQ(dataChanged, changedBefore);
            // Stopping is the user's own choice, so it is told in the status line and must not
            // open the error window.
            EXPECT_EQ(form->statusPanelText(0), "Indlæsningen er afbrudt");
            EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(u'|').toStdString();
        } else {
            ASSERT_EQ(numPkt, before + 2);
            EXPECT_EQ(undoLevel, levels + 1);
            // The last point is an imported one, so the index must already reach the end of the
            // lengthened list, not just the points from before the import.
            qeltest::expectIndexReadyAt(*pktLast);
        }
    }
}

// A source of many layers is opened once for the whole import (its driver
// traced once), however many of its layers are listed, with each layer's
// objects as before: in its own group, the one above the highest in use
// when the layer is read (a layer that brings nothing takes none).
TEST_F(GisCommandsTest, ASourceOfManyLayersIsOpenedOnceEachLayerInAGroupOfItsOwn)
{
    createForm();
    kodeLength = 3;
    ASSERT_NE(pktFirst, nullptr);
    // Group 4 is the highest among the points and the text gets a lower one, so the first imported
    // layer must take group 5. The numbers in the table of expected points rest on this.
    pktFirst->grp = 4;  // the highest group in use
    ASSERT_NE(txtFirst, nullptr);
    txtFirst->grp = 2;
    const QString many = path("lag.gpkg");
    qeltest::writeOgrLayer(many, "GPKG", "a", {"navn"},
                           {{"POINT(700000 6200000)", {"a1"}}, {"POINT(700001 6200001)", {"a2"}}}, wkbPoint);
    // Layers b and c are each written to a file of their own and then appended to lag.gpkg by
    // ogr2ogr, giving one source with the layers a, b and c. Layer b has no features, which is the
    // case of a layer that brings nothing.
    for (const auto &[layer, features] :
         {std::pair<QString, QList<qeltest::FixtureFeature>>{"b", {}}, {"c", {{"POINT(700002 6200002)", {"c1"}}}}}) {
        const QString single = path(layer + ".gpkg");
        qeltest::writeOgrLayer(single, "GPKG", layer, {"navn"}, features, wkbPoint);
        ASSERT_EQ(QProcess::execute("ogr2ogr", {"-update", "-append", many, single}), 0);
    }
    const QString other = gpkg("d", {{"POINT(700003 6200003)", {"d1", "1"}}});
    Tqel3shpF &dialog = openImport();
    ScriptedDialogs dialogs;
    // One answer is scripted, for the source with several layers. It ticks all of them. The source
    // with the single layer d adds its row without a choice, which gives four rows in all.
    dialogs.onModal([](QDialog &d) {
        auto *choice = qobject_cast<TselLayerF *>(&d);
        EXPECT_NE(choice, nullptr);
        if (!choice)
            return int(QDialog::Rejected);
        for (int i = 0; i < choice->CheckListBox1->count(); ++i)
            choice->CheckListBox1->item(i)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(dialog.listFiles({many, other}));
    ASSERT_EQ(dialog.dataRows(), 4);
    const int pointsBefore = numPkt;
    // The listing opens the sources as well and may write to the trace, so the lines are counted
    // from here on to hold the import's own openings only.
    const qsizetype traced = trace().size();
    runImport(dialog, dialogs);
    EXPECT_TRUE(dialogs.allAnswered());
    const QStringList lines = trace().mid(traced);
    // Four rows from two sources: the driver is traced once for lag.gpkg and once for d.gpkg,
    // while the layer line comes once for each of a, b, c and d.
    EXPECT_EQ(lines.filter(QRegularExpression("^getShapeFile, driver = ")).size(), 2);
    EXPECT_EQ(lines.filter(QRegularExpression("^getShapeFile, dsName, layerName = ")).size(), 4);

    struct Imported {
        double east, north;
        const char *code;
        int grp;
    };
    // Codes follow the rows and groups follow what was read. Layer b had code "102" but brought
    // nothing, so c has "103" and yet group 6, straight after the 5 of layer a, and d has "104"
    // and group 7.
    const Imported expected[] = {
        {700000, 6200000, "101", 5}, {700001, 6200001, "101", 5}, {700002, 6200002, "103", 6},
        {700003, 6200003, "104", 7}};
    ASSERT_EQ(numPkt, pointsBefore + 4);
    const punkttype *p = pktFirst;
    // Imported points are appended at the end of the list, so stepping over the points that were
    // there before leads to the first of them.
    for (int i = 0; i < pointsBefore; ++i)
        p = p->next;
    for (const Imported &e : expected) {
        ASSERT_NE(p, nullptr);
        // The internal x is the negated easting, so it is turned back before it is compared.
        EXPECT_EQ(-p->xp, e.east);
        EXPECT_EQ(p->yp, e.north);
        EXPECT_EQ(baseKode(p->pkode).trimmed(), e.code);
        EXPECT_EQ(p->grp, e.grp) << e.code;
        p = p->next;
    }
    EXPECT_EQ(aktGrp, 0);
}

// A layer listed twice from one source, kept open between the rows: the
// first row's filter and the area filter go with their reads, so the
// second row reads every feature of the layer.
TEST_F(GisCommandsTest, ALayerReadAgainFromTheOpenSourceIsReadWithoutTheFirstRowsFilter)
{
    createForm();
    const QString file = gpkg("punkter", {{"POINT(700000 6200000)", {"a", "1"}},
                                          {"POINT(700001 6200001)", {"b", "2"}},
                                          {"POINT(700002 6200002)", {"c", "3"}}});
    // The parameters are filled in by hand and importLayers is called directly, so the layers are
    // read on this thread without the dialog, its background task or a closing window.
    ImportParameters p;
    for (const char *code : {"801", "802"}) {
        // A row is a list of texts with one place for each grid column. It is made at full length
        // first, so that the columns can be set by index and those not named here stay empty.
        QStringList r(importColumns, QString());
        r[icCode] = code;
        r[icSource] = file;
        r[icDriver] = "GPKG";
        r[icLayer] = "punkter";
        r[icOprOn] = r[icZOn] = "0";
        r[icFilterOn] = "1";
        r[icFilter] = "navn = 'b'";
        p.rows << r;
    }
    const int pointsBefore = numPkt;
    // importLayers gives back a text that tells what went wrong, and an empty one when all rows
    // were read.
    ASSERT_EQ(importLayers(p, [](const QString &) {}), QString());
    QStringList codes;
    const punkttype *q = pktFirst;
    for (int i = 0; i < pointsBefore; ++i)
        q = q->next;
    for (; q; q = q->next)
        codes << baseKode(q->pkode).trimmed() + u' ' + QString::number(-q->xp, 'f', 0);
    EXPECT_EQ(codes, (QStringList{"801 700001", "802 700000", "802 700001", "802 700002"}));
}

// An earlier step and then an import are put on the undo stack and taken back one by one. The
// import must not join the step before it, and its two lines must go together.
TEST_F(GisCommandsTest, AGmlImportIsOneUndoStepOfItsOwn)
{
    createForm();
    // A point placed before, kept as its own step, as "Foto" keeps it.
    const int pointsBefore = numPkt;
    ASSERT_TRUE(beginUndoStep(QStringLiteral("Foto")));
    keepUndoStep();
    NewPoint photo = activeNewPoint();
    photo.pktnr = QStringLiteral("F1");
    photo.x = 10;
    photo.y = 10;
    punkttype *after = pktLast;
    insertPkt(after, photo);
    // The layer has a line of three vertices and one of two, so the import brings five points.
    const QString gml = path(QStringLiteral("veje.gml"));
    qeltest::writeOgrLayer(gml, "GML", QStringLiteral("veje"), {"navn", "kote"},
                           {{"LINESTRING(1 1,2 2,3 1)", {"Ågade", "1"}}, {"LINESTRING(5 5,6 6)", {"Vej", "2"}}},
                           wkbLineString);
    Tqel3shpF &dialog = openImport();
    ASSERT_TRUE(dialog.listFiles({gml}));
    // The grid's "Antal": the two features, or "ukendt" where the format
    // keeps no count, never a stray -1.
    ASSERT_NE(dialog.StringGrid1->item(0, 5), nullptr);
    const QString count = dialog.StringGrid1->item(0, 5)->text();
    EXPECT_TRUE(count == QStringLiteral("2") || count == QStringLiteral("ukendt")) << count.toStdString();
    // Counted after the "Foto" step, so the import alone must account for the one level that is
    // added.
    const int levels = undoLevel;
    {
        ScriptedDialogs dialogs;
        runImport(dialog, dialogs);
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // The points from before, the photo point and the five vertices of the two lines.
    ASSERT_EQ(numPkt, pointsBefore + 1 + 5);
    EXPECT_EQ(undoLevel, levels + 1);
    // The next undo asks for the import and takes back the lines only.
    QStringList asked;
    const auto undoAnsweredYes = [&asked](const QString &name) {
        asked << name;
        return true;
    };
    // Undo works from the newest level down and passes its name to the question. The first call
    // must name the import and leave the photo point as the last of the list; the second must name
    // "Foto" and bring the count back to where the test began.
    undoNewest(undoAnsweredYes);
    EXPECT_EQ(asked, QStringList{importUndoName});
    EXPECT_EQ(numPkt, pointsBefore + 1);
    EXPECT_EQ(pktLast->pktnr, QStringLiteral("F1"));
    undoNewest(undoAnsweredYes);
    EXPECT_EQ(asked, (QStringList{importUndoName, QStringLiteral("Foto")}));
    EXPECT_EQ(numPkt, pointsBefore);
}

// While the task has the lists, mouse and keyboard input must not reach the map, since its
// handlers read and change the same lists. The import dialog stays open to input, and a second
// start from it must be turned down with a message.
TEST_F(GisCommandsTest, TheWindowRefusesInputWhileTheImportRuns)
{
    createForm();
    Tqel3shpF &dialog = openImport();
    ASSERT_TRUE(dialog.listFiles({gpkg("a", {{"POINT(1 1)", {"x", "1"}}})}));
    ScriptedDialogs dialogs;
    dialog.Button1Click();
    const int before = numPkt;
    // The map's own handlers get no input meanwhile.
    struct Seen : QObject {
        int events = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The comparison gives true or false, which adds 1 or 0 to the count. Returning false
            // lets the event go on to the map, so the counter changes nothing of what it watches.
            events += event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
            return false;
        }
    } seen;
    form->Image1->installEventFilter(&seen);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers at once, before it returns, so no event loop needs to run between sending
    // and counting. This also keeps the end of the import from being handled in between, which
    // would open the window to input again.
    QCoreApplication::sendEvent(form->Image1, &press);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Image1, &key);
    EXPECT_EQ(seen.events, 0);
    // The import dialog itself still answers.
    EXPECT_TRUE(dialog.isEnabled());
    // A second start is refused.
    dialog.Button1Click();
    expectClosingInfo(dialogs);
    ASSERT_TRUE(dialog.waitForImport(30000));
    EXPECT_EQ(numPkt, before + 1);
    EXPECT_TRUE(errWinShownMessages().contains("Der kører allerede en import"));
    // The same press is sent once more after the import. It must now be counted, which shows that
    // input works again and that the zero before came from the gate, not from a counter that sees
    // nothing.
    QCoreApplication::sendEvent(form->Image1, &press);
    EXPECT_EQ(seen.events, 1);
    form->Image1->removeEventFilter(&seen);
}

// Conditions are built by the buttons of the filter page and then used in an import. Column names
// go in double quotes and texts in single quotes, as SQL wants them, with an apostrophe inside a
// text doubled.
TEST_F(GisCommandsTest, FilterConditionsQuoteNamesAndValues)
{
    createForm();
    Tqel3shpF &dialog = openImport();
    ASSERT_TRUE(dialog.listFiles({gpkg("f", {{"POINT(1 1)", {"O'Brien", "1"}}, {"POINT(2 2)", {"Træ", "2"}}})}));
    dialog.PageControl1->setCurrentIndex(2);
    dialog.FilterCheck->setChecked(true);
    dialog.FieldBox->setCurrentText("navn");
    dialog.ValueBox->setCurrentText("O'Brien");
    // The first condition stands alone: JoinBox comes into use when the text already holds one.
    // The apostrophe in O'Brien is doubled, as it would otherwise end the text in the middle of
    // the name.
    dialog.SpeedButton3Click();
    EXPECT_EQ(dialog.Memo1->toPlainText(), "(\"navn\" = 'O''Brien')");
    dialog.JoinBox->setCurrentText("OR");
    dialog.ValueBox->setCurrentText("Træ");
    dialog.SpeedButton3Click();
    EXPECT_EQ(dialog.Memo1->toPlainText(), "(\"navn\" = 'O''Brien') OR (\"navn\" = 'Træ')");
    // The filter belongs to the row of the layer, not to the page. The text and the on/off mark
    // are both copied into the row's cells, which are what the import is given.
    EXPECT_EQ(dialog.cell(0, icFilterOn), "1");
    EXPECT_EQ(dialog.cell(0, icFilter), dialog.Memo1->toPlainText());
    dialog.FieldBox->setCurrentText("navn");
    // This button fetches the values that the chosen field has in the layer and puts them in the
    // list. Two features with different names give two entries.
    dialog.SpeedButton5Click();
    EXPECT_EQ(dialog.ValueBox->count(), 2);

    ScriptedDialogs dialogs;
    const int before = numPkt;
    runImport(dialog, dialogs);
    // The two conditions joined by OR match one feature each, so both points come in. The second
    // import, with the filter off, reads the layer again and adds two more.
    EXPECT_EQ(numPkt, before + 2);
    // Switched off, the filter no longer applies.
    dialog.FilterCheck->setChecked(false);
    EXPECT_EQ(dialog.cell(0, icFilterOn), "0");
    runImport(dialog, dialogs);
    EXPECT_EQ(numPkt, before + 4);
}

// A condition on a number field takes a finite number only: "nan" or
// "inf" in the condition would be a column's name to the database.
TEST_F(GisCommandsTest, FilterValuesOfNumberFieldsAreFiniteNumbers)
{
    createForm();
    Tqel3shpF &dialog = openImport();
    const QString file = path("tal.geojson");
    QFile json(file);
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    // The value stands without quotes in the JSON, so the field kote is read as a number field and
    // its conditions must be written without quotes. The other layers in these tests have text
    // values for kote.
    json.write(R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"kote":12.5},)"
               R"("geometry":{"type":"Point","coordinates":[1,1]}}]})");
    json.close();
    ASSERT_TRUE(dialog.listFiles({file}));
    dialog.PageControl1->setCurrentIndex(2);
    dialog.FilterCheck->setChecked(true);
    // An accepted number goes into the condition as it was typed, so "-2e1" is not rewritten to
    // -20. "1e999" looks like a number but is larger than a double can hold and becomes infinite,
    // and it is refused together with the spelled-out words. The blank before -Infinity must not
    // help it through.
    const struct {
        const char *value;
        const char *condition;  // nullptr: refused
    } cases[] = {
        {"12.5", "(\"kote\" = 12.5)"}, {"nan", nullptr},   {"NaN", nullptr},         {"inf", nullptr},
        {" -Infinity", nullptr},       {"1e999", nullptr}, {"-2e1", "(\"kote\" = -2e1)"},
    };
    for (const auto &c : cases) {
        // Emptied for each value, so that an accepted condition is not joined to the one before
        // and a refused value must leave the text empty.
        dialog.Memo1->clear();
        const qsizetype shownBefore = errWinShownMessages().size();
        dialog.FieldBox->setCurrentText("kote");
        dialog.ValueBox->setCurrentText(QString::fromLatin1(c.value));
        dialog.SpeedButton3Click();
        if (c.condition) {
            EXPECT_EQ(dialog.Memo1->toPlainText(), QString::fromLatin1(c.condition)) << c.value;
            EXPECT_EQ(errWinShownMessages().size(), shownBefore) << c.value;
        } else {
            EXPECT_TRUE(dialog.Memo1->toPlainText().isEmpty()) << c.value;
            // Exactly one message, quoting the value as typed, leading blank included, so the user
            // can see what was refused.
            EXPECT_EQ(errWinShownMessages().mid(shownBefore),
                      QStringList{QStringLiteral("'%1' er ikke et tal").arg(QLatin1String(c.value))})
                << c.value;
        }
    }
}

// Tries the button that draws a layer's extent into the document.
TEST_F(GisCommandsTest, VisAddsTheLayersExtentAsAClosedLine)
{
    createForm();
    Tqel3shpF &dialog = openImport();
    ASSERT_TRUE(dialog.listFiles({gpkg("e", {{"POINT(10 20)", {"a", "1"}}, {"POINT(30 50)", {"b", "1"}}})}));
    const int before = numPkt;
    dialog.Button5Click();
    // The points (10, 20) and (30, 50) span a rectangle of four corners, and the first corner is
    // repeated to close it, which makes five vertices. The last one is therefore the start corner
    // again, at internal x -10 and y 20. Two places before it stands the opposite corner, at -30
    // and 50.
    ASSERT_EQ(numPkt, before + 5);
    EXPECT_DOUBLE_EQ(pktLast->xp, -10);
    EXPECT_DOUBLE_EQ(pktLast->yp, 20);
    EXPECT_EQ(pktLast->gkod, gkClosedEnd);
    EXPECT_DOUBLE_EQ(pktLast->prev->prev->xp, -30);
    EXPECT_DOUBLE_EQ(pktLast->prev->prev->yp, 50);
}

// Goes the whole way with a password: connection window, layer choice, grid, import, saved point
// file and trace. The password must be kept in dbPassword for later connections and must not turn
// up in any of the places searched here.
TEST_F(GisCommandsTest, PostgisTablesImportWithoutThePasswordShowingAnywhere)
{
    const PgConnection server = qeltest::postgisTestServer();
    // The searches below need a password to look for: every string contains the empty one, so
    // without it they would say nothing about what was written.
    ASSERT_FALSE(server.password.isEmpty());
    createForm();
    Tqel3shpF &dialog = openImport();
    ScriptedDialogs dialogs;
    // The connection window comes first and the layer choice second, and the two answers are
    // scripted in that order. The fields are filled in as a user would do it, and accept then
    // tries the connection before the window closes.
    dialogs.onModal([&](QDialog &d) {
        auto *connect = qobject_cast<TdbConnectF *>(&d);
        EXPECT_NE(connect, nullptr);
        if (!connect)
            return int(QDialog::Rejected);
        EXPECT_EQ(connect->PasswordEdit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(connect->PortEdit->text(), "5432");
        connect->DatabaseBox->setCurrentText(server.database);
        connect->HostBox->setCurrentText(server.host);
        connect->PortEdit->setText(server.port);
        connect->UserBox->setCurrentText(server.user);
        connect->PasswordEdit->setText(server.password);
        connect->accept();
        return int(QDialog::Accepted);
    });
    dialogs.onModal([](QDialog &d) {
        auto *choice = qobject_cast<TselLayerF *>(&d);
        EXPECT_NE(choice, nullptr);
        if (!choice)
            return int(QDialog::Rejected);
        // The server has more tables than the test needs, so two are ticked by name. The rows then
        // come in the order of the choice list, flader before skel, whatever the order of the
        // names in this condition.
        for (int i = 0; i < choice->CheckListBox1->count(); ++i) {
            if (choice->CheckListBox1->item(i)->text() == "skel" || choice->CheckListBox1->item(i)->text() == "flader")
                choice->CheckListBox1->item(i)->setCheckState(Qt::Checked);
        }
        return int(QDialog::Accepted);
    });
    dialog.OpenDbClick();
    EXPECT_EQ(dbPassword, server.password);
    ASSERT_EQ(dialog.dataRows(), 2);
    EXPECT_EQ(dialog.cell(0, icLayer), "flader");
    EXPECT_EQ(dialog.cell(1, icLayer), "skel");
    EXPECT_EQ(dialog.cell(0, icDriver), "PostgreSQL");
    EXPECT_EQ(dialog.cell(1, icCount), "3");
    EXPECT_EQ(dialog.cell(0, icCode), "102");
    // All columns are searched, not just the source, since the driver's texts or the layer name
    // could carry the connection string as well.
    for (int r = 0; r < dialog.dataRows(); ++r)
        for (int column = 0; column < importColumns; ++column)
            EXPECT_FALSE(dialog.cell(r, column).contains(server.password));

    dialog.InfoCheck->setChecked(true);
    const int before = numPkt;
    runImport(dialog, dialogs);
    // The polygon with a hole (5 + 5 vertices) and the three points.
    EXPECT_EQ(numPkt, before + 13);
    // The rows the import adds for the tables' codes are described by the
    // tables' names, not the connection, and sort before "200" and "K1":
    // every object keeps the row of its own code, and the table saves.
    for (int r = 0; r < dialog.dataRows(); ++r) {
        int idx = 0;
        bool found = false;
        findKode(dialog.cell(r, icCode), idx, found);
        ASSERT_TRUE(found) << dialog.cell(r, icCode).toStdString();
        EXPECT_EQ(kodeTab[std::size_t(idx)].beskriv, dialog.cell(r, icLayer));
    }
    qeltest::expectEveryRecordOnItsOwnRow();
    EXPECT_EQ(kodeTabSaveProblems(), QStringList());
    QStringList info;
    for (const infotype *line = infoFirst; line; line = line->next)
        info << line->info;
    EXPECT_TRUE(info.contains("80 navn: O'Brien's sten"));
    EXPECT_TRUE(info.contains("80 navn: Rør \"hjørne\""));
    // The info line names the source just as the grid does, without the password. It is saved with
    // the points, which is why the file is searched further down.
    EXPECT_TRUE(info.contains("80 Data: " + dialog.cell(1, icSource)));

    bool ok = false;
    (void)Save_win(0, ok, false);
    // The outcome of the save is taken from ok, and the result Save_win returns is left aside.
    ASSERT_TRUE(ok);
    QFile saved(pointFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The connection must be found in the file first. This shows that the source line was really
    // saved, so that the missing password means it was left out and not that nothing was written.
    EXPECT_TRUE(bytes.contains("Data: PG:dbname="));
    // Letters outside ASCII have different bytes in UTF-8 and Latin-1, so the password is looked
    // for in both forms, whichever the file is written in.
    EXPECT_FALSE(bytes.contains(server.password.toUtf8()));
    EXPECT_FALSE(bytes.contains(server.password.toLatin1()));
    for (const QString &line : trace())
        EXPECT_FALSE(line.contains(server.password)) << line.toStdString();
    EXPECT_TRUE(dialogs.allAnswered());
}

// "Åbn database" opens the database once: the connection window's "&OK"
// opens it under the listing's progress window (Esc there stops it, the
// window staying open with nothing kept), and the listing goes on with it.
TEST_F(GisCommandsTest, TheConnectionWindowOpensTheDatabaseOnceUnderTheListingsProgressWindow)
{
    const PgConnection server = qeltest::postgisTestServer();
    createForm();
    Tqel3shpF &dialog = openImport();
    ScriptedDialogs dialogs;
    std::vector<platform::ProgressReport> reports;
    // The open showed in the progress window (at each of its looks).
    const auto openShown = [&reports] {
        return std::any_of(reports.begin(), reports.end(), [](const platform::ProgressReport &r) {
            return r.label.startsWith(QStringLiteral("Åbner PG:"));
        });
    };
    // The window is accepted twice inside one answer: the first try is stopped at the progress
    // window, the second goes through. What the first try leaves behind would therefore show in
    // the second.
    dialogs.onModal([&](QDialog &d) {
        auto *connect = qobject_cast<TdbConnectF *>(&d);
        EXPECT_NE(connect, nullptr);
        if (!connect)
            return int(QDialog::Rejected);
        bool closed = false;
        // The finished signal is sent when the dialog really closes. A call of accept that is held
        // back by a failed or stopped connection does not send it, so the flag tells the two
        // apart.
        QObject::connect(connect, &QDialog::finished, connect, [&closed] { closed = true; });
        connect->DatabaseBox->setCurrentText(server.database);
        connect->HostBox->setCurrentText(server.host);
        connect->PortEdit->setText(server.port);
        connect->UserBox->setCurrentText(server.user);
        connect->PasswordEdit->setText(server.password);
        for (const bool stop : {true, false}) {
            SCOPED_TRACE(stop ? "stopped" : "not stopped");
            const size_t boxesBefore = dialogs.messages().size();
            // A new scripted progress for each try, so that the stop asked for in the first does
            // not carry over and the reports belong to one try only.
            qeltest::ScriptedProgress progress;
            if (stop)
                progress.stopAtReport(1);
            connect->accept();
            // The reports are copied out because progress ends with this round, while openShown
            // looks in the list outside it.
            reports.insert(reports.end(), progress.reports().begin(), progress.reports().end());
            EXPECT_TRUE(openShown());
            EXPECT_EQ(progress.stopped(), stop);
            EXPECT_EQ(closed, !stop);
            // A stop must not look like a failure: no message box may come, any more than when the
            // connection succeeds.
            EXPECT_EQ(dialogs.messages().size(), boxesBefore);
            // The password is kept only once the database has been opened. After the stopped try
            // it must still be empty, as it was cleared before the window was opened.
            EXPECT_EQ(dbPassword, stop ? QString() : server.password);
            reports.clear();
        }
        return connect->result();
    });
    dialogs.onModal([](QDialog &d) {
        auto *choice = qobject_cast<TselLayerF *>(&d);
        EXPECT_NE(choice, nullptr);
        if (!choice)
            return int(QDialog::Rejected);
        for (int i = 0; i < choice->CheckListBox1->count(); ++i) {
            if (choice->CheckListBox1->item(i)->text() == "veje")
                choice->CheckListBox1->item(i)->setCheckState(Qt::Checked);
        }
        return int(QDialog::Accepted);
    });
    // dbPassword is global and may hold what an earlier connection left, so it is emptied to let
    // the checks see what this run stores. The trace is marked here too, so the stopped try falls
    // within the lines that are counted.
    dbPassword.clear();
    const qsizetype traced = trace().size();
    dialog.OpenDbClick();
    // The listing after the connection window opened nothing again.
    EXPECT_EQ(trace().mid(traced).filter(QRegularExpression("^getShapeLayers: PG:")).size(), 1);
    ASSERT_EQ(dialog.dataRows(), 1);
    EXPECT_EQ(dialog.cell(0, icLayer), "veje");
    EXPECT_EQ(dialog.cell(0, icDriver), "PostgreSQL");
    EXPECT_TRUE(dialogs.allAnswered());
}

// Lists straight from a data source name, without the connection window. When the server refuses
// the login, the list must stay as it is when nothing is listed: one blank row.
TEST_F(GisCommandsTest, AWrongPasswordListsNothing)
{
    PgConnection server = qeltest::postgisTestServer();
    server.password += QStringLiteral("x");
    createForm();
    Tqel3shpF &dialog = openImport();
    dialog.getDBLayers(pgDataSourceName(server));
    EXPECT_EQ(dialog.dataRows(), 1);
    EXPECT_EQ(dialog.cell(0, icSource), "");
}

TEST_F(GisCommandsTest, TheConnectionDialogSaysWhyItCannotConnectAndStaysOpen)
{
    const PgConnection server = qeltest::postgisTestServer();
    ASSERT_FALSE(server.password.isEmpty());
    createForm();
    Tqel3shpF &dialog = openImport();
    ScriptedDialogs dialogs;
    // All the attempts are made in one opening of the window, so each must leave it open and
    // usable for the next, and the last, with the right values, must still succeed.
    dialogs.onModal([&](QDialog &d) {
        auto *connect = qobject_cast<TdbConnectF *>(&d);
        EXPECT_NE(connect, nullptr);
        if (!connect)
            return int(QDialog::Rejected);
        EXPECT_EQ(connect->windowTitle(), "Forbind til PG-database");
        bool closed = false;
        QObject::connect(connect, &QDialog::finished, connect, [&closed] { closed = true; });
        const auto enter = [connect](const PgConnection &c) {
            connect->DatabaseBox->setCurrentText(c.database);
            connect->HostBox->setCurrentText(c.host);
            connect->PortEdit->setText(c.port);
            connect->UserBox->setCurrentText(c.user);
            connect->PasswordEdit->setText(c.password);
        };
        // Only the port is filled in. The message must name database, host and user; the password
        // is empty too but is not asked for, since a server may let a user in without one.
        PgConnection empty;
        empty.port = "5432";
        // Each copy differs from the working connection in one field, so the message that comes
        // can be put down to that field.
        PgConnection badPort = server, wrongPassword = server, noDatabase = server;
        badPort.port = "54x";
        wrongPassword.password += "-forkert";
        noDatabase.database = "ingen_db";
        // Fields that cannot be tried go to the error window; the server's
        // refusal to a message box: its Danish first line, the server's
        // reason whole below it.
        struct Attempt {
            PgConnection entered;
            QStringList said;
            bool refusedByServer;
        };
        const Attempt attempts[] = {
            {empty, {"Udfyld: Database, Vært, Bruger"}, false},
            {badPort, {"Port: Der skal indtastes et helt tal fra 1 til 65535 - Prøv igen!"}, false},
            {wrongPassword,
             {"Forkert adgangskode til brugeren '" + server.user + "', eller brugeren findes ikke.",
              "password authentication failed for user \"" + server.user + "\""},
             true},
            {noDatabase,
             {"Databasen 'ingen_db' findes ikke på serveren " + server.host + ".",
              "database \"ingen_db\" does not exist"},
             true},
        };
        for (const Attempt &attempt : attempts) {
            enter(attempt.entered);
            const qsizetype before = errWinShownMessages().size();
            const size_t boxesBefore = dialogs.messages().size();
            // An answer is scripted for the server's refusals only. The attempts with fields that
            // cannot be tried must be turned down before a connection is made, and there the count
            // of message boxes must stand still.
            if (attempt.refusedByServer)
                dialogs.answerMessage(QMessageBox::Ok);
            connect->accept();
            EXPECT_FALSE(closed) << attempt.said.first().toStdString();
            QString message = errWinShownMessages().mid(before).join('\n');
            if (attempt.refusedByServer) {
                EXPECT_TRUE(message.isEmpty()) << message.toStdString();
                EXPECT_EQ(dialogs.messages().size(), boxesBefore + 1);
                // The lines below read the last message, which must exist. The test is made with
                // EXPECT and continue, as an ASSERT cannot return from a lambda that gives back an
                // int.
                if (dialogs.messages().size() != boxesBefore + 1)
                    continue;
                const platform::MessageRequest &box = dialogs.messages().back();
                EXPECT_EQ(box.title, "Forbind til PG-database");
                EXPECT_EQ(box.icon, QMessageBox::Warning);
                // From here the box text takes the place of the error window's text, so the checks
                // after the branches hold for both kinds of refusal.
                message = box.text;
                const QStringList lines = message.split('\n');
                EXPECT_EQ(lines.first(), attempt.said.first());
                // The heading must be found on a later line than the first: indexOf gives -1 when
                // it is missing and 0 when it leads the text, and both fail.
                EXPECT_GT(lines.indexOf("Serverens svar:"), 0) << message.toStdString();
            } else {
                EXPECT_EQ(dialogs.messages().size(), boxesBefore);
            }
            for (const QString &part : attempt.said)
                EXPECT_TRUE(message.contains(part)) << message.toStdString();
            // The wrong password was made by adding to the right one and so contains it. This one
            // search therefore covers both the server's password and the one entered in that
            // attempt.
            EXPECT_FALSE(message.contains(server.password)) << message.toStdString();
        }
        // Nothing of the failed attempts was kept.
        EXPECT_TRUE(dbPassword.isEmpty());
        enter(server);
        connect->accept();
        EXPECT_TRUE(closed);
        return connect->result();
    });
    dialogs.onModal([](QDialog &d) {
        auto *choice = qobject_cast<TselLayerF *>(&d);
        EXPECT_NE(choice, nullptr);
        if (!choice)
            return int(QDialog::Rejected);
        for (int i = 0; i < choice->CheckListBox1->count(); ++i) {
            if (choice->CheckListBox1->item(i)->text() == "veje")
                choice->CheckListBox1->item(i)->setCheckState(Qt::Checked);
        }
        return int(QDialog::Accepted);
    });
    dbPassword.clear();
    dialog.OpenDbClick();
    EXPECT_EQ(dbPassword, server.password);
    ASSERT_EQ(dialog.dataRows(), 1);
    EXPECT_EQ(dialog.cell(0, icLayer), "veje");
    EXPECT_TRUE(dialogs.allAnswered());
}

// libpq's reasons, as GDAL passes them on, told in Danish on the first line.
TEST(PgRefusal, TheFirstLineSaysInDanishWhatTheServerRefused)
{
    // The connection values are made up and nothing is connected to; the texts are worked out from
    // c and the reason alone. The password has a blank in it, so a removal that stopped at the
    // blank would leave its end standing.
    PgConnection c;
    c.database = "gisdb";
    c.host = "db.example";
    c.port = "5433";
    c.user = "landmaaler";
    c.password = "hemmelig 1";
    const struct {
        const char *reason;
        const char *firstLine;
    } cases[] = {
        {"PQconnectdb failed.\nconnection to server at \"127.0.0.1\", port 5433 failed: Connection refused\n"
         "\tIs the server running on that host and accepting TCP/IP connections?",
         "Ingen databaseserver svarer på db.example, port 5433."},
        {"PQconnectdb failed.\ncould not translate host name \"db.example\" to address: Name or service not known",
         "Værten 'db.example' kendes ikke."},
        {"PQconnectdb failed.\nconnection to server at \"127.0.0.1\", port 5433 failed: fe_sendauth: no password supplied",
         "Serveren kræver en adgangskode til brugeren 'landmaaler'."},
        {"PQconnectdb failed.\nconnection to server at \"127.0.0.1\", port 5433 failed: FATAL:  role \"landmaaler\" does not exist",
         "Brugeren 'landmaaler' findes ikke på serveren db.example."},
        {"something else entirely", "Der kan ikke oprettes forbindelse til databasen 'gisdb' på db.example, port 5433."},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.reason);
        const QString reason = QString::fromUtf8(t.reason);
        EXPECT_EQ(pgRefusalSummary(c, reason), QString::fromUtf8(t.firstLine));
        // The password is added to the end of the reason, as if the server had repeated it. The
        // text must give the reason whole under its heading, without the password, and end with
        // the connection it concerns.
        const QString text = pgRefusalText(c, "PG:dbname='gisdb'", reason + " password=hemmelig 1");
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(t.firstLine) + "\n\nServerens svar:\n" + reason)) << text.toStdString();
        EXPECT_FALSE(text.contains(c.password)) << text.toStdString();
        EXPECT_TRUE(text.endsWith("Forbindelse: PG:dbname='gisdb'"));
    }
}

TEST_F(GisCommandsTest, TheImportDialogsSpeakDanish)
{
    createForm();
    Tqel3shpF &dialog = openImport();
    const auto *clear = dialog.findChild<QPushButton *>("SpeedButton2");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), "Fjern alle");
    // The window is made but not opened, which is enough to read its labels. They are compared as
    // a list, so a label added, missing or moved is caught as well as one in another language.
    TdbConnectF connect(&dialog);
    QStringList labels;
    for (const QLabel *label : connect.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_EQ(labels, QStringList({"Database", "Vært", "Port", "Bruger", "Adgangskode"}));
}

TEST_F(GisCommandsTest, TheExportWritesOneLayerPerCodeOfTheSelection)
{
    createForm();
    ScriptedDialogs dialogs;
    // The menu command looks at the number of selected points before anything else, so no answer
    // is scripted for a window here. A message in the error window is all that may come.
    numSel = 0;
    // Without a selection the menu's command is refused before the dialog opens.
    form->commandContext().runMenuItem(QStringLiteral("GIS1"));
    EXPECT_EQ(errWinShownMessages().value(0), "Der er ikke valgt punkter !");

    // The selection is held twice, as a mark on each point and as the count numSel, and both must
    // be set together.
    for (punkttype *p = pktFirst; p; p = p->next) {
        p->selected = true;
        ++numSel;
    }
    const QString out = path("ud");
    QDir().mkpath(out);
    auto exportAll = [&](bool overwrite) {
        // The answer runs after exportAll has returned: overwrite by value.
        dialogs.onModal([&, overwrite](QDialog &d) {
            auto *dialog = qobject_cast<Tqel2shpF *>(&d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            EXPECT_GE(dialog->StringGrid1->rowCount(), 1);
            dialog->qelfil->setText(out);
            // The layer name tries to climb out of the folder. It must come out as "_Vej" inside
            // out, and the check after the export makes sure that no Vej.shp has been written one
            // level up.
            dialog->StringGrid1->item(0, 2)->setText("../Vej");
            dialog->StringGrid1->item(0, 3)->setText("2");
            dialog->PnrCheck->setChecked(true);
            dialog->OverwriteCheck->setChecked(overwrite);
            d.show();  // the windows above it are placed as the user sees them
            dialog->Button1Click();
            return int(QDialog::Accepted);
        });
    };
    // The answers are scripted in the order of the windows: the export dialog, then the closing
    // text that its start button brings. openGisExport returns when both have been dealt with, so
    // the files can be read straight after it.
    exportAll(true);
    expectClosingInfo(dialogs);
    openGisExport(form->commandContext());
    const QString info = qeltest::ogrinfoAll(out + "/_Vej.shp");
    // Point numbers are written because PnrCheck was ticked, in the field PNR as text.
    EXPECT_TRUE(info.contains("PNR (String) = 3")) << info.toStdString();
    EXPECT_TRUE(info.contains("LINESTRING"));
    EXPECT_FALSE(QFile::exists(path("Vej.shp")));

    // Without "Overskriv altid" the existing layer brings the choice: Append.
    // The error window that names the layer stays readable beside it.
    exportAll(false);
    // This window comes from inside the export dialog's start, so its answer stands between the
    // dialog's and the closing one.
    dialogs.onModal([](QDialog &d) {
        auto *choice = qobject_cast<TradioFrm *>(&d);
        EXPECT_NE(choice, nullptr);
        if (!choice)
            return int(QDialog::Rejected);
        // The window is shown by hand so that it gets a real place on the screen; without that its
        // frame could not be compared with the error window's. It is hidden again before the
        // choice is made.
        choice->show();
        const TerrFrm *told = TerrFrm::current();
        EXPECT_TRUE(told && told->isVisible());
        if (told) {
            EXPECT_FALSE(choice->frameGeometry().intersects(told->frameGeometry()));
        }
        choice->hide();
        choice->setItemIndex(2);
        return int(QDialog::Accepted);
    });
    expectClosingInfo(dialogs);
    openGisExport(form->commandContext());
    // The first export wrote one line and the second appended the same line, so two are found. An
    // overwritten or skipped layer would still have one.
    EXPECT_EQ(qeltest::ogrinfoAll(out + "/_Vej.shp").count("LINESTRING"), 2);
    EXPECT_TRUE(dialogs.allAnswered());
    // The choice came with the layer and where it lies named.
    const QStringList told = errWinShownMessages();
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const QString &message) {
        return message.startsWith(QStringLiteral("Laget ")) && message.contains(QStringLiteral(" findes allerede i "));
    })) << told.join(QLatin1Char('|')).toStdString();
}

// The output folder as the user types it in the window: a bare folder lies
// in the project folder whatever the program's current folder is; a full
// path is written where it points.
TEST_F(GisCommandsTest, ATypedFolderLiesInTheProjectFolderAndAFullPathIsKept)
{
    createForm();
    for (punkttype *p = pktFirst; p; p = p->next) {
        p->selected = true;
        ++numSel;
    }
    // The current folder is moved away from the project folder and given an "ud" folder of its
    // own. A name resolved against the current folder would then find a place to write to, and the
    // check at the end of the test would see the file there.
    QTemporaryDir elsewhere;  // the program's current folder, and a full path's folder
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(QDir().mkpath(path("ud")));
    ASSERT_TRUE(QDir().mkpath(elsewhere.path() + "/ud"));
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QString fullPath = elsewhere.path() + "/fuld";
    ASSERT_TRUE(QDir().mkpath(fullPath));
    struct Case {
        QString typed;
        QString folder;  // where the layer is written
    };
    // Blanks around a typed name do not count, so " ud " means the same folder as "ud". The full
    // path lies outside the project folder and must be used as it is.
    const Case cases[] = {{"ud", path("ud")}, {" ud ", path("ud")}, {fullPath, fullPath}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The first two cases write to the same folder, so the file of the case before is removed;
        // otherwise it would answer for a later export that wrote nothing.
        QFile::remove(c.folder + "/Vej.shp");
        ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &d) {
            auto *dialog = qobject_cast<Tqel2shpF *>(&d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->StringGrid1->item(0, 2)->setText("Vej");
            dialog->StringGrid1->item(0, 3)->setText("2");
            dialog->OverwriteCheck->setChecked(true);
            d.show();
            // Keys and clicks are sent as from a user, so the window is shown and made the active
            // one first. The field is then emptied, since typed keys are added to the text already
            // in it.
            QApplication::setActiveWindow(&d);
            dialog->qelfil->clear();
            QTest::keyClicks(dialog->qelfil, c.typed);
            auto *start = d.findChild<QPushButton *>("Button1");
            EXPECT_NE(start, nullptr);
            if (start)
                QTest::mouseClick(start, Qt::LeftButton);
            d.hide();
            return int(QDialog::Accepted);
        });
        expectClosingInfo(dialogs);
        openGisExport(form->commandContext());
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(QFile::exists(c.folder + "/Vej.shp")) << QDir(c.folder).entryList().join(u' ').toStdString();
    }
    EXPECT_TRUE(QDir(elsewhere.path() + "/ud").isEmpty());
}

// What the GIS import brings in goes out again through the GIS export: the
// code the import made takes the geometry of the layer's objects (areas),
// so the export writes them, as OGR reads back. A code whose geometry is
// none a layer holds is named with the reason, and an export that wrote
// nothing is not told as a finished conversion.
TEST_F(GisCommandsTest, ImportedObjectsExportAgainAndWhatIsLeftOutIsTold)
{
    createForm();
    kodeLength = 3;
    const QString source = gpkg("udhuse",
                                {{"POLYGON((700000 6200000,700100 6200000,700100 6200100,700000 6200100,700000 6200000))",
                                  {"Hus", "3"}}},
                                wkbPolygon);
    Tqel3shpF &dialog = openImport();
    ASSERT_TRUE(dialog.listFiles({source}));
    const QString code = dialog.cell(0, icCode);
    // A layer the code table has no row for: the import makes its code.
    int made = 0;
    bool listed = false;
    findFeatureKode(QStringLiteral("udhuse"), made, listed);
    ASSERT_TRUE(listed);
    EXPECT_EQ(kodeTab[made].kode.trimmed(), code);
    {
        ScriptedDialogs dialogs;
        runImport(dialog, dialogs);
        EXPECT_TRUE(dialogs.allAnswered());
    }
    int idx = 0;
    bool found = false;
    findKode(code, idx, found);
    ASSERT_TRUE(found);
    // The import has set the geometry of the code it made to 3, area, from the polygon it read.
    // The export dialog takes its proposal from the code table, so this is what lets the objects
    // out again without the user choosing.
    EXPECT_EQ(kodeTab[idx].geomType, 3);

    // Only the imported objects are selected.
    select_all(false);
    // The count is set to zero before the marks are made one by one, so that it ends as the number
    // of imported points. Points of other codes stay out, and the dialog then has one row.
    numSel = 0;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (baseKode(p->pkode).trimmed() == code) {
            p->selected = true;
            ++numSel;
        }
    }
    ASSERT_GT(numSel, 0);
    const QString out = path("gisud");
    QDir().mkpath(out);
    // The geometry is captured by value, as the answer runs after this function has returned. An
    // empty text leaves the geometry the dialog proposes; any other is typed over it.
    const auto exportWith = [&](ScriptedDialogs &dialogs, const QString &geometry) {
        dialogs.onModal([&, geometry](QDialog &d) {
            auto *exporting = qobject_cast<Tqel2shpF *>(&d);
            EXPECT_NE(exporting, nullptr);
            if (!exporting)
                return int(QDialog::Rejected);
            EXPECT_EQ(exporting->StringGrid1->rowCount(), 1);
            exporting->qelfil->setText(out);
            exporting->OverwriteCheck->setChecked(true);
            if (!geometry.isEmpty())
                exporting->StringGrid1->item(0, 3)->setText(geometry);
            exporting->Button1Click();
            return int(QDialog::Accepted);
        });
    };
    {
        ScriptedDialogs dialogs;
        exportWith(dialogs, QString());
        QString closing;
        expectClosingInfo(dialogs, &closing);
        openGisExport(form->commandContext());
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(closing.startsWith("Konvertering afsluttet...")) << closing.toStdString();
    }
    const QStringList written = QDir(out).entryList({"*.shp"});
    ASSERT_EQ(written.size(), 1) << QDir(out).entryList().join(u' ').toStdString();
    const QString info = qeltest::ogrinfoAll(out + "/" + written.front());
    // Read back by OGR, the layer holds one polygon, and the far corner (700100, 6200100) shows
    // that the coordinates came through both conversions with easting first and signs unchanged.
    EXPECT_EQ(info.count("POLYGON (("), 1) << info.toStdString();
    EXPECT_TRUE(info.contains("700100 6200100")) << info.toStdString();

    // Geometri 0: nothing is written, the code is named with the reason,
    // and no "Konvertering afsluttet..." comes (no answer is scripted).
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    resetErrorWindow();
    {
        ScriptedDialogs dialogs;
        exportWith(dialogs, QStringLiteral("0"));
        openGisExport(form->commandContext());
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(errWinShownMessages(),
              QStringList{"Der er ikke eksporteret noget.\nIkke eksporteret, da Geometri skal være 1 (punkt), 2 "
                          "(linje), 3 (flade) eller 4 (tekst): kode " + code + " (Geometri 0)"});
}

// A DXF file's layers become codes of their own; each takes the geometry
// of what came in under it (the lines of one layer, the points of the
// other), so that the GIS export writes them all to GeoPackage, as OGR
// reads back.
TEST_F(GisCommandsTest, DxfLayerCodesTakeTheirObjectsGeometryAndExportAgain)
{
    createForm();
    kodeLength = 3;
    const QString source = path("lag.dxf");
    // A DXF file is read as the one layer "entities", where the field Layer tells which drawing
    // layer an object belongs to. Two lines go to Hegnlag and a point to Broendlag, so one source
    // layer has to give two codes with different geometry.
    qeltest::writeOgrLayer(source, "DXF", QStringLiteral("entities"), {"Layer"},
                           {{"LINESTRING(700000 6200000,700050 6200000)", {"Hegnlag"}},
                            {"LINESTRING(700000 6200010,700050 6200030)", {"Hegnlag"}},
                            {"POINT(700020 6200020)", {"Broendlag"}}});
    Tqel3shpF &dialog = openImport();
    ASSERT_TRUE(dialog.listFiles({source}));
    // The list shows the file as one row. The codes for the drawing layers are made during the
    // import, not by the listing.
    ASSERT_EQ(dialog.dataRows(), 1);
    {
        ScriptedDialogs dialogs;
        runImport(dialog, dialogs);
        EXPECT_TRUE(dialogs.allAnswered());
    }
    QStringList codes;
    // The drawing layer's name is also the name its code is found by. Hegnlag must have become 2,
    // line, and Broendlag 1, point; a single geometry for the whole file would be wrong for one of
    // them.
    for (const auto &[layer, geometry] : {std::pair{"Hegnlag", 2}, std::pair{"Broendlag", 1}}) {
        SCOPED_TRACE(layer);
        int idx = 0;
        bool found = false;
        findFeatureKode(QString::fromLatin1(layer), idx, found);
        ASSERT_TRUE(found);
        EXPECT_EQ(kodeTab[idx].geomType, geometry);
        codes << kodeTab[idx].kode.trimmed();
    }
    // The rows made per layer sort before the table's: every object, the
    // document's own included, keeps the row of its own code.
    qeltest::expectEveryRecordOnItsOwnRow();

    select_all(false);
    numSel = 0;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (codes.contains(baseKode(p->pkode).trimmed())) {
            p->selected = true;
            ++numSel;
        }
    }
    // Two lines of two vertices and one point, 2 + 2 + 1 = 5. A different number would mean that
    // objects had come in under other codes than the two collected above.
    ASSERT_EQ(numSel, 5);
    const QString out = path("dxfud");
    QDir().mkpath(out);
    {
        ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &d) {
            auto *exporting = qobject_cast<Tqel2shpF *>(&d);
            EXPECT_NE(exporting, nullptr);
            if (!exporting)
                return int(QDialog::Rejected);
            EXPECT_EQ(exporting->StringGrid1->rowCount(), 2);
            exporting->qelfil->setText(out);
            exporting->GpkgRadio->setChecked(true);
            exporting->OverwriteCheck->setChecked(true);
            exporting->Button1Click();
            return int(QDialog::Accepted);
        });
        QString closing;
        expectClosingInfo(dialogs, &closing);
        openGisExport(form->commandContext());
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(closing.startsWith("Konvertering afsluttet...")) << closing.toStdString();
    }
    const QStringList written = QDir(out).entryList({"*.gpkg"});
    // The export writes one GeoPackage for each code, so there are two files, and their contents
    // are read into one text for the counts that follow.
    ASSERT_EQ(written.size(), 2) << QDir(out).entryList().join(u' ').toStdString();
    QString info;
    for (const QString &file : written)
        info += qeltest::ogrinfoAll(out + "/" + file);
    // The opening parenthesis belongs to a geometry written as text, so the counts are of objects
    // and not of the places where the layer's type is named. Both lines and the point must be
    // there, none lost or written under the other geometry.
    EXPECT_EQ(info.count("LINESTRING ("), 2) << info.toStdString();
    EXPECT_EQ(info.count("POINT ("), 1) << info.toStdString();
    EXPECT_TRUE(info.contains("700050 6200030")) << info.toStdString();
    EXPECT_TRUE(info.contains("700020 6200020")) << info.toStdString();
}

}  // namespace
