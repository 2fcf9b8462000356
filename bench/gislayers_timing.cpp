// The GIS import of many point layers, against `ogr2ogr -f GPKG` copying
// the same layers, in the same run: from a GeoPackage, and from a PostGIS
// database. The layers are made without any of our code:
// bench/independent_gis_layers.py writes a CSV per layer, ogr2ogr turns
// the folder into the GeoPackage and copies that into a schema of its own
// in the test database (tools/with-test-servers.sh gives its PG_*
// variables; the bench fails without them).
//
// Every run is a process of its own; the first round's figures (a fresh
// process, the file first read after it was written) and the median of the
// rounds are printed, ratio = ours / peer:
//   empty        the import (the background task's work, importLayers)
//                into an empty document
//   1M document  the same into a document of a million points that
//                bench/independent_points.py writes as a point file
//                (loaded before the clock starts): the import's time should
//                not grow with the document
//   dialog       what the user waits for in the import dialog of Tyxmain
//                (on a copy of the sample project), through its own
//                routines: the listing ("Vælg fil" with the file dialog
//                answered, or "Åbn database" with the connection filled
//                in, every layer chosen in "Vælg lag/tema"), its "&Start"
//                to the end of the import, and the two together
//   ogr2ogr      `ogr2ogr -f GPKG` of the GeoPackage, and of the database's
//                schema of the layers, the whole process
// Each import is checked: every point of every layer imported, each layer
// in a group of its own, the groups following the highest in use; the
// dialog's too: a row per layer, each showing its feature count, and every
// point imported.
// bench/packages.txt lists the Debian packages of the peer.
//
// Run: tools/with-test-servers.sh build/bin/gislayers_timing [layers]
//      [points-per-layer] [rounds]  (default 479, 1000, 3)

#include "bench/benchcodetable.h"
#include "bench/benchprocess.h"
#include "bench/benchproject.h"
#include "bench/benchtiming.h"
#include "bench/offscreen.h"
#include "bench/scriptedanswers.h"
#include "commands/commandcontext.h"
#include "commands/exchange/giscommands.h"
#include "core/codetable.h"
#include "core/confirmwindows.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/regcombobox.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "gisio/dbconnectdialog.h"
#include "gisio/gisimportdialog.h"
#include "gisio/gisimporttask.h"
#include "gisio/layerchoicedialog.h"
#include "gisio/ogrreader.h"
#include "mainwindow/tyxmainform.h"
#include "params/tyxpar.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

void setUpDocument()
{
    kodeSystem = 3;
    axisOrder = QStringLiteral("NE");
    saveViewExtents = true;
    bench::makeCodeTable();
}

// Child: loads the point file when one is named, then imports every layer
// of the GeoPackage, one row and code each; prints the import's
// milliseconds, the points it added, the groups they are in and whether
// those groups follow the highest in use before, one a layer.
int importChild(const QString &gpkg, const QString &pkt)
{
    setUpDocument();
    if (!pkt.isEmpty()) {
        loadFileName = pkt;
        get_data(false, true);
        if (numPkt <= 0)
            return 1;
    }
    int highestBefore = 0;
    maxGroup(highestBefore);
    const int pointsBefore = numPkt;
    const punkttype *lastBefore = pktLast;
    QStringList layers;
    if (!getShapeLayers(gpkg, layers) || layers.isEmpty())
        return 1;
    ImportParameters parameters;
    for (int i = 0; i < layers.size(); ++i) {
        QStringList row(importColumns, QString());
        row[icCode] = QString::number(5001 + i);
        row[icSource] = gpkg;
        row[icDriver] = QStringLiteral("GPKG");
        row[icLayer] = layers[i];
        row[icOprOn] = row[icZOn] = row[icFilterOn] = QStringLiteral("0");
        parameters.rows << row;
    }
    QElapsedTimer timer;
    timer.start();
    const QString refused = importLayers(parameters, [](const QString &) {});
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refused));
        return 1;
    }
    std::set<int> groups;
    for (const punkttype *p = lastBefore ? lastBefore->next : pktFirst; p; p = p->next)
        groups.insert(p->grp);
    const bool following = !groups.empty() && *groups.begin() == highestBefore + 1 &&
                           *groups.rbegin() == highestBefore + int(groups.size());
    std::printf("%.1f %d %d %d\n", ms, numPkt - pointsBefore, int(groups.size()), following ? 1 : 0);
    return 0;
}

// The schema of the test database that holds the layers.
const QString benchSchema = QStringLiteral("gislag");

