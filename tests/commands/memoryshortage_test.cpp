// A large document in a program whose memory runs short: the load, an edit
// of every point and its undo, a matrix copy of everything, "Kopier
// valgte", a click on the map that builds the search index, and a full
// redraw. Each step either does its work or says in Danish what it could not
// do and leaves the document as it was; nothing aborts, and nothing reaches
// the report of uncaught exceptions.
//
// Then a sweep: every menu command that makes or reads something for each
// record or triangle, one after the other on a document of a million
// records, each under a limit that leaves it short of what it needs. Each
// either works or refuses in Danish with the document as it was and no
// undo level more; no exception leaves a command. An export that refuses
// leaves the file it would have replaced as it was, and one that works
// leaves its file whole; an import reads all of its file or nothing.
//
// The commands run in a program of their own: this test program started
// again for the one case below that does the work, with its address space
// limited once the window is up. (A fork of the running program would take
// its threads' locks along without their threads.) The sanitizers reserve
// address space of their own and end the process where an allocation
// fails, so under them the test cannot run.

#include "measurefixture.h"

#include "calc/polygonopsgeos.h"
#include "commands/exchange/giscommands.h"
#include "core/codetable.h"
#include "core/recordlines.h"
#include "engine/longwork.h"
#include "engine/meridexbinding.h"
#include "engine/spatialindex.h"
#include "gisio/gisexportdialog.h"
#include "gisio/gisimportdialog.h"
#include "gisio/kmlexportdialog.h"
#include "params/zupopar.h"
#include "platform/application.h"
#include "platform/textfile.h"
#include "render/printarea.h"
#include "render/printerdevice.h"
#include "render/printsetupdialog.h"
#include "support/childprogram.h"
#include "support/documentfingerprint.h"
#include "support/memorylimit.h"
#include "support/platformlayer.h"
#include "support/sweepgeojson.h"
#include "support/waits.h"
#include "terrain/triangulationdialog.h"
#include "windows/bufferform.h"
#include "windows/objectdialogs.h"
#include "windows/polygonopsform.h"
#include "windows/selectionmatrixform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

// Names the point file of the large document in the environment of the
// program that runs the commands.
constexpr char shortageChildVariable[] = "QEL_MEMORY_SHORTAGE_CHILD";
constexpr char shortageChildCase[] = "MemoryShortageChild.Sequence";
// The same for the sweep and its document.
constexpr char sweepChildVariable[] = "QEL_MEMORY_SWEEP_CHILD";
constexpr char sweepChildCase[] = "MemoryShortageChild.Sweep";

// The large document: points 1000 to a row, 1 apart, every fourth of
// another code, and the lone point "P" beside them. Half of what one
// command may make (maxPointsPerCommand): at that size the limit below
// leaves the redraw short as well as the copies.
constexpr int largeRowPoints = 1000;
constexpr int largeDocumentPoints = 1'000'000;
static_assert(largeDocumentPoints < maxPointsPerCommand);
constexpr double loneX = -50, loneY = -50;

// The address space the program may take beyond what it holds with its
// window up on a small document: room for the large document, the load's
// own work and an undo level, not for a copy of the document besides them.
// Without the program's answers to a shortage of memory the sequence ends
// in an abort under it.
constexpr qint64 roomForTheDocument = qint64(600) << 20;

// A point line (the second coordinate first), height 10.
QString pointLine(const QString &nr, const char *kode, double x, double y)
{
    return putPunktLine(nr, QLatin1String(kode), y, x, 10.0, "", undefReal, undefReal, undefReal, undefInt, undefInt,
                        undefInt, undefReal);
}

// What a copy of so many points and texts says where it finds no memory.
QString noMemoryForCopies(int records)
{
    return QStringLiteral("Der er ikke hukommelse nok til de %1 nye punkter og tekster: "
                          "kopieringen er ikke udført, og dokumentet er som før.")
        .arg(records);
}

// The sweep's document, a million records: 200 000 triangles as "Dan
// trekanter" writes them (three corners of code T coded 1 and the first
// again coded 8), 1 across, 2 apart on rows of 500, on a sloping plane of
// heights 10 to 28; beside them, from y = -100 down, 50 000 lines of code L
// of four vertices each, the last 0.05 beside the first. Every command of
// the sweep finds something to do for each record: the copies copy them,
// "Dan trekanter" triangulates them all, "Højdekurver" follows the slope
// through the triangles, "Dan flader" closes the lines and the buffer goes
// round them.
constexpr int sweepTriangles = 200'000;
constexpr int sweepLines = 50'000;
constexpr int sweepRecords = 4 * sweepTriangles + 4 * sweepLines;
static_assert(sweepRecords == 1'000'000);
constexpr int sweepRowCells = 500;

// The address space each command of the sweep may take beyond what the
// program holds with the document loaded: a few hundred bytes a record,
// less than a copy of the document, a triangulation of its points, or a
// second load of it needs.
constexpr qint64 roomForACommand = qint64(200) << 20;

