/*
 * Runs file_win and its filter helpers against scripted dialogs, so no window needs a user. A test
 * sets the folder and extension settings, queues the answers in the order the dialogs will come,
 * calls file_win, and then looks at both the recorded request and what came back in fileName, ok
 * and fileWinFiles. The settings are shared globals, and kind n reads element n - 1 of them, so
 * kind 8 uses fileDirs[7] and fileExts[7]. Some tests also use real files in a temporary folder,
 * because the name returned can depend on what exists on disk.
 */
#include "core/filedialogs.h"

#include "params/zupopar.h"
#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::FileDialogAnswer;
using platform::FileDialogKind;
using platform::FileDialogRequest;

// Every file-kind element e has the folder "/proj/e<e>/"; extension texts
// are set by each case.
class FileDialogs : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        // A different folder for each element lets the directory in a request show which setting
        // was used: "/proj/e7/" can only come from element 7.
        for (int e = 0; e < numFileKinds; ++e)
            fileDirs[size_t(e)] = QStringLiteral("/proj/e%1/").arg(e);
        // With the texts cleared, a kind shows no extensions until its test sets them.
        for (QString &ext : fileExts)
            ext.clear();
    }

    // Answers the next file dialog with these files and this filter (the
    // preselected one when empty).
    void answer(const QStringList &files, const QString &filter = QString())
    {
        // The lambda holds copies of files and filter, because it is called later, from inside
        // file_win, when the arguments of answer() may be gone.
        dialogs.onFile([files, filter](const FileDialogRequest &request) {
            return FileDialogAnswer{files, filter.isEmpty() ? request.selectedFilter : filter};
        });
    }
    void cancel()
    {
        // An empty list of files is what stands for a cancelled dialog.
        dialogs.onFile([](const FileDialogRequest &request) { return FileDialogAnswer{{}, request.selectedFilter}; });
    }
    const FileDialogRequest &request(size_t i = 0) const { return dialogs.fileRequests().at(i); }

    qeltest::ScriptedDialogs dialogs;
};

// Filters are written as pairs of label and patterns with "|" between all parts; this pair ends
// nearly all of the lists below.
const QString all = QStringLiteral("Alle filer (*.*)|*.*");

// Blanks, tabs and commas separate alike, and a run of them counts once: " pkt,\ttxt , kor" gives
// three patterns in upper case. In the last case eleven extensions go in and K is dropped.
TEST_F(FileDialogs, ExtensionList)
{
    const struct {
        const char *ext;
        const char *list;
    } cases[] = {
        {"", ""},
        {"pkt", "*.PKT"},
        {"pkt txt", "*.PKT;*.TXT"},
        {" pkt,\ttxt , kor", "*.PKT;*.TXT;*.KOR"},
        {"a b c d e f g h i j k", "*.A;*.B;*.C;*.D;*.E;*.F;*.G;*.H;*.I;*.J"},  // only the first ten
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ext);
        EXPECT_EQ(fileWinExtList(QString::fromLatin1(c.ext)), QString::fromLatin1(c.list));
    }
}