// Answers the dialogs of the import dialog as the user would: the file
// dialog with the GeoPackage, the connection dialog with the test server,
// "Vælg lag/tema" with every layer (of the schema), the closing window.
// Anything else is a failure, told on standard error.
class DialogAnswers : public bench::ScriptedAnswers {
public:
    using ScriptedAnswers::ScriptedAnswers;

    int modal(QDialog &dialog) override
    {
        if (auto *choice = qobject_cast<TselLayerF *>(&dialog)) {
            for (int i = 0; i < choice->CheckListBox1->count(); ++i) {
                QListWidgetItem *item = choice->CheckListBox1->item(i);
                if (!file().isEmpty() || item->text().startsWith(benchSchema + QLatin1Char('.')))
                    item->setCheckState(Qt::Checked);
            }
            return QDialog::Accepted;
        }
        if (auto *connect = qobject_cast<TdbConnectF *>(&dialog)) {
            connect->DatabaseBox->setCurrentText(qEnvironmentVariable("PG_DB"));
            connect->HostBox->setCurrentText(qEnvironmentVariable("PG_HOST"));
            connect->PortEdit->setText(qEnvironmentVariable("PG_PORT"));
            connect->UserBox->setCurrentText(qEnvironmentVariable("PG_USER"));
            connect->PasswordEdit->setText(qEnvironmentVariable("PG_PASSWORD"));
            connect->accept();
            return connect->result();
        }
        if (qobject_cast<TinfoFrm *>(&dialog))
            return QDialog::Accepted;
        return ScriptedAnswers::modal(dialog);
    }
};

// Child: Tyxmain on the project (the sample's copy), its import dialog
// listing the GeoPackage ("Vælg fil") or the database ("Åbn database"
// for an empty name), then "&Start"; prints the listing's and the Start's
// milliseconds, the rows listed, the rows that show `points` features and
// the points imported.
int dialogChild(int argc, char **argv)
{
    platform::QelApplication app(argc, argv);
    const QString project = QString::fromLocal8Bit(argv[2]);
    const QString file = QString::fromLocal8Bit(argv[3]);
    const int points = std::atoi(argv[4]);
    QDir::setCurrent(project);  // the sample names its tables by bare file names
    const std::unique_ptr<TTyxMainForm> form = bench::startTyxmainOn(project);
    if (!form)
        return 1;
    DialogAnswers answers(file);
    platform::setDialogHandler(&answers);
    openGisImport(form->commandContext());
    Tqel3shpF *dialog = gisImportDialog();
    if (!dialog)
        return 1;
    const int pointsBefore = numPkt;
    const double listing = bench::timedMs([&] {
        if (file.isEmpty())
            dialog->OpenDbClick();
        else
            dialog->OpenCadGISFileClick();
    });
    int counted = 0;
    for (int r = 0; r < dialog->dataRows(); ++r)
        counted += dialog->cell(r, icCount) == QString::number(points) ? 1 : 0;
    bool ended = false;
    const double start = bench::timedMs([&] {
        dialog->Button1Click();
        ended = dialog->waitForImport(30 * 60 * 1000);
    });
    platform::setDialogHandler(nullptr);
    if (!ended || answers.failed)
        return 1;
    std::printf("%.1f %.1f %d %d %d\n", listing, start, dialog->dataRows(), counted, numPkt - pointsBefore);
    return 0;
}

struct Runs {
    std::vector<double> ms;
    void add(double value) { ms.push_back(value); }
    double first() const { return ms.empty() ? -1.0 : ms.front(); }
    double median() const { return bench::median(ms); }
};

// One import in a process of its own, checked; its milliseconds, or -1.
double importRun(const QString &self, const QString &gpkg, const QString &pkt, int layers, int points)
{
    QStringList arguments{QStringLiteral("--import"), gpkg};
    if (!pkt.isEmpty())
        arguments << pkt;
    const bench::ProcessRun run = bench::runProcess(self, arguments);
    const QList<QByteArray> figures = run.output.trimmed().split(' ');
    if (!run.ok || figures.size() != 4 || figures[1].toInt() != layers * points || figures[2].toInt() != layers ||
        figures[3] != "1") {
        std::fprintf(stderr, "import%s: %s (expected %d points in %d groups after the highest)\n",
                     pkt.isEmpty() ? "" : " into the document", run.output.trimmed().constData(), layers * points,
                     layers);
        return -1.0;
    }
    return figures[0].toDouble();
}

