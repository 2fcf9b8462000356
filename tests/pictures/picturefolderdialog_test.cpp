// The folder list pict.par of georeferenced pictures and its dialog.

#include "core/confirmwindows.h"
#include "core/formatting.h"
#include "core/projectdirs.h"
#include "engine/objectlists.h"
#include "pictures/picturefixture.h"
#include "pictures/picturefolderdialog.h"
#include "pictures/picturetable.h"
#include "platform/textfile.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Starts each case with the same four files: two measurable GeoTIFFs, c.tif holding plain text,
// and d.png, which the search for TIFF files must pass over. The names are written out of order, b
// before a, so a list in name order cannot come from the order of writing.
class PictureFolder : public qeltest::PictureTest {
protected:
    void SetUp() override
    {
        // The base step comes first because it checks that the temporary folder exists, and the
        // paths below are built on that folder.
        PictureTest::SetUp();
        // Two GeoTIFFs, a file that only looks like one, and a PNG.
        writeGeoTiff(QStringLiteral("b.tif"), 40, 50, 600000.0, 6200050.0, 1.0);
        // With cells of 0.5 the picture spans 20 * 0.5 = 10 units in x and 10 * 0.5 = 5 in y, so
        // its box is x 500000 to 500010 and y 6100005 to 6100010. Later cases expect these
        // numbers.
        writeGeoTiff(QStringLiteral("a.tif"), 20, 10, 500000.0, 6100010.0, 0.5);
        QFile junk(path(QStringLiteral("c.tif")));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        writePicture(QStringLiteral("d.png"), 4, 4);
    }
    // Builds an expected line of pict.par. The order is bottom, left, top, right, so y comes
    // before x, and fmtXY gives the numbers the same layout as in the list.
    static QString tileLine(const char *name, double bottom, double left, double top, double right)
    {
        return QLatin1String(name) + ',' + fmtXY(bottom) + ',' + fmtXY(left) + ',' + fmtXY(top) + ',' + fmtXY(right);
    }
    // Sets the current row and the selection separately, since a QListWidget keeps them as two
    // states. The row must exist, because item(row) is used without a check.
    static void select(TpictFilesF &dialog, int row)
    {
        dialog.ListBox1->setCurrentRow(row);
        dialog.ListBox1->item(row)->setSelected(true);
    }
};

TEST_F(PictureFolder, SearchListsAndMeasuresTheFilesOfTheChosenType)
{
    // A list with a line of its own that names no file.
    writeLines(pictParFile(m_dir.path()), {QStringLiteral("gammel.tif,   1.000,   2.000,   3.000,   4.000")});
    TpictFilesF dialog;
    dialog.setFolder(m_dir.path());
    EXPECT_EQ(dialog.lines(), QStringList({"gammel.tif,   1.000,   2.000,   3.000,   4.000"}));
    EXPECT_FALSE(dialog.changed());

    dialog.IndlaesClick();
    // The count takes in c.tif, which matches by name though it cannot be measured, and leaves out
    // d.png.
    EXPECT_EQ(dialog.Label1->text(), "3 filer fundet.");
    const QStringList lines = dialog.lines();
    // The line read from pict.par stays first and the three files found are added after it, in
    // name order.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "gammel.tif,   1.000,   2.000,   3.000,   4.000");
    EXPECT_EQ(lines[1], tileLine("a.tif", 6100005, 500000, 6100010, 500010));
    EXPECT_EQ(lines[2], tileLine("b.tif", 6200000, 600000, 6200050, 600040));
    EXPECT_EQ(lines[3], "c.tif");  // GDAL cannot read it: its bare name
    EXPECT_TRUE(dialog.changed());

    // A second search adds nothing that is listed already.
    dialog.IndlaesClick();
    EXPECT_EQ(dialog.lines(), lines);

    // Saving clears the changed mark. The file is then read back to show that it holds the same
    // lines in the same order as the window.
    ASSERT_TRUE(dialog.GemClick());
    EXPECT_FALSE(dialog.changed());
    QStringList written;
    ASSERT_TRUE(platform::readTextLines(pictParFile(m_dir.path()), written));
    EXPECT_EQ(written, lines);
}