bool writeSweepDocument(const QString &file)
{
    platform::TextFileWriter writer(file);
    if (!writer.open())
        return false;
    int number = 0;
    const auto put = [&](const char *kode, double x, double y, double z) {
        writer.writeLine(putPunktLine(QString::number(++number), QLatin1String(kode), y, x, z, "", undefReal,
                                      undefReal, undefReal, undefInt, undefInt, undefInt, undefReal));
    };
    const auto height = [](double x, double y) { return 10.0 + 0.01 * x + 0.02 * y; };
    for (int t = 0; t < sweepTriangles; ++t) {
        const double x = 2.0 * (t % sweepRowCells), y = 2.0 * (t / sweepRowCells);
        put("T.1", x, y, height(x, y));
        put("T.1", x + 1, y, height(x + 1, y));
        put("T.1", x, y + 1, height(x, y + 1));
        put("T.8", x, y, height(x, y));
    }
    for (int l = 0; l < sweepLines; ++l) {
        const double x = 2.0 * (l % sweepRowCells), y = -100.0 - 2.0 * (l / sweepRowCells);
        put("L.1", x, y, 5.0);
        put("L.1", x + 1, y, 5.0);
        put("L.1", x + 1, y + 1, 5.0);
        put("L.9", x + 0.05, y, 5.0);
    }
    return writer.commit();
}

bool writeLargeDocument(const QString &file)
{
    platform::TextFileWriter writer(file);
    if (!writer.open())
        return false;
    for (int i = 0; i < largeDocumentPoints; ++i)
        writer.writeLine(pointLine(QString::number(i + 1), i % 4 == 3 ? "K1.9" : "K1.1", i % largeRowPoints,
                                   i / largeRowPoints));
    writer.writeLine(pointLine(QStringLiteral("P"), "K1.0", loneX, loneY));
    return writer.commit();
}

// The sources of the sweep's imports, beside its document: 250 000 lines of
// four vertices each, as KML (in degrees) and as GeoJSON (in the
// document's coordinates), so that each import makes a million records.
constexpr char sweepKmlSourceName[] = "import.kml";
constexpr char sweepGisSourceName[] = "import.geojson";
constexpr int sweepImportLines = 250'000;

bool writeSweepImportSources(const QDir &folder)
{
    QFile kml(folder.filePath(QLatin1String(sweepKmlSourceName)));
    QFile json(folder.filePath(QLatin1String(sweepGisSourceName)));
    if (!kml.open(QIODevice::WriteOnly) || !json.open(QIODevice::WriteOnly))
        return false;
    kml.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
              "<Document>\n");
    json.write(qeltest::sweepGeoJsonHead());
    char line[400];
    for (int l = 0; l < sweepImportLines; ++l) {
        const double lon = 9.0 + 2e-5 * (l % 500), lat = 56.0 + 2e-5 * (l / 500);
        const int n = std::snprintf(line, sizeof line,
                                    "<Placemark><LineString><coordinates>%.7f,%.7f,0 %.7f,%.7f,0 %.7f,%.7f,0 "
                                    "%.7f,%.7f,0</coordinates></LineString></Placemark>\n",
                                    lon, lat, lon + 1e-5, lat, lon + 1e-5, lat + 1e-5, lon + 1e-6, lat);
        kml.write(line, n);
        json.write(qeltest::sweepGeoJsonFeature(l));
    }
    kml.write("</Document>\n</kml>\n");
    json.write(qeltest::sweepGeoJsonTail());
    return kml.error() == QFileDevice::NoError && json.error() == QFileDevice::NoError;
}

// The KML rows work in UTM zone 32 (coordinates into degrees and back);
// the other rows in the project's own system, which reads the sweep's
// document without a question.
struct SweepSystem {
    QString name, zone;
};
SweepSystem sweepSystemBefore;

void sweepUseUtm()
{
    sweepSystemBefore = {systemName, utmZone};
    systemName = QStringLiteral("UTM");
    utmZone = QStringLiteral("32");
}

void sweepUseOwnSystem()
{
    systemName = sweepSystemBefore.name;
    utmZone = sweepSystemBefore.zone;
}

// What an export's target holds before the export: a file of the user's
// that a refused export must leave as it is.
const QByteArray sweepOldContents = QByteArrayLiteral("the file as it was before the command\r\n");

QString sweepOldFile(const QString &file)
{
    QFile old(file);
    if (!old.open(QIODevice::WriteOnly) || old.write(sweepOldContents) != sweepOldContents.size())
        return QStringLiteral("cannot write %1").arg(file);
    return QString();
}

// Refused: the file as it was; done: the whole new file, which ends with
// the marker.
QString sweepKeptOrWhole(const QString &file, bool refused, const char *end)
{
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 is gone").arg(file);
    if (refused)
        return written.readAll() == sweepOldContents ? QString()
                                                     : QStringLiteral("refused, but %1 is not as it was").arg(file);
    if (written.size() > 64)
        written.seek(written.size() - 64);
    return written.readAll().contains(end) ? QString() : QStringLiteral("%1 is not whole").arg(file);
}

class MemoryShortageChild : public qeltest::MeasureCommandTest {
protected:
    // The error window's messages since the last look.
    QStringList newMessages()
    {
        const QStringList all = errWinShownMessages();
        const QStringList fresh = all.mid(m_seenMessages);
        m_seenMessages = int(all.size());
        return fresh;
    }

    // The idle program's preparation, run to its end by the event loop.
    static void waitWhileIdle()
    {
        QElapsedTimer waited;
        waited.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        while (idlePreparationDue() && waited.elapsed() < qeltest::generousMs);
    }