// The listing and the Start through the dialog, in a process of its own
// on a fresh copy of the sample project, checked; false on failure.
bool dialogRun(const QString &self, const QString &work, const QString &file, int layers, int points,
               Runs &listing, Runs &start)
{
    static int copies = 0;
    const QString project = QDir(work).filePath(QStringLiteral("sample%1").arg(++copies));
    if (!bench::copyFolder(QStringLiteral(QEL_SAMPLE_DIR), project))
        return false;
    const bench::ProcessRun run =
        bench::runProcess(self, {QStringLiteral("--dialog"), project, file, QString::number(points)});
    const QList<QByteArray> figures = run.output.trimmed().split(' ');
    if (!run.ok || figures.size() != 5 || figures[2].toInt() != layers || figures[3].toInt() != layers ||
        figures[4].toInt() != layers * points) {
        std::fprintf(stderr, "dialog, %s: %s (expected %d rows of %d features, %d points)\n",
                     file.isEmpty() ? "PostGIS" : "GeoPackage", run.output.trimmed().constData(), layers, points,
                     layers * points);
        return false;
    }
    listing.add(figures[0].toDouble());
    start.add(figures[1].toDouble());
    return true;
}

// The test database's connection text for GDAL's programs, the password
// coming from PGPASSWORD.
QString peerConnection(const QString &extra = QString())
{
    QString text = QStringLiteral("PG:dbname='%1' host='%2' port='%3' user='%4'")
                       .arg(qEnvironmentVariable("PG_DB"), qEnvironmentVariable("PG_HOST"),
                            qEnvironmentVariable("PG_PORT"), qEnvironmentVariable("PG_USER"));
    return extra.isEmpty() ? text : text + QLatin1Char(' ') + extra;
}

// The GeoPackage's layers copied by ogr2ogr into the schema of the test
// database (made anew).
bool layersIntoDatabase(const QString &gpkg)
{
    for (const QString &sql : {QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(benchSchema),
                               QStringLiteral("CREATE SCHEMA %1").arg(benchSchema)}) {
        if (!bench::runProcess(QStringLiteral("ogrinfo"), {peerConnection(), QStringLiteral("-sql"), sql}).ok)
            return false;
    }
    return bench::runProcess(QStringLiteral("ogr2ogr"),
                             {QStringLiteral("-f"), QStringLiteral("PostgreSQL"), peerConnection(), gpkg,
                              QStringLiteral("-lco"), QStringLiteral("SCHEMA=") + benchSchema})
        .ok;
}