// The folder as the user types it in the window: a bare name lies in the
// project folder whatever the program's current folder is; a full path is
// kept.
TEST_F(PictureFolder, ATypedFolderLiesInTheProjectFolderAndAFullPathIsKept)
{
    // Only a.tif is copied into the project, so the search of ortofoto and the search of m_dir
    // both have a.tif as their first line and can share one expected value.
    QTemporaryDir project;
    QTemporaryDir elsewhere;  // the program's current folder
    ASSERT_TRUE(QDir(project.path()).mkdir("ortofoto"));
    ASSERT_TRUE(QFile::copy(path("a.tif"), project.filePath("ortofoto/a.tif")));
    QelPrjDir = project.path();
    // With the current folder moved away from the project, a bare name resolved against it would
    // miss ortofoto/a.tif or write a list in the wrong place.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    struct Case {
        QString typed;
        QString folder;  // where the list is written
    };
    for (const Case &c : {Case{"ortofoto", project.filePath("ortofoto")}, Case{m_dir.path(), m_dir.path()}}) {
        SCOPED_TRACE(c.typed.toStdString());
        TpictFilesF dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.Edit1->clear();
        QTest::keyClicks(dialog.Edit1, c.typed);
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        QTest::mouseClick(dialog.IndlaesButton, Qt::LeftButton);
        QTest::mouseClick(dialog.GemButton, Qt::LeftButton);
        QStringList written;
        EXPECT_TRUE(platform::readTextLines(pictParFile(c.folder), written));
        // value(0) gives an empty string for an empty list, so a failed read fails this comparison
        // instead of indexing past the end.
        EXPECT_EQ(written.value(0), tileLine("a.tif", 6100005, 500000, 6100010, 500010));
    }
    // A pict.par or a folder created here would mean that the typed name had been taken relative
    // to the current folder.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(PictureFolder, RemovingAndClosingAskToSave)
{
    TpictFilesF dialog;
    dialog.setFolder(m_dir.path());
    // The type must be chosen before the search, which lists files of the chosen type: here d.png
    // and none of the three .tif names.
    dialog.ComboBox1->setCurrentText(QStringLiteral("*.png"));
    dialog.IndlaesClick();
    ASSERT_EQ(dialog.lines().size(), 1);
    EXPECT_EQ(dialog.lines()[0].split(',').size(), 5);  // measured in pixels
    EXPECT_TRUE(dialog.lines()[0].startsWith("d.png,"));
    // Nothing selected: nothing removed.
    dialog.ListBox1->clearSelection();
    dialog.Fjernfraliste1->trigger();
    EXPECT_EQ(dialog.lines().size(), 1);
    select(dialog, 0);
    dialog.Fjernfraliste1->trigger();
    EXPECT_TRUE(dialog.lines().isEmpty());

    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &window) {
        auto *ask = qobject_cast<TacceptForm *>(&window);
        EXPECT_NE(ask, nullptr);
        if (ask) {
            EXPECT_EQ(ask->Edit2->text(), "Skal liste (pict.par) gemmes");
        }
        // Accepting the question lets the save go on. The list is empty by now, yet pict.par must
        // still be written, because removing the line was a change.
        return int(QDialog::Accepted);
    });
    dialog.LukButton->click();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(QFile::exists(pictParFile(m_dir.path())));
}

TEST_F(PictureFolder, LineShowsItsFootprintAndOpensItsPicture)
{
    TpictFilesF dialog;
    dialog.setFolder(m_dir.path());
    dialog.IndlaesClick();
    int redraws = 0;
    dialog.redrawMap = [&redraws] { ++redraws; };
    bool opened = false;
    dialog.pictureOpened = [&opened] { opened = true; };

    // Name order puts a.tif in row 0, b.tif in row 1 and c.tif in row 2.
    select(dialog, 1);  // b.tif
    dialog.Visplacering1->trigger();
    EXPECT_EQ(redraws, 1);
    // The outline is a closed ring of five points, and one text carries the file name.
    EXPECT_EQ(numPkt, 5);
    EXPECT_EQ(numTxt, 1);
    EXPECT_EQ(txtLast->txt, "b.tif");

    dialog.Indlaesbillede1->trigger();
    EXPECT_TRUE(opened);
    ASSERT_TRUE(pictures[1].Used);
    EXPECT_EQ(pictures[1].PictName, "b.tif");
    EXPECT_TRUE(pictures[1].located);

    // The unreadable file: nothing opens.
    opened = false;
    select(dialog, 2);
    qeltest::ScriptedDialogs dialogs;
    dialog.Indlaesbillede1->trigger();
    EXPECT_FALSE(opened);
    // b.tif already holds entry 1, so entry 2 is where a second picture would have gone.
    EXPECT_FALSE(pictures[2].Used);
}

TEST_F(PictureFolder, PictureCoveringAPointIsFoundInTheList)
{
    EXPECT_EQ(pictureCoveringPoint(m_dir.path(), 500005, 6100007), QString());  // no list yet
    // The first line is a bare name without a box. It must be passed over without ending the
    // search, since the matches stand below it.
    writeLines(pictParFile(m_dir.path()), {QStringLiteral("ikke-maalt.tif"),
                                           tileLine("a.tif", 6100005, 500000, 6100010, 500010),
                                           tileLine("b.tif", 6200000, 600000, 6200050, 600040)});
    EXPECT_EQ(pictureCoveringPoint(m_dir.path(), 500005, 6100007), path(QStringLiteral("a.tif")));
    // The point is the right bottom corner of b.tif, so the edges of a box count as covered.
    EXPECT_EQ(pictureCoveringPoint(m_dir.path(), 600040, 6200000), path(QStringLiteral("b.tif")));
    // x 500011 is one unit beyond the right edge at 500010, while y 6100007 is still inside.
    EXPECT_EQ(pictureCoveringPoint(m_dir.path(), 500011, 6100007), QString());

    // A box that is no box of coordinates covers nothing, not everything.
    const char *noBoxes[] = {"x.tif,-inf,-inf,inf,inf", "x.tif,nan,nan,nan,nan",
                             "x.tif,-1e300,-1e300,1e300,1e300", "x.tif,-Infinity,500000,inf,500010"};
    for (const char *noBox : noBoxes) {
        // The odd line stands before the real one, so if its box were accepted it would be found
        // first and a.tif would not be returned.
        writeLines(pictParFile(m_dir.path()),
                   {QLatin1String(noBox), tileLine("a.tif", 6100005, 500000, 6100010, 500010)});
        EXPECT_EQ(pictureCoveringPoint(m_dir.path(), 500005, 6100007), path(QStringLiteral("a.tif"))) << noBox;
        // This point lies outside a.tif, so any answer here could come only from the odd line.
        EXPECT_EQ(pictureCoveringPoint(m_dir.path(), 700000, 6300000), QString()) << noBox;
    }
}

}  // namespace