    // "&Matrix" 2 x 1 x 1, 2000 apart.
    static void answerMatrixOfTwo(qeltest::ScriptedDialogs &dialogs)
    {
        dialogs.onModal([](QDialog &dialog) {
            auto *matrix = dynamic_cast<TMatrixF *>(&dialog);
            if (!matrix)
                return int(QDialog::Rejected);
            matrix->RzNumericEdit2->setValue(2000);
            matrix->RzNumericEdit3->setValue(2000);
            matrix->RzNumericEdit4->setValue(0);
            matrix->RzSpinEdit2->setValue(2);
            matrix->RzSpinEdit3->setValue(1);
            matrix->RzSpinEdit4->setValue(1);
            return qeltest::pressButton(dialog, matrix->OKButton);
        });
    }

    // What one step did, for the report: "made" or the message it gave
    // (every message it gave must be one of `refusals`, and with one the
    // document must be as before). Empty when all is as it should be.
    QString judge(const char *step, bool made, quint64 before, const QStringList &refusals,
                  qeltest::Selection selection = qeltest::Selection::Counted)
    {
        const QStringList messages = newMessages();
        m_report << QStringLiteral("%1: %2").arg(QLatin1String(step),
                                                 messages.isEmpty() ? QStringLiteral("made") : messages.join(u'|'));
        // As it goes: an abort shows the steps that ended before it.
        std::fprintf(stderr, "step %s\n", qPrintable(m_report.last()));
        for (const QString &message : messages)
            if (!refusals.contains(message))
                return QStringLiteral("%1: the message \"%2\"").arg(QLatin1String(step), message);
        if (messages.isEmpty() && !made)
            return QStringLiteral("%1: not done, and no message").arg(QLatin1String(step));
        if (!messages.isEmpty() && !made && qeltest::documentFingerprint(selection) != before)
            return QStringLiteral("%1: refused, but the document changed").arg(QLatin1String(step));
        return QString();
    }

    // The commands on the large document, under the limit when limited.
    // Empty when all went as it should, else what went wrong.
    QString runSequence(const QString &large, bool limited);

    // One command of the sweep.
    struct SweepRow {
        // Its name as the error window gives it where it runs out of memory
        // (the caption of its menu item, the name of its map command).
        const char *command;
        // It changes the document when it works.
        bool changes;
        // Reads the sweep's document again: the loader refuses in its own
        // words.
        bool loads;
        // Drives it from its menu item with its questions answered; empty
        // when that went as planned, else what went wrong.
        std::function<QString(MemoryShortageChild &)> run;
        // The refusals of its own it may give besides the common ones.
        QStringList refusals;
        // One of its own with figures in it, as a regular expression.
        QString refusalPattern;
        // What it needs that is not the command, before the limit (a window
        // opened, a file listed, a printer chosen); empty when that went as
        // planned.
        std::function<QString(MemoryShortageChild &)> prepare = {};
        // What it left besides the document once the limit is lifted, told
        // whether it refused; empty when all is as it should be.
        std::function<QString(MemoryShortageChild &, bool refused)> after = {};
    };
    static std::vector<SweepRow> sweepRows(const QString &document);
    // The sweep on the document; empty when all went as it should.
    QString runSweep(const QString &document);
    // The address space no longer limited (the soft limit back at the hard).
    static bool liftMemoryLimit()
    {
        rlimit limit{};
        if (::getrlimit(RLIMIT_AS, &limit) != 0)
            return false;
        limit.rlim_cur = limit.rlim_max;
        return ::setrlimit(RLIMIT_AS, &limit) == 0;
    }

    int m_seenMessages = 0;
    QStringList m_report;
};