TEST_F(FileDialogs, FiltersAndDefaultExtensionsByKind)
{
    fileExts[0] = "qel";
    fileExts[1] = "kod";
    fileExts[3] = "res";
    // Both extensions go into the filter of kind 8, but only the first becomes its default
    // extension, PKT.
    fileExts[7] = "pkt txt";
    // Kind 10 has a fixed filter list, so this text shows only in its default extension, DGN.
    fileExts[9] = "dgn";
    fileExts[12] = "dsf";
    // Set although kind 14 must report no default extension; the same goes for element 16 and kind
    // 17. For these pictures the extension follows the chosen filter instead, as the test of
    // saving pictures shows for kind 14.
    fileExts[13] = "jpg";
    fileExts[14] = "dbf";
    fileExts[15] = "ram";
    fileExts[16] = "jpg";
    fileExts[17] = "obj";
    fileExts[18] = "tif";
    // Kinds whose element was left empty, such as 5, still get their own entry, with nothing
    // between the parentheses and no patterns: "Plotfiler ()||".
    const struct {
        int kind;
        QString filter;
        const char *defaultExt;
    } cases[] = {
        {0, all, ""},
        {1, "Qel kataloger (*.QEL)|*.QEL|" + all, "QEL"},
        {2, "Kodetabeller (*.kod)|*.kod|Parameterfiler|*.kod;*.par;*.tab;*.sva;*.lab|" + all, ""},
        {3, all, ""},  // empty extension text
        {4, "Resultatfiler (*.RES)|*.RES|" + all, "RES"},
        {5, "Plotfiler ()||" + all, ""},
        {6, "Rådatafiler ()||" + all, ""},
        {7, "Observationsfiler ()||" + all, ""},
        {8, "Punktkataloger (*.PKT;*.TXT)|*.PKT;*.TXT|" + all, "PKT"},
        {9, "Fikspunkt kataloger ()||" + all, ""},
        {10,
         "GIS/CAD filer|*.shp;*.gpkg;*.tab;*.gml;*.json;*.dxf;*.dgn;*.gpx;*.csv|Arcview Shape (*.shp)|*.shp|"
         "GeoPackage (*.gpkg)|*.gpkg|MapInfo (*.tab)|*.tab|GML (*.gml)|*.gml|GeoJson (*.json)|*.json|"
         "DXF (*.dxf)|*.dxf|DGN (*.dgn)|*.dgn|GPX (*.gpx)|*.gpx|CSV (*.csv)|*.csv|"
             + all,
         "DGN"},
        {11, all, ""},
        {12, all, ""},
        {13, "DSFL filer (*.DSF)|*.DSF|" + all, "DSF"},
        {14,
         "Alle billeder|*.bmp;*.gif;*.jpg;*.png;*.tif;*.svg|Bitmap (*.bmp)|*.bmp|Gif (*.gif)|*.gif|"
         "Jpeg (*.jpg)|*.jpg|Png (*.png)|*.png|Tif (*.tif)|*.tif|Svg (*.svg)|*.svg|"
             + all,
         ""},
        {15, "dBase filer (*.dbf)|*.dbf", "DBF"},
        {16, "Punktkataloger (*.RAM)|*.RAM|" + all, "RAM"},
        {17,
         "Alle billeder|*.bmp;*.gif;*.jpg;*.png;*.tif|Bitmap (*.bmp)|*.bmp|Gif (*.gif)|*.gif|"
         "Jpeg (*.jpg)|*.jpg|Png (*.png)|*.png|Tif (*.tif)|*.tif|"
             + all,
         ""},
        {18, "3D-symbol filer|*.obj;*.3ds;*.stl;*.ply;|" + all, "OBJ"},
        {19, "GeoTiff filer (*.tif)|*.tif|ArcGrid filer (*.asc)|*.asc|" + all, "TIF"},
        {20, "Csv (*.csv)|*.csv|Txt (*.txt)|*.txt|" + all, ""},
        {21, "las (*.las)|*.las|laz (*.laz)|*.laz|" + all, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(fileWinFilter(c.kind), c.filter);
        EXPECT_EQ(fileWinDefaultExt(c.kind), QString::fromLatin1(c.defaultExt));
    }
}

// Each pair becomes one entry, "label (patterns)", with blanks for semicolons and "*" for "*.*". A
// label that already ends in parentheses does not get a second set, one without gets its patterns
// added, and a trailing semicolon leaves nothing behind.
TEST_F(FileDialogs, FiltersInQtNotation)
{
    const struct {
        QString filter;
        QStringList qt;
    } cases[] = {
        {all, {"Alle filer (*)"}},
        {"Punktkataloger (*.PKT;*.TXT)|*.PKT;*.TXT|" + all, {"Punktkataloger (*.PKT *.TXT)", "Alle filer (*)"}},
        {"Punktkataloger ()||" + all, {"Punktkataloger ()", "Alle filer (*)"}},
        {"Alle billeder|*.bmp;*.gif|Svg (*.svg)|*.svg", {"Alle billeder (*.bmp *.gif)", "Svg (*.svg)"}},
        {"3D-symbol filer|*.obj;*.3ds;*.stl;*.ply;|" + all, {"3D-symbol filer (*.obj *.3ds *.stl *.ply)", "Alle filer (*)"}},
        {"Parameterfiler|*.kod;*.par", {"Parameterfiler (*.kod *.par)"}},
        {"dBase filer (*.dbf)|*.dbf", {"dBase filer (*.dbf)"}},
        {"Billede (*.png)|*.png", {"Billede (*.png)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        EXPECT_EQ(qtFilters(c.filter), c.qt);
    }
}

TEST_F(FileDialogs, OpenDialogOfPointFiles)
{
    fileExts[7] = "pkt txt";
    answer({"/proj/e7/a.pkt"});
    QString fileName = "old";
    bool ok = false;
    // After the caption come the kind, the option set, 1 for several files, ok, 1 for a save
    // dialog, and the number of the preselected filter, counted from 1.
    file_win(fileName, "/somewhere/else/start.pkt", "Indlæs", 8, 2, 0, ok, 0, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fileName, "/proj/e7/a.pkt");
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(request().kind, FileDialogKind::Open);
    EXPECT_EQ(request().caption, "Indlæs");
    // An open dialog starts in the kind's folder with the initial's name.
    EXPECT_EQ(request().directory, "/proj/e7/start.pkt");
    EXPECT_EQ(request().filter, "Punktkataloger (*.PKT *.TXT);;Alle filer (*)");
    EXPECT_EQ(request().selectedFilter, "Punktkataloger (*.PKT *.TXT)");
    // The list is filled only when several files may be chosen; a single choice comes back in
    // fileName alone.
    EXPECT_TRUE(fileWinFiles.isEmpty());
}

// The same option number means different things by dialog: 2 demands an existing file when opening
// and asks before replacing when saving. The flag that belongs to the other sort of dialog stays
// true in all rows.
TEST_F(FileDialogs, OptionSetsDecideExistenceAndOverwriteQuestion)
{
    const struct {
        int openOpts, save;
        bool mustExist, confirmOverwrite;
    } cases[] = {
        {2, 0, true, true},    // open: the file must exist
        {1, 0, false, true},   // open: a new name may be typed
        {2, 1, true, true},    // save: ask before replacing
        {1, 1, true, false},   // save: no question
        {0, 1, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.openOpts) + "/" + std::to_string(c.save));
        // An answer serves one dialog, so a new one is queued in each round.
        answer({"/proj/a.pkt"});
        QString fileName;
        bool ok = false;
        file_win(fileName, "", "Fil", 8, c.openOpts, 0, ok, c.save, 1);
        EXPECT_TRUE(ok);
        EXPECT_EQ(dialogs.fileRequests().back().mustExist, c.mustExist);
        EXPECT_EQ(dialogs.fileRequests().back().confirmOverwrite, c.confirmOverwrite);
    }
}

// The list for kind 8 has two filters here, so 2 preselects "Alle filer" and 9 falls back to the
// first.
TEST_F(FileDialogs, FilterIndexPreselects)
{
    fileExts[7] = "pkt";
    answer({"/x/a.kml"});
    QString fileName;
    bool ok = false;
    file_win(fileName, "", "Åbn KML-fil", 8, 2, 0, ok, 0, 2);
    EXPECT_EQ(request().selectedFilter, "Alle filer (*)");
    EXPECT_EQ(request().directory, "/proj/e7/");

    answer({"/x/a.pkt"});
    file_win(fileName, "", "Indlæs", 8, 2, 0, ok, 0, 9);  // outside the list: the first
    EXPECT_EQ(request(1).selectedFilter, "Punktkataloger (*.PKT)");
}

TEST_F(FileDialogs, KindsWithoutExtensionAndBlankFolders)
{
    // Element 2 belongs to kind 3, the kind opened below.
    fileDirs[2] = "   ";
    answer({"/t/x"});
    QString fileName;
    bool ok = false;
    file_win(fileName, "", "Åbn", 3, 1, 0, ok, 0, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(request().directory, "/proj/e0/");  // a blank folder setting: the default folder
    EXPECT_EQ(request().filter, "Alle filer (*)");

    // Kind 0: all files, the default folder, no default extension.
    answer({"/t/filter"});
    file_win(fileName, "", "Filter", 0, 1, 0, ok, 1, 1);
    EXPECT_EQ(request(1).kind, FileDialogKind::Save);
    EXPECT_EQ(request(1).directory, "/proj/e0/");
    EXPECT_EQ(request(1).filter, "Alle filer (*)");
    EXPECT_EQ(fileName, "/t/filter");

    // Kind 20 has no folder setting: the default folder.
    answer({"/t/list.csv"});
    file_win(fileName, "", "Gem data i liste", 20, 0, 0, ok, 1, 1);
    EXPECT_EQ(request(2).directory, "/proj/e0/");
    EXPECT_EQ(request(2).filter, "Csv (*.csv);;Txt (*.txt);;Alle filer (*)");
    EXPECT_EQ(fileName, "/t/list.csv");
}

// The extension is looked for after the last slash only, so "/d.v2/new" still gets ".pkt". Unlike
// an open dialog, a save dialog starts in the folder of the initial name when it has one.
TEST_F(FileDialogs, SaveDialogAddsTheDefaultExtension)
{
    fileExts[7] = "pkt";
    // Gives kind 2 an extension text on purpose: the last case shows that "/d/table" stays without
    // extension all the same.
    fileExts[1] = "kod";
    const struct {
        const char *name;
        int kind;
        const char *initial;
        const char *chosen;
        const char *directory;
        const char *fileName;
    } cases[] = {
        {"typed without extension: added in lower case", 8, "", "/d/new", "/proj/e7/", "/d/new.pkt"},
        {"typed with an extension", 8, "", "/d/new.txt", "/proj/e7/", "/d/new.txt"},
        {"a point in the folder is no extension", 8, "", "/d.v2/new", "/proj/e7/", "/d.v2/new.pkt"},
        {"initial with folder starts there", 8, "/data/x/data.pkt", "/data/x/data.pkt", "/data/x/data.pkt",
         "/data/x/data.pkt"},
        {"initial without folder", 8, "data.pkt", "/d/data.pkt", "/proj/e7/data.pkt", "/d/data.pkt"},
        {"kind 2 has no default extension", 2, "", "/d/table", "/proj/e1/", "/d/table"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answer({QString::fromLatin1(c.chosen)});
        QString fileName;
        bool ok = false;
        file_win(fileName, QString::fromLatin1(c.initial), "Gem data", c.kind, 0, 0, ok, 1, 1);
        EXPECT_TRUE(ok);
        EXPECT_EQ(fileName, QString::fromLatin1(c.fileName));
        EXPECT_EQ(dialogs.fileRequests().back().kind, FileDialogKind::Save);
        EXPECT_EQ(dialogs.fileRequests().back().directory, QString::fromLatin1(c.directory));
    }
}

// The filter chosen in the dialog decides the extension: "Png (*.png)" turns "/p/map" into
// "/p/map.png". With several patterns the first one counts, so "Alle billeder" gives ".bmp".
TEST_F(FileDialogs, SavingPictures)
{
    const struct {
        const char *chosen;
        const char *filter;
        const char *fileName;
    } cases[] = {
        {"/p/map", "Png (*.png)", "/p/map.png"},
        {"/p/map", "Alle billeder (*.bmp *.gif *.jpg *.png *.tif *.svg)", "/p/map.bmp"},
        {"/p/map", "Bitmap (*.bmp)", "/p/map.bmp"},
        {"/p/map", "Gif (*.gif)", "/p/map.gif"},
        {"/p/map", "Jpeg (*.jpg)", "/p/map.jpg"},
        {"/p/map", "Tif (*.tif)", "/p/map.tif"},
        {"/p/map", "Svg (*.svg)", "/p/map.svg"},
        {"/p/map", "Alle filer (*)", "/p/map"},        // no name is derived for that filter
        {"/p/map.gif", "Png (*.png)", "/p/map.gif"},  // typed with an extension: as typed
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + " " + c.filter);
        answer({QString::fromLatin1(c.chosen)}, QString::fromLatin1(c.filter));
        QString fileName;
        bool ok = false;
        // Filter 5 is Png, after the collective entry, Bitmap, Gif and Jpeg. It is what each
        // dialog preselects, whichever filter the answer then returns.
        file_win(fileName, "", "Gem Billede", 14, 0, 0, ok, 1, 5);
        EXPECT_TRUE(ok);
        EXPECT_EQ(fileName, QString::fromLatin1(c.fileName));
        EXPECT_EQ(dialogs.fileRequests().back().selectedFilter, "Png (*.png)");
        EXPECT_EQ(dialogs.fileRequests().back().directory, "/proj/e13/");
    }
}

// The index -1 replaces the usual list of kind 14 with one filter made from the extension of the
// initial name. "photo.png" gives "Billede (*.png)", and "out" is therefore completed to
// "out.png".
TEST_F(FileDialogs, SaveFilterFromTheInitialExtension)
{
    answer({"/a/b/out"});
    QString fileName;
    bool ok = false;
    file_win(fileName, "/a/b/photo.png", "Gem Skala-billede", 14, 0, 0, ok, 1, -1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fileName, "/a/b/out.png");
    EXPECT_EQ(request().filter, "Billede (*.png)");
    EXPECT_EQ(request().selectedFilter, "Billede (*.png)");
    EXPECT_EQ(request().directory, "/a/b/photo.png");
}

TEST_F(FileDialogs, MultiSelect)
{
    fileExts[9] = "shp";
    // An old entry shows that the list is replaced by the new choice and not added to.
    fileWinFiles = {"stale"};
    answer({"/g/a.shp", "/g/b.gml", "/g/c.dxf"});
    QString fileName;
    bool ok = false;
    file_win(fileName, "", "Åbn GIS/CAD-fil(er)", 10, 2, 1, ok, 0, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(request().kind, FileDialogKind::OpenMany);
    EXPECT_EQ(request().directory, "/proj/e9/");
    EXPECT_EQ(request().selectedFilter, "GIS/CAD filer (*.shp *.gpkg *.tab *.gml *.json *.dxf *.dgn *.gpx *.csv)");
    // With several files, fileName holds the first of them and fileWinFiles the whole choice in
    // order.
    EXPECT_EQ(fileName, "/g/a.shp");
    EXPECT_EQ(fileWinFiles, QStringList({"/g/a.shp", "/g/b.gml", "/g/c.dxf"}));
}

// Open and save, single and multiple choice are all cancelled in turn. ok starts as true, so
// file_win has to set it to false itself, while the name and the list from before must survive.
TEST_F(FileDialogs, CancelLeavesEverything)
{
    fileExts[7] = "pkt";
    fileWinFiles = {"/kept.pkt"};
    for (int save : {0, 1}) {
        for (int multi : {0, 1}) {
            SCOPED_TRACE(save * 10 + multi);
            cancel();
            QString fileName = "unchanged";
            bool ok = true;
            file_win(fileName, "x.pkt", "Indlæs", 8, 2, multi, ok, save, 1);
            EXPECT_FALSE(ok);
            EXPECT_EQ(fileName, "unchanged");
            EXPECT_EQ(fileWinFiles, QStringList({"/kept.pkt"}));
        }
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(FileDialogs, AskedBeforeReplacingAFileWithTheAddedExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The extension is in upper case while the default is added in lower case. Finding this file
    // for "data" therefore takes a search that ignores case, and the name comes back as it is on
    // disk.
    const QString existing = dir.filePath("data.PKT");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    fileExts[7] = "pkt";

    // "Nej": the dialog opens again on that name; the second choice is taken.
    answer({dir.filePath("data")});
    // The order of the script follows the order of events: first the choice, then the question
    // about the completed name, then the second dialog.
    dialogs.answerMessage(QMessageBox::No);
    answer({dir.filePath("other.pkt")});
    QString fileName;
    bool ok = false;
    file_win(fileName, "", "Gem data", 8, 2, 0, ok, 1, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fileName, dir.filePath("other.pkt"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(existing));
    ASSERT_EQ(dialogs.fileRequests().size(), 2u);
    // After a no, the dialog starts at the completed name and not at "data" as it was typed.
    EXPECT_EQ(request(1).directory, existing);

    // "Ja": replaced.
    answer({dir.filePath("data")});
    dialogs.answerMessage(QMessageBox::Yes);
    file_win(fileName, "", "Gem data", 8, 2, 0, ok, 1, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fileName, existing);

    // Without option 2 there is no question.
    answer({dir.filePath("data")});
    file_win(fileName, "", "Gem data", 8, 0, 0, ok, 1, 1);
    EXPECT_EQ(fileName, existing);
    // The count covers the whole test: one question answered no, one answered yes, and none from
    // the last call.
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_TRUE(dialogs.allAnswered());
}

// Each chosen name is completed only if that leads to an existing file: "data" becomes "data.PKT",
// with the case found on disk, while "none" has no such file and stays as chosen.
TEST_F(FileDialogs, OpenTakesTheDefaultExtensionOfAnExistingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The file object closes at the end of this block, so an empty file is in place before the
        // dialog runs.
        QFile file(dir.filePath("data.PKT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    fileExts[7] = "pkt";
    answer({dir.filePath("data"), dir.filePath("none")});
    QString fileName;
    bool ok = false;
    file_win(fileName, "", "Indlæs", 8, 2, 1, ok, 0, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fileName, dir.filePath("data.PKT"));
    EXPECT_EQ(fileWinFiles, QStringList({dir.filePath("data.PKT"), dir.filePath("none")}));
}

}  // namespace