void row(const char *what, double ours, double peer)
{
    std::printf("%-36s %10.0f ms %10.0f ms %6.2f\n", what, ours, peer, ours / peer);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 5 && std::strcmp(argv[1], "--dialog") == 0)
        return dialogChild(argc, argv);
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--import") == 0)
        return importChild(QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    const int layers = argc > 1 ? std::atoi(argv[1]) : 479;
    const int points = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    if (layers <= 0 || layers > maxKodeRows - bench::numCodes || points <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [layers (at most %d)] [points-per-layer] [rounds]\n", argv[0],
                     maxKodeRows - bench::numCodes);
        return 2;
    }
    for (const char *name : {"PG_HOST", "PG_PORT", "PG_DB", "PG_USER", "PG_PASSWORD"}) {
        if (!qEnvironmentVariableIsSet(name)) {
            std::fprintf(stderr, "%s is not set: run the bench under tools/with-test-servers.sh\n", name);
            return 1;
        }
    }
    // GDAL's programs take the password from libpq's variable; the dialog
    // takes it in its connection window. Tyxmain keeps its settings in a
    // home of its own.
    qputenv("PGPASSWORD", qgetenv("PG_PASSWORD"));
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder;
    qputenv("HOME", folder.filePath(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("home/.config")).toLocal8Bit());
    bench::offscreenUnlessNamed();
    QDir().mkpath(folder.filePath(QStringLiteral("home/.config")));
    const QString csvFolder = folder.filePath(QStringLiteral("lag"));
    const QString gpkg = folder.filePath(QStringLiteral("lag.gpkg"));
    const bench::ProcessRun made = bench::runProcess(
        QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_gis_layers.py"),
                                             QString::number(layers), QString::number(points), csvFolder});
    const bench::ProcessRun converted = bench::runProcess(
        QStringLiteral("ogr2ogr"),
        {QStringLiteral("-f"), QStringLiteral("GPKG"), gpkg, csvFolder, QStringLiteral("-a_srs"),
         QStringLiteral("EPSG:25832"), QStringLiteral("-oo"), QStringLiteral("X_POSSIBLE_NAMES=x"),
         QStringLiteral("-oo"), QStringLiteral("Y_POSSIBLE_NAMES=y"), QStringLiteral("-oo"),
         QStringLiteral("Z_POSSIBLE_NAMES=z"), QStringLiteral("-oo"), QStringLiteral("KEEP_GEOM_COLUMNS=NO")});
    QDir(csvFolder).removeRecursively();
    const QString pkt = folder.filePath(QStringLiteral("dokument.pkt"));
    const bench::ProcessRun document = bench::runProcess(
        QStringLiteral("/usr/bin/python3"), {QStringLiteral(QEL_BENCH_DIR "/independent_points.py"),
                                             QStringLiteral("1000000"), pkt, folder.filePath(QStringLiteral("dokument.csv"))});
    if (!made.ok || !converted.ok || !document.ok) {
        std::fprintf(stderr, "bench/independent_gis_layers.py, ogr2ogr or bench/independent_points.py failed\n");
        return 1;
    }
    if (!layersIntoDatabase(gpkg)) {
        std::fprintf(stderr, "ogr2ogr could not copy the layers into the test database\n");
        return 1;
    }
    std::printf("%d point layers of %d points (GeoPackage %.1f MiB, and in the PostGIS schema %s); each run a "
                "process of its own, ratio = ours / ogr2ogr\n",
                layers, points, double(QFileInfo(gpkg).size()) / (1 << 20), qPrintable(benchSchema));
    Runs empty, loaded, peer;
    Runs fileListing, fileStart, databaseListing, databaseStart, databasePeer;
    const QString copy = folder.filePath(QStringLiteral("kopi.gpkg"));
    const QString databaseCopy = folder.filePath(QStringLiteral("database.gpkg"));
    for (int round = 0; round < rounds; ++round) {
        if (!dialogRun(self, folder.path(), gpkg, layers, points, fileListing, fileStart))
            return 1;
        QFile::remove(copy);
        const bench::ProcessRun ogr =
            bench::runProcess(QStringLiteral("ogr2ogr"), {QStringLiteral("-f"), QStringLiteral("GPKG"), copy, gpkg});
        const double intoEmpty = importRun(self, gpkg, QString(), layers, points);
        const double intoLoaded = importRun(self, gpkg, pkt, layers, points);
        if (intoEmpty < 0 || intoLoaded < 0 || !ogr.ok)
            return 1;
        empty.add(intoEmpty);
        loaded.add(intoLoaded);
        peer.add(ogr.ms);
        if (!dialogRun(self, folder.path(), QString(), layers, points, databaseListing, databaseStart))
            return 1;
        QFile::remove(databaseCopy);
        const bench::ProcessRun fromDatabase = bench::runProcess(
            QStringLiteral("ogr2ogr"), {QStringLiteral("-f"), QStringLiteral("GPKG"), databaseCopy,
                                        peerConnection(QStringLiteral("schemas=") + benchSchema)});
        if (!fromDatabase.ok)
            return 1;
        databasePeer.add(fromDatabase.ms);
    }
    std::printf("%-36s %13s %13s %6s\n", "GeoPackage", "ours", "ogr2ogr GPKG", "ratio");
    row("first run, empty document", empty.first(), peer.first());
    row("first run, 1M document", loaded.first(), peer.first());
    row("median, empty document", empty.median(), peer.median());
    row("median, 1M document", loaded.median(), peer.median());
    const auto dialogRows = [](const Runs &listing, const Runs &start, const Runs &peerRuns) {
        row("first run, dialog: listing", listing.first(), peerRuns.first());
        row("first run, dialog: Start", start.first(), peerRuns.first());
        row("first run, dialog: listing + Start", listing.first() + start.first(), peerRuns.first());
        row("median, dialog: listing", listing.median(), peerRuns.median());
        row("median, dialog: Start", start.median(), peerRuns.median());
        std::vector<double> sums;
        for (std::size_t i = 0; i < listing.ms.size(); ++i)
            sums.push_back(listing.ms[i] + start.ms[i]);
        row("median, dialog: listing + Start", bench::median(sums), peerRuns.median());
    };
    dialogRows(fileListing, fileStart, peer);
    std::printf("%-36s %13s %13s %6s\n", "PostGIS", "ours", "ogr2ogr GPKG", "ratio");
    dialogRows(databaseListing, databaseStart, databasePeer);
    return 0;
}