QString MemoryShortageChild::runSequence(const QString &large, bool limited)
{
    // The window up on the small document: the platform, its fonts and the
    // map image are there before the limit.
    shownWithMargin();
    QStringList reported;
    platform::QelApplication::setExceptionReporter([&reported](const QString &text) { reported << text; });
    waitWhileIdle();
    newMessages();
    if (limited) {
        qeltest::noRoomLeftInTheHeap();
        if (!qeltest::limitAddressSpace(roomForTheDocument))
            return QStringLiteral("cannot set the memory limit");
    }
    const int n = largeDocumentPoints + 1;
    const QString redrawRefused = QStringLiteral(
        "Der er ikke hukommelse nok til at tegne kortet: kortet viser det, der var tegnet før, og dokumentet er "
        "uændret.");

    // "Åbn" on the large document, shown whole.
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({large});
        start("Open1");
        if (!dialogs.allAnswered())
            return QStringLiteral("no file dialog");
    }
    if (numPkt != n)
        return QStringLiteral("%1 points loaded").arg(numPkt);
    curView() = view_type{-100.0, -100.0, 4100.0, 1100.0, 0.0};
    updateView();
    form->redrawMap();
    if (QString wrong = judge("load", true, 0, {redrawRefused}); !wrong.isEmpty())
        return wrong;
    waitWhileIdle();

    // Every height set to 12.5. Where its undo level finds no memory, the
    // edit says so and the undo that follows is refused, the heights
    // staying; else the undo takes them back.
    start("Vlgalle1");
    // An undo level does not keep the selection.
    const quint64 beforeEdit = qeltest::documentFingerprint(qeltest::Selection::Left);
    {
        qeltest::ScriptedDialogs dialogs;
        answerJa(dialogs);                                                   // "Ret n valgte ?"
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Absolut"
        qeltest::answerInputWindow(dialogs, QStringLiteral("12.5"));
        start("SkiftkoteZ1");
        if (!dialogs.allAnswered())
            return QStringLiteral("the height change asked other questions");
    }
    int heightsSet = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        heightsSet += std::abs(p->zp - 12.5) < 1e-9 ? 1 : 0;
    const bool editUndoable = undoLevel > 0;
    if (heightsSet != n)
        return QStringLiteral("%1 heights set").arg(heightsSet);
    const quint64 edited = qeltest::documentFingerprint(qeltest::Selection::Left);
    const QStringList editMessages = errWinShownMessages().mid(m_seenMessages);
    if (editMessages.contains(noRoomForUndoMessage) == editUndoable)
        return QStringLiteral("%1 undo levels after the edit, its messages: ").arg(undoLevel) +
               editMessages.join(u'|');
    if (QString wrong = judge("edit", true, 0, {noRoomForUndoMessage, redrawRefused}); !wrong.isEmpty())
        return wrong;
    waitWhileIdle();
    {
        qeltest::ScriptedDialogs dialogs;
        if (editUndoable)
            dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Fortryd ... ?"
        UndoData();
    }
    if (QString wrong = judge("undo", qeltest::documentFingerprint(qeltest::Selection::Left) == beforeEdit, edited,
                              {QStringLiteral("Der kan ikke fortrydes"), redrawRefused}, qeltest::Selection::Left);
        !wrong.isEmpty())
        return wrong;
    if (qeltest::documentFingerprint(qeltest::Selection::Left) != (editUndoable ? beforeEdit : edited))
        return QStringLiteral("the undo %1 the document").arg(editUndoable ? "did not take back" : "changed");
    waitWhileIdle();

    // Everything copied once, 2000 to the side.
    start("Vlgalle1");
    const int beforeMatrix = numPkt;
    const int levelsBeforeMatrix = undoLevel;
    const quint64 beforeCopy = qeltest::documentFingerprint();
    {
        qeltest::ScriptedDialogs dialogs;
        answerMatrixOfTwo(dialogs);
        start("Matrix1");
        if (!dialogs.allAnswered())
            return QStringLiteral("no matrix dialog");
    }
    const bool matrixMade = numPkt == 2 * beforeMatrix && pktLast->xp == loneX + 2000;
    if (QString wrong = judge("matrix copy", matrixMade, beforeCopy, {noMemoryForCopies(n), redrawRefused});
        !wrong.isEmpty())
        return wrong;
    if (!matrixMade && undoLevel != levelsBeforeMatrix)
        return QStringLiteral("the refused matrix copy left %1 undo levels").arg(undoLevel);
    waitWhileIdle();

    // "Kopier valgte": what is selected (the matrix copies, or everything,
    // the lone point last) copied by two picks beside the points, about
    // 1000 apart. The picks snap, and may find no memory for the search
    // index.
    const int selected = numSel;
    const int beforeKopier = numPkt;
    const double lastY = pktLast->yp;
    const int levelsBeforeKopier = undoLevel;
    const quint64 beforeKopierPrint = qeltest::documentFingerprint();
    start("Kopir1");
    if (runningCommand.cmdState != editState)
        return QStringLiteral("\"Kopier valgte\" did not start");
    const QPoint from = pixel(-80, 1200), to = pixel(-80, 2200);
    const double dy = world(to).y() - world(from).y();
    click(from);
    click(to);
    const bool kopierMade = numPkt == beforeKopier + selected && std::abs(pktLast->yp - (lastY + dy)) < 1e-6;
    if (QString wrong = judge("Kopier valgte", kopierMade, beforeKopierPrint,
                              {noMemoryForCopies(selected), noIndexMessage, redrawRefused});
        !wrong.isEmpty())
        return wrong;
    if (!kopierMade && undoLevel != levelsBeforeKopier)
        return QStringLiteral("the refused \"Kopier valgte\" left %1 undo levels").arg(undoLevel);
    form->InfoState();
    waitWhileIdle();

    // A click on the lone point: its dialog, found through the search
    // index or, without memory for it, by a walk of the list.
    int pointDialogs = 0;
    const quint64 beforeClick = qeltest::documentFingerprint();
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&pointDialogs](QDialog &dialog) {
            pointDialogs += dynamic_cast<TredPunkt *>(&dialog) != nullptr ? 1 : 0;
            return int(QDialog::Rejected);
        });
        click(pixel(loneX, loneY));
        waitWhileIdle();
    }
    if (QString wrong = judge("click", pointDialogs == 1, beforeClick, {noIndexMessage}); !wrong.isEmpty())
        return wrong;
    if (pointDialogs != 1)
        return QStringLiteral("%1 point dialogs").arg(pointDialogs);
    if (qeltest::documentFingerprint() != beforeClick)
        return QStringLiteral("the click changed the document");

    // A full redraw of everything.
    const quint64 beforeRedraw = qeltest::documentFingerprint();
    form->redrawMap();
    if (QString wrong = judge("redraw", true, beforeRedraw, {redrawRefused}); !wrong.isEmpty())
        return wrong;
    if (qeltest::documentFingerprint() != beforeRedraw)
        return QStringLiteral("the redraw changed the document");

    if (!reported.isEmpty())
        return QStringLiteral("reported as uncaught: ") + reported.join(u'|');
    return QString();
}

// What every command says where it runs out of memory.
QString commandShortOfMemory(const char *command)
{
    return QStringLiteral("Der er ikke hukommelse nok til \"%1\": kommandoen er ikke udført, og dokumentet er som "
                          "før.")
        .arg(QString::fromUtf8(command));
}

