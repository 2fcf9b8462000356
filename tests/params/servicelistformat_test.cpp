// The lines of the web-service list files as written, and hand-made lines as
// read: terminators, blanks that keep empty fields, conversions, defaults and
// the errors of the reader.

#include "servicelistfixture.h"

#include "support/scripteddialogs.h"

namespace servicetest {
namespace {

// Adds writtenLine(), which gives a list file as text without its last CR LF; a second line would
// still be in the text and make a comparison fail.
class ServiceListFormat : public ServiceListTest {
protected:
    QString writtenLine(const char *name)
    {
        const QString text = platform::decodeWindows1252(fileBytes(path(QString::fromLatin1(name))));
        // EXPECT and not ASSERT, since ASSERT can only be used in a function without a result.
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        return text.chopped(2);
    }
};

TEST_F(ServiceListFormat, LinesAreWrittenWithTheirTerminatorsAndWithoutSecrets)
{
    WMS_Type wms;
    // The blanks around the name are not kept: the line checked below starts with "Ørsted kort;".
    wms.Navn = QStringLiteral(" Ørsted kort ");
    wms.URL = QStringLiteral("https://kort.example/wms?map=a");
    wms.RefSys = QStringLiteral("EPSG:25832");
    wms.Layers = QStringLiteral("topo,vej");
    wms.Wmtver = QStringLiteral("VERSION=1.3.0");
    wms.maxWidth = QStringLiteral("2048");
    wms.Transparent = true;
    wms.imageType = QStringLiteral("image/png");
    wms.maxScale = QStringLiteral("50000");
    wms.loginString = QStringLiteral("bruger");
    wms.passwordString = QStringLiteral("kode");
    wms.useTiles = true;
    wms.minx = 440000.125;
    // maxx is not set, so its place in the line shows how 0 is written: 0.000.
    wms.miny = -1.5;
    wms.maxy = 6400000.75;
    wms.queryable = true;
    wms.infoFormat = 2;
    wmsServices[0] = wms;
    wmsHigh = 0;

    WFS_Type wfs;
    wfs.Navn = QStringLiteral("Bygninger");
    wfs.URL = QStringLiteral("https://wfs.example/ows");
    wfs.RefSys = QStringLiteral("EPSG:25832");
    wfs.Layers = QStringLiteral("bygning");
    wfs.Wmtver = QStringLiteral("VERSION=2.0.0");
    wfs.Aktiv = true;
    // Set to "0" and so written as 0, while the unset maxScale is written as a blank.
    wfs.minScale = QStringLiteral("0");
    wfs.GeomFields = QStringLiteral("geometri");
    wfs.simpleFilter = true;
    wfs.FnameToCode = true;
    wfs.loginString = QStringLiteral("bruger");
    wfs.passwordString = QStringLiteral("kode");
    wfsServices[0] = wfs;
    wfsHigh = 0;

    WCS_Type wcs;
    wcs.Navn = QStringLiteral("DHM");
    wcs.URL = QStringLiteral("https://dhm.example/wcs");
    wcs.Layers = QStringLiteral("dhm_terraen");
    wcs.maxWidth = QStringLiteral("4000");
    wcs.maxHeight = QStringLiteral("4000");
    wcs.Aktiv = true;
    wcs.imageType = QStringLiteral("GTiff");
    wcs.passwordString = QStringLiteral("kode");
    wcs.minx = 1.25;
    wcs.miny = 2;
    wcs.maxx = 3;
    wcs.maxy = 4.5;
    wcsServices[0] = wcs;
    wcsHigh = 0;

    bool ok = false;
    write_wms_list(path(QStringLiteral("tyxwms.par")), ok);
    ASSERT_TRUE(ok);
    write_wfs_list(path(QStringLiteral("tyxwfs.par")), ok);
    ASSERT_TRUE(ok);
    write_wcs_list(path(QStringLiteral("tyxwcs.par")), ok);
    ASSERT_TRUE(ok);

    // Each empty text field is written as one blank, because two semicolons in a row would read as
    // one and shift the rest; login and password, fields 14 and 15, look the same as empty ones.
    EXPECT_EQ(writtenLine("tyxwms.par"),
              "Ørsted kort; https://kort.example/wms?map=a; EPSG:25832; ; topo,vej; VERSION=1.3.0; 2048; ; 1; 0; "
              "image/png; ; 50000; ; ; 1;440000.125;-1.500;0.000;6400000.750;0;1;2; ; ; ");
    EXPECT_EQ(writtenLine("tyxwfs.par"),
              "Bygninger; https://wfs.example/ows; EPSG:25832; ; bygning; VERSION=2.0.0; 1; 0; ; ;geometri;"
              "1;0;1;0; ; ; ; ; ;0");
    // The reals come in the order minx, miny, maxx, maxy: 1.25, 2, 3 and 4.5 are written with
    // three decimals.
    EXPECT_EQ(writtenLine("tyxwcs.par"),
              "DHM; https://dhm.example/wcs; ; ; dhm_terraen; ; 4000; 4000; 1; GTiff; ; ; ; ; ; "
              "1.250;2.000;3.000;4.500;");
    // The file is Windows-1252.
    EXPECT_TRUE(fileBytes(path(QStringLiteral("tyxwms.par"))).startsWith("\xD8rsted kort; "));
}

TEST_F(ServiceListFormat, TheBoundingBoxKeepsTheDecimalsOfTheCoordinateSystem)
{
    // Rounded to 12.346 with the three decimals of DKTM1 and to 12.34568 with the five of GEO; the
    // zeros after it are miny.
    wcsServices[0].minx = 12.3456789;
    wcsHigh = 0;
    const struct {
        const char *system;
        const char *written;
    } cases[] = {{"DKTM1", "; 12.346;0.000;"}, {"GEO", "; 12.34568;0.00000;"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.system);
        // The order counts: the defaults first, then the system in entry 2 over them, then
        // paramsToGlobals() to make the globals follow; the writer is called only after that.
        paramDefaults();
        zupoPar[2].value = QString::fromLatin1(c.system);
        paramsToGlobals();
        bool ok = false;
        write_wcs_list(path(QStringLiteral("tyxwcs.par")), ok);
        ASSERT_TRUE(ok);
        EXPECT_TRUE(fileBytes(path(QStringLiteral("tyxwcs.par"))).contains(c.written));
    }
}

// The WCS line has a flag (Aktiv) and four reals at its end; it shows how
// every flag and real of the three lists reads.
TEST_F(ServiceListFormat, FlagsAndRealsReadAsTheFileHasThem)
{
    // The flag and the real of a row are independent and only share a read. Of the flags tried, 1,
    // J and JA count as true, after trimming and with case respected. A real is taken from the
    // start of the text as far as it is a number, so 12.5abc gives 12.5, and text with none, such
    // as abc or a lone minus, gives 0 without an error.
    const struct {
        const char *flag;
        bool aktiv;
        const char *real;
        double minx;
    } cases[] = {
        {"1", true, "12.5", 12.5},          {"J", true, "12.5abc", 12.5},   {"JA", true, " -3.25", -3.25},
        {" 1 ", true, "+7", 7.0},           {"0", false, "abc", 0.0},       {"N", false, "-", 0.0},
        {"", false, "------------", 0.0},   {"ja", false, "1e3", 1000.0},   {"NEJ", false, ".5", 0.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " / " + c.real);
        writeLines(path(QStringLiteral("tyxwcs.par")),
                   {QStringLiteral("DHM; u; ; ; l; ; 1; 1; %1; tif; 1; 2; 0.4; ; ; %2;2;3;4;")
                        .arg(QString::fromLatin1(c.flag), QString::fromLatin1(c.real))});
        bool ok = false;
        read_wcs_list(path(QStringLiteral("tyxwcs.par")), ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(wcsServices[0].Aktiv, c.aktiv);
        EXPECT_DOUBLE_EQ(wcsServices[0].minx, c.minx);
        // The last real shows that an odd flag or real has not shifted the fields after it.
        EXPECT_DOUBLE_EQ(wcsServices[0].maxy, 4.0);
    }
}

TEST_F(ServiceListFormat, EmptyScalesAndCellSizesReadAsTheirDefaultsOnEveryLine)
{
    // One blank and three blanks both count as empty; fields 11 to 13 are the two scales and the
    // cell size.
    writeLines(path(QStringLiteral("tyxwcs.par")),
               {QStringLiteral("A; u; ; ; l; ; 1; 1; 1; tif; ; ; ; ; ; 0;0;0;0;"),
                QStringLiteral("B; u; ; ; l; ; 1; 1; 1; tif;   ;   ;   ; ; ; 0;0;0;0;")});
    // The last line of the file ends right after its minimum scale.
    writeLines(path(QStringLiteral("tyxwfs.par")),
               {QStringLiteral("A; u; r; s; l; v; 1; ;"), QStringLiteral("B; u; r; s; l; v; 1; ")});
    bool ok = false;
    read_wcs_list(path(QStringLiteral("tyxwcs.par")), ok);
    ASSERT_TRUE(ok);
    read_wfs_list(path(QStringLiteral("tyxwfs.par")), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(wcsHigh, 1);
    ASSERT_EQ(wfsHigh, 1);
    for (int i = 0; i <= 1; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wcsServices[i].minScale, "0");
        EXPECT_EQ(wcsServices[i].maxScale, "0");
        EXPECT_EQ(wcsServices[i].CellSize, "0.40");
        EXPECT_EQ(wfsServices[i].minScale, "0");
        // A has no text after its minimum scale and B not even the semicolon, yet the default
        // still applies to the field that is missing.
        EXPECT_EQ(wfsServices[i].maxScale, "0");
        EXPECT_EQ(wfsServices[i].kode, "");
    }
}

// Two semicolons in a row hide a field: the field after them takes its place.
TEST_F(ServiceListFormat, AHandMadeGapShiftsTheLaterFields)
{
    // The pair of semicolons stands where maxFeatures should be, so geom lands there and each
    // later value moves one field forward: GeomFields gets 1, simpleFilter 0, d3 1 and FnameToCode
    // 0.
    writeLines(path(QStringLiteral("tyxwfs.par")),
               {QStringLiteral("W; u; r; s; l; v; 1; 5; 9;;geom;1;0;1;0;K;login;")});
    bool ok = false;
    read_wfs_list(path(QStringLiteral("tyxwfs.par")), ok);
    ASSERT_TRUE(ok);
    const WFS_Type &w = wfsServices[0];
    EXPECT_EQ(w.maxScale, "9");
    EXPECT_EQ(w.maxFeatures, "geom");
    EXPECT_EQ(w.GeomFields, "1");
    EXPECT_FALSE(w.simpleFilter);
    EXPECT_TRUE(w.d3);
    EXPECT_FALSE(w.FnameToCode);
    // Gets K, which does not count as true.
    EXPECT_FALSE(w.sepLayers);
    EXPECT_EQ(w.kode, "login");
    EXPECT_EQ(w.loginString, "");
}

TEST_F(ServiceListFormat, ATrailingBlankLineAddsAnEmptyFeatureOrCoverageService)
{
    const QString wcsLine = QStringLiteral("DHM; u; ; ; l; ; 1; 1; 1; tif; 1; 2; 0.4; ; ; 0;0;0;0;");
    const QString wfsLine = QStringLiteral("W; u; r; s; l; v; 1; 5; 9;100;geom;1;0;1;0;K; ;");
    // The empty QString becomes a line with only CR LF, which these two readers take as one more
    // service, unlike the WMS reader in the next test.
    writeLines(path(QStringLiteral("tyxwcs.par")), {wcsLine, QString()});
    writeLines(path(QStringLiteral("tyxwfs.par")), {wfsLine, QString()});
    bool ok = false;
    read_wcs_list(path(QStringLiteral("tyxwcs.par")), ok);
    ASSERT_TRUE(ok);
    read_wfs_list(path(QStringLiteral("tyxwfs.par")), ok);
    ASSERT_TRUE(ok);

    WCS_Type emptyWcs;
    // The record read from a blank line is not quite a new one, since the defaults for empty
    // scales and cell size are put in.
    emptyWcs.minScale = emptyWcs.maxScale = QStringLiteral("0");
    emptyWcs.CellSize = QStringLiteral("0.40");
    WFS_Type emptyWfs;
    emptyWfs.minScale = emptyWfs.maxScale = QStringLiteral("0");
    ASSERT_EQ(wcsHigh, 1);
    ASSERT_EQ(wfsHigh, 1);
    EXPECT_TRUE(wcsServices[1] == emptyWcs);
    EXPECT_TRUE(wfsServices[1] == emptyWfs);
    EXPECT_EQ(wcsServices[0].Navn, "DHM");
    EXPECT_EQ(wfsServices[0].kode, "K");
}

// infoFormat must be an integer: a line without one (a blank line among
// them, or a line that ends early, as one written by hand easily does) stops
// the reading with a message that names the line, the service, the field
// and what is wrong in words, and the list stays as it was.
TEST_F(ServiceListFormat, AWmsLineWithoutAnIntegerInfoFormatIsAnErrorThatChangesNothing)
{
    // infoFormat is field 23; the first two lines differ in it, 2 against x, and in the name.
    const QString good = QStringLiteral("A; u; r; s; l; v; 0; 0; 1; 1; image/png; 0; 0; ; ; 0;0;0;0;0;0;0;2;st; ");
    const QString bad = QStringLiteral("B; u; r; s; l; v; 0; 0; 1; 1; image/png; 0; 0; ; ; 0;0;0;0;0;0;0;x;st; ");
    const QString shortLine = QStringLiteral("Kort; http://h/wms; EPSG:25832; ; lag; VERSION=1.1.1; 0; 0; 0; 1; image/png");
    const struct {
        const char *name;
        QStringList lines;
        QString where;  // the line and what is wrong
        // Counted from 1 and pointing at the semicolon that ends the field. For ;x; the index of
        // the first semicolon counts from 0, so +1 is that semicolon, +2 the x and +3 the end; 2.0
        // is two characters longer, hence +5. A line that ends early is reported at its length +
        // 1, and a blank line at 1 by the same rule.
        int position;
    } cases[] = {
        {"not a number", {good, bad},
         QStringLiteral("Linje 2 (tjenesten \"B\"): feltet infoFormat (felt 23 af 25) skal være et helt tal, men er \"x\"."),
         int(bad.indexOf(QStringLiteral(";x;"))) + 3},
        {"decimals", {QString(good).replace(QStringLiteral(";2;"), QStringLiteral(";2.0;"))},
         QStringLiteral("Linje 1 (tjenesten \"A\"): feltet infoFormat (felt 23 af 25) skal være et helt tal, men er \"2.0\"."),
         int(good.indexOf(QStringLiteral(";2;"))) + 5},
        {"line that ends early", {good, shortLine},
         QStringLiteral("Linje 2 (tjenesten \"Kort\"): feltet infoFormat (felt 23 af 25) mangler: linjen har for få "
                        "felter adskilt af \";\"."),
         int(shortLine.size()) + 1},
        {"blank line at the end", {good, good, QString()},
         QStringLiteral("Linje 3: linjen er tom. En tom linje må kun stå først i filen, for en tom liste."), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetServiceLists();
        // A record that differs from all lines in the file, so the checks below can see whether
        // the reader touched the list.
        wmsServices[0] = WmsKind::sample(5);
        wmsHigh = 0;
        wmsSelected = 0;
        const QString file = path(QStringLiteral("tyxwms.par"));
        writeLines(file, c.lines);

        qeltest::ScriptedDialogs dialogs;
        // The answer must be ready before the read, because the message comes up during it.
        dialogs.answerMessage(QMessageBox::Ok);
        // Starts as true, so the reader itself must have set it to false.
        bool ok = true;
        read_wms_list(file, ok);
        EXPECT_FALSE(ok);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Fejl ved filen: %1\n%2 (tegn %3 i linjen)")
                                                  .arg(file, c.where)
                                                  .arg(c.position));
        EXPECT_EQ(wmsHigh, 0);
        EXPECT_FALSE(wmsListLoaded);
        // In the cases with a good first line, service A would be here if lines were stored as
        // they were read.
        EXPECT_TRUE(wmsServices[0] == WmsKind::sample(5));
        EXPECT_TRUE(wmsServices[1] == WMS_Type{});
    }
}

TEST_F(ServiceListFormat, StartUpTakesTheListsFromTheProjectOrTheOgcFolder)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("ogc"));
    // Ends with a separator, since the list name is put straight after it.
    const QString ogc = m_dir.filePath(QStringLiteral("ogc/"));
    const QString project = m_dir.path() + QLatin1Char('/');
    const struct {
        const char *name;
        bool inProject;
        bool inOgc;
        QString ogcDirValue;
        // WCS has a column of its own because it differs when both folders hold the file: WMS and
        // WFS then take the project's, WCS the one in ogc.
        QString wmsWfsFrom;
        QString wcsFrom;
    } cases[] = {
        {"both", true, true, ogc, project, ogc},
        {"project only", true, false, ogc, project, project},
        {"ogc only", false, true, ogc, ogc, ogc},
        {"none", false, false, ogc, project, project},
        {"no ogc folder set", false, true, QString(), project, project},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ogcDir = c.ogcDirValue;
        for (const char *name : {wmsListName, wfsListName, wcsListName}) {
            // Files of the case before may still be there; remove() just returns false when there
            // is none.
            QFile::remove(project + name);
            QFile::remove(ogc + name);
            // An empty file is enough, as only its presence decides the path.
            if (c.inProject)
                writeLines(project + name, {});
            if (c.inOgc)
                writeLines(ogc + name, {});
        }
        EXPECT_EQ(wmsListFile(), c.wmsWfsFrom + wmsListName);
        EXPECT_EQ(wfsListFile(), c.wmsWfsFrom + wfsListName);
        EXPECT_EQ(wcsListFile(), c.wcsFrom + wcsListName);
    }
}

}  // namespace
}  // namespace servicetest