std::vector<MemoryShortageChild::SweepRow> MemoryShortageChild::sweepRows(const QString &document)
{
    using Dialogs = qeltest::ScriptedDialogs;
    const auto answered = [](const Dialogs &dialogs, const char *what) {
        return dialogs.allAnswered() ? QString() : QStringLiteral("%1 not asked").arg(QLatin1String(what));
    };
    // The files of the exports and imports, beside the document.
    const QDir folder = QFileInfo(document).absoluteDir();
    const QString kml = folder.filePath(QStringLiteral("valgte.kml"));
    const QString kmlBlocks = folder.filePath(QStringLiteral("blokke.kml"));
    const QString gisFolder = folder.filePath(QStringLiteral("gis"));
    const QString pdf = folder.filePath(QStringLiteral("side.pdf"));
    const QString kmlSource = folder.filePath(QLatin1String(sweepKmlSourceName));
    const QString gisSource = folder.filePath(QLatin1String(sweepGisSourceName));
    return {
        {"Kopier valgte", false, false,
         [answered](MemoryShortageChild &t) {
             Dialogs dialogs;
             t.start("Kopiervalgte1");
             return answered(dialogs, "nothing");
         },
         {QStringLiteral("Kopier valgte: De %1 valgte punkter og tekster er for mange til udklipsholderen, som "
                         "højst tager 250000 ad gangen. Intet er kopieret; gem dem i en fil med \"Gem valgte\".")
              .arg(sweepRecords)},
         {}},
        {"Dan flader", true, false,
         [answered](MemoryShortageChild &t) {
             Dialogs dialogs;
             qeltest::answerInputWindow(dialogs, QStringLiteral("0.1"));
             answerJa(dialogs);
             t.start("Danflader1");
             return answered(dialogs, "the tolerance and \"Opret flader J/N ?\"");
         },
         {},
         {}},
        {"Højdekurver", true, false,
         [answered](MemoryShortageChild &t) {
             Dialogs dialogs;
             for (const char *answer : {"100", "101", "-", "1", "0"})
                 qeltest::answerInputWindow(dialogs, QLatin1String(answer));
             t.start("Hjdekurver1");
             return answered(dialogs, "the codes, the interval and the sub-divisions");
         },
         {},
         {}},
        {"Buffer", true, false,
         [](MemoryShortageChild &t) {
             t.start("Buffer1");
             auto *window = t.form->findChild<TBufferFrm1 *>();
             if (!window)
                 return QStringLiteral("no buffer window");
             window->ComboBox1->setEditText(QStringLiteral("L"));
             window->ComboBox2->setEditText(QStringLiteral("NY"));
             window->LinjerBox->setChecked(true);
             window->Ends[std::size_t(BufferEnds::Kantet)]->setChecked(true);
             window->AfstandEdit->setText(QStringLiteral("0.2"));
             QTest::mouseClick(window->OKButton, Qt::LeftButton);
             window->close();
             return QString();
         },
         {},
         QStringLiteral("^Kode: Bufferen om de [0-9]+ punkter med koden L kræver omkring [0-9.]+ GB hukommelse; der "
                        "er [0-9.]+ GB ledig\\. Del objekterne på flere koder\\.$")},
        {"Kopier valgte", true, false,
         [](MemoryShortageChild &t) {
             // Two picks beside the points, 20 apart.
             t.start("Kopir1");
             if (runningCommand.cmdState != editState)
                 return QStringLiteral("\"Kopier valgte\" did not start");
             t.click(pixel(-60, 420));
             t.click(pixel(-60, 440));
             t.form->InfoState();
             return QString();
         },
         {noMemoryForCopies(sweepRecords), noIndexMessage},
         {}},
        {"Matrix", true, false,
         [answered](MemoryShortageChild &t) {
             Dialogs dialogs;
             answerMatrixOfTwo(dialogs);
             t.start("Matrix1");
             return answered(dialogs, "the matrix dialog");
         },
         {noMemoryForCopies(sweepRecords)},
         {}},
        {"Dan trekanter", true, false,
         [answered](MemoryShortageChild &t) {
             Dialogs dialogs;
             dialogs.onModal([](QDialog &dialog) {
                 auto *window = dynamic_cast<TqelTrekantF *>(&dialog);
                 if (!window)
                     return int(QDialog::Rejected);
                 window->CheckBox1->setChecked(false);
                 window->CheckBox4->setChecked(false);
                 window->Edit4->setText(QStringLiteral("100"));
                 return qeltest::pressButton(dialog, window->OKButton);
             });
             t.start("Dantrekanter1");
             return answered(dialogs, "the triangulation dialog");
         },
         {},
         {}},
        // The exports: each works, or refuses with the file it would have
        // replaced as it was (the safe save).
        {"Vis i Google Earth", false, false,
         [answered, kml](MemoryShortageChild &t) {
             Dialogs dialogs;
             dialogs.onModal([kml](QDialog &dialog) {
                 auto *options = qobject_cast<Tkml1Frm *>(&dialog);
                 if (!options)
                     return int(QDialog::Rejected);
                 options->Edit1->setText(kml);
                 options->CheckBox7->setChecked(false);
                 return int(QDialog::Accepted);
             });
             t.start("VisiGoogleEarth1");
             return answered(dialogs, "the KML dialog");
         },
         {},
         {},
         [kml](MemoryShortageChild &) {
             sweepUseUtm();
             return sweepOldFile(kml);
         },
         [kml](MemoryShortageChild &, bool refused) {
             sweepUseOwnSystem();
             return sweepKeptOrWhole(kml, refused, "</kml>");
         }},
        {"Vis i Google Earth", false, false,
         [answered, kmlBlocks](MemoryShortageChild &t) {
             Dialogs dialogs;
             dialogs.onModal([kmlBlocks](QDialog &dialog) {
                 auto *options = qobject_cast<Tkml1Frm *>(&dialog);
                 if (!options)
                     return int(QDialog::Rejected);
                 options->Edit1->setText(kmlBlocks);
                 options->CheckBox4->setChecked(true);
                 options->CheckBox5->setChecked(true);
                 options->CheckBox7->setChecked(false);
                 return int(QDialog::Accepted);
             });
             t.start("VisiGoogleEarth1");
             return answered(dialogs, "the KML dialog");
         },
         {},
         {},
         [kmlBlocks](MemoryShortageChild &) {
             sweepUseUtm();
             return sweepOldFile(kmlBlocks);
         },
         [kmlBlocks](MemoryShortageChild &, bool refused) {
             sweepUseOwnSystem();
             return sweepKeptOrWhole(kmlBlocks, refused, "</kml>");
         }},
        {"GIS eksport", false, false,
         [gisFolder](MemoryShortageChild &t) {
             Dialogs dialogs;
             bool exported = false;
             dialogs.onModal([gisFolder, &exported](QDialog &dialog) {
                 auto *options = qobject_cast<Tqel2shpF *>(&dialog);
                 if (!options)
                     return int(QDialog::Rejected);
                 options->qelfil->setText(gisFolder);
                 options->OverwriteCheck->setChecked(true);
                 // Each code its own layer, named by the code: the triangles
                 // as areas (geometry 3), the lines as lines (2).
                 for (int row = 0; row < options->StringGrid1->rowCount(); ++row) {
                     const QTableWidgetItem *code = options->StringGrid1->item(row, 0);
                     QTableWidgetItem *theme = options->StringGrid1->item(row, 2);
                     QTableWidgetItem *geometry = options->StringGrid1->item(row, 3);
                     if (!code || !theme || !geometry)
                         continue;
                     theme->setText(code->text().trimmed());
                     geometry->setText(code->text().trimmed() == QLatin1String("T") ? QStringLiteral("3")
                                                                                      : QStringLiteral("2"));
                 }
                 if (auto *start = options->findChild<QPushButton *>(QStringLiteral("Button1"))) {
                     start->click();
                     exported = true;
                 }
                 return int(QDialog::Accepted);
             });
             // "Konvertering afsluttet", when it comes.
             dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
             t.start("GIS1");
             return exported ? QString() : QStringLiteral("no GIS export dialog with its start button");
         },
         {},
         {},
         [gisFolder](MemoryShortageChild &) {
             return QDir().mkpath(gisFolder) ? QString() : QStringLiteral("no folder for the GIS export");
         },
         [gisFolder](MemoryShortageChild &, bool refused) {
             // Refused: no layer written, whole or in part; done: both.
             const QStringList layers =
                 QDir(gisFolder).entryList({QStringLiteral("*.shp")}, QDir::Files, QDir::Name);
             const QStringList all = QDir(gisFolder).entryList(QDir::Files);
             if (refused && !all.isEmpty())
                 return QStringLiteral("refused, but the export left %1").arg(all.join(u','));
             if (!refused && layers != QStringList{QStringLiteral("L.shp"), QStringLiteral("T.shp")})
                 return QStringLiteral("the export wrote %1").arg(all.join(u','));
             return QString();
         }},
        {"Print", false, false,
         [](MemoryShortageChild &) {
             Dialogs dialogs;
             dialogs.onModal([](QDialog &dialog) {
                 return qobject_cast<QPrintDialog *>(&dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
             });
             TprintFrm1 *setup = pageSetupDialog();
             if (!setup)
                 return QStringLiteral("no page set-up");
             setup->printButton->click();
             return dialogs.allAnswered() ? QString() : QStringLiteral("no print dialog");
         },
         {},
         {},
         [pdf](MemoryShortageChild &t) {
             QPrinter &printer = tyxPrinter();
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(pdf);
             printer.setFullPage(true);
             printer.setPageSize(QPageSize(QPageSize::A4));
             printer.setResolution(300);
             t.start("Print1");
             TprintFrm1 *setup = pageSetupDialog();
             if (!setup)
                 return QStringLiteral("no page set-up");
             setup->placeButton->click();
             // Beside the objects, where no snap asks.
             t.click(pixel(-60, 420));
             if (!printAreaOn)
                 return QStringLiteral("the print area not placed");
             return sweepOldFile(pdf);
         },
         [pdf](MemoryShortageChild &, bool refused) {
             if (TprintFrm1 *setup = pageSetupDialog())
                 setup->closeButton->click();
             return sweepKeptOrWhole(pdf, refused, "%%EOF");
         }},
        // The union of every triangle: as many areas again.
        {"Polygon operationer", true, false,
         [](MemoryShortageChild &t) {
             auto *window = t.form->findChild<TPolygonFrm1 *>();
             if (!window)
                 return QStringLiteral("no polygon window");
             QTest::mouseClick(window->OKButton, Qt::LeftButton);
             return QString();
         },
         {},
         {},
         [](MemoryShortageChild &t) {
             t.start("ValgvedKoder1");
             auto *window = t.form->findChild<TPolygonFrm1 *>();
             if (!window)
                 return QStringLiteral("no polygon window");
             window->ComboBox1->setEditText(QStringLiteral("T"));
             window->ComboBox2->setEditText(QStringLiteral("T"));
             window->ComboBox3->setEditText(QStringLiteral("NY"));
             window->Operations[3]->setChecked(true);  // "Samlet"
             return QString();
         },
         [](MemoryShortageChild &t, bool) {
             if (auto *window = t.form->findChild<TPolygonFrm1 *>())
                 window->close();
             return QString();
         }},
        // The imports read all of their file or nothing of it.
        {"KML", true, true,
         [answered, kmlSource](MemoryShortageChild &t) {
             Dialogs dialogs;
             dialogs.answerFiles({kmlSource});
             t.start("KMLformat1");
             return answered(dialogs, "the file dialog");
         },
         {},
         QStringLiteral("^Der er ikke hukommelse nok til at indlæse"),
         [](MemoryShortageChild &) {
             sweepUseUtm();
             return QString();
         },
         [](MemoryShortageChild &, bool) {
             sweepUseOwnSystem();
             return QString();
         }},
        {"GIS import", true, true,
         [gisSource](MemoryShortageChild &) {
             Tqel3shpF *window = gisImportDialog();
             if (!window)
                 return QStringLiteral("no GIS import window");
             Dialogs dialogs;
             // "Konvertering afsluttet", when it comes.
             dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
             QTest::mouseClick(window->StartButton, Qt::LeftButton);
             return window->waitForImport(20 * qeltest::generousMs) ? QString()
                                                                    : QStringLiteral("the import did not end");
         },
         {},
         QStringLiteral("^Der er ikke hukommelse nok til at indlæse"),
         [gisSource](MemoryShortageChild &t) {
             t.start("Shapeformat1");
             Tqel3shpF *window = gisImportDialog();
             if (!window || !window->listFiles({gisSource}))
                 return QStringLiteral("%1 not listed for the GIS import").arg(gisSource);
             return QString();
         },
         [](MemoryShortageChild &, bool) {
             if (Tqel3shpF *window = gisImportDialog())
                 window->hide();
             return QString();
         }},
        // The readers refuse in their own words where memory runs short.
        {"Hent", true, true,
         [answered, document](MemoryShortageChild &t) {
             Dialogs dialogs;
             dialogs.answerFiles({document});
             t.start("Hent1");
             return answered(dialogs, "the file dialog");
         },
         {},
         QStringLiteral("^Der er ikke hukommelse nok til at indlæse")},
        {"Åbn", false, true,
         [answered, document](MemoryShortageChild &t) {
             Dialogs dialogs;
             // The GIS import's listing gave its layers codes of their own:
             // "Kodetabel ændret - Skal den gemmes", answered no.
             if (kodeTabChanged)
                 dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
             dialogs.answerFiles({document});
             t.start("Open1");
             return answered(dialogs, "the file dialog");
         },
         {},
         QStringLiteral("^Der er ikke hukommelse nok til at indlæse")},
    };
}

QString MemoryShortageChild::runSweep(const QString &document)
{
    shownWithMargin();
    QStringList reported;
    platform::QelApplication::setExceptionReporter([&reported](const QString &text) { reported << text; });
    waitWhileIdle();
    newMessages();
    // Lines and areas are not drawn: the map of 200 000 filled triangles
    // would take minutes at each redraw, and the commands are what is tried.
    start("Linjerflader1");
    if (showLines != QLatin1String("N"))
        return QStringLiteral("lines and areas still shown");
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({document});
        start("Open1");
        if (!dialogs.allAnswered())
            return QStringLiteral("no file dialog");
    }
    if (numPkt != sweepRecords)
        return QStringLiteral("%1 records loaded").arg(numPkt);
    // The KML rows turn coordinates into degrees and back.
    loadMeridex();
    curView() = view_type{-100.0, -300.0, 1100.0, 900.0, 0.0};
    updateView();
    form->redrawMap();
    newMessages();
    const QString redrawRefused = QStringLiteral(
        "Der er ikke hukommelse nok til at tegne kortet: kortet viser det, der var tegnet før, og dokumentet er "
        "uændret.");
    QStringList failures;
    int rowNumber = 0;
    for (const SweepRow &row : sweepRows(document)) {
        ++rowNumber;
        start("Vlgalle1");
        dataChanged = false;
        waitWhileIdle();
        newMessages();
        if (row.prepare) {
            if (const QString unprepared = row.prepare(*this); !unprepared.isEmpty()) {
                failures << QStringLiteral("%1. %2: %3").arg(rowNumber).arg(QString::fromUtf8(row.command), unprepared);
                continue;
            }
            waitWhileIdle();
            newMessages();
        }
        const quint64 before = qeltest::documentFingerprint();
        const int levels = undoLevel;
        qeltest::noRoomLeftInTheHeap();
        if (!qeltest::limitAddressSpace(roomForACommand))
            return QStringLiteral("cannot set the memory limit");
        QElapsedTimer took;
        took.start();
        QString driven;
        try {
            driven = row.run(*this);
        } catch (const std::exception &e) {
            driven = QStringLiteral("an exception left the command: ") + QString::fromLocal8Bit(e.what());
        }
        if (!liftMemoryLimit())
            return QStringLiteral("cannot lift the memory limit");
        waitWhileIdle();
        const QString step = QStringLiteral("%1. %2").arg(rowNumber).arg(QString::fromUtf8(row.command));
        const QStringList messages = newMessages();
        m_report << QStringLiteral("%1: %2 (%3 s)")
                        .arg(step, messages.isEmpty() ? QStringLiteral("done") : messages.join(u'|'))
                        .arg(double(took.elapsed()) / 1000.0, 0, 'f', 1);
        std::fprintf(stderr, "sweep %s\n", qPrintable(m_report.last()));
        const bool changed = qeltest::documentFingerprint() != before;
        QStringList wrong;
        if (!driven.isEmpty())
            wrong << driven;
        if (!reported.isEmpty())
            wrong << QStringLiteral("reported as uncaught: ") + reported.join(u'|');
        reported.clear();
        const QRegularExpression pattern(row.refusalPattern);
        bool refused = false;
        for (const QString &message : messages) {
            const bool own = row.refusals.contains(message) ||
                             (!row.refusalPattern.isEmpty() && pattern.match(message).hasMatch());
            const bool common = message == commandShortOfMemory(row.command) || message == redrawRefused ||
                                message == noRoomForUndoMessage;
            if (!own && !common)
                wrong << QStringLiteral("the message \"%1\"").arg(message);
            refused = refused || (message != redrawRefused && message != noRoomForUndoMessage);
        }
        if (refused && changed)
            wrong << QStringLiteral("refused, but the document changed");
        if (refused && undoLevel != levels)
            wrong << QStringLiteral("refused, but %1 undo levels after %2").arg(undoLevel).arg(levels);
        if (!refused && row.changes && !changed)
            wrong << QStringLiteral("neither done nor refused");
        if (row.after)
            if (const QString left = row.after(*this, refused); !left.isEmpty())
                wrong << left;
        if (!wrong.isEmpty())
            failures << step + QLatin1String(row.loads ? " (a load of the file): " : ": ") +
                            wrong.join(QStringLiteral("; "));
        // What was done goes again, so that the next command finds the
        // document as the first did.
        if (changed && undoLevel > levels) {
            qeltest::ScriptedDialogs dialogs;
            dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
            UndoData();
        }
        form->InfoState();
    }
    return failures.join(u'\n');
}

// The commands themselves, in the program that the case below starts; run
// in any other way it does nothing.
TEST_F(MemoryShortageChild, Sequence)
{
    const QString large = qEnvironmentVariable(shortageChildVariable);
    if (large.isEmpty())
        GTEST_SKIP() << "run by MemoryShortage.ALargeDocumentGoesOnWhereMemoryRunsShort";
    const QString failure = runSequence(large, true);
    // What each step did, for the program that started this one.
    std::fprintf(stderr, "steps: %s\n", qPrintable(m_report.join(QStringLiteral("; "))));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST_F(MemoryShortageChild, Sweep)
{
    const QString document = qEnvironmentVariable(sweepChildVariable);
    if (document.isEmpty())
        GTEST_SKIP() << "run by MemoryShortage.EveryCommandThatMakesOrReadsPerRecordWorksOrRefusesWhereMemoryRunsShort";
    const QString failure = runSweep(document);
    std::fprintf(stderr, "steps: %s\n", qPrintable(m_report.join(QStringLiteral("; "))));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

class MemoryShortage : public qeltest::PlatformLayerTest {
protected:
    // Runs the case of this program named childCase in a program of its
    // own, the file named to it by the variable; fails unless it passed.
    static void runChildCase(const char *childCase, const char *variable, const QString &file)
    {
        // Only a hang runs out this wait.
        constexpr int hangMs = 20 * qeltest::generousMs;
        const qeltest::ChildProgramRun run = qeltest::runCaseInChildProgram(childCase, variable, file, hangMs);
        ASSERT_TRUE(run.finished) << "the commands did not end in " << hangMs / 1000 << " s:\n" << run.output;
        const std::string &output = run.output;
        // What each step did under the limit, for whoever reads the run.
        if (const std::size_t steps = output.find("steps: "); steps != std::string::npos)
            std::printf("%s\n", output.substr(steps, output.find('\n', steps) - steps).c_str());
        ASSERT_TRUE(run.normalExit) << "ended by a signal:\n" << output;
        EXPECT_EQ(run.exitCode, 0) << output;
        EXPECT_EQ(output.find("[  FAILED  ]"), std::string::npos) << output;
        EXPECT_NE(output.find(std::string("[       OK ] ") + childCase), std::string::npos) << output;
        EXPECT_EQ(output.find("[  SKIPPED ]"), std::string::npos) << output;
    }
};

TEST_F(MemoryShortage, ALargeDocumentGoesOnWhereMemoryRunsShort)
{
    if (qeltest::underSanitizer()) {
        // The sanitizers and a limit of the address space do not mix (see
        // above); the commands' own cases cover their failures there.
        GTEST_SKIP() << "under a sanitizer";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString large = folder.filePath(QStringLiteral("large.pkt"));
    ASSERT_TRUE(writeLargeDocument(large));
    runChildCase(shortageChildCase, shortageChildVariable, large);
}

TEST_F(MemoryShortage, EveryCommandThatMakesOrReadsPerRecordWorksOrRefusesWhereMemoryRunsShort)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "under a sanitizer";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString document = folder.filePath(QStringLiteral("sweep.pkt"));
    ASSERT_TRUE(writeSweepDocument(document));
    ASSERT_TRUE(writeSweepImportSources(QDir(folder.path())));
    runChildCase(sweepChildCase, sweepChildVariable, document);
}

}  // namespace
