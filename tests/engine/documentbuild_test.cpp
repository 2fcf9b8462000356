// A load or import brings all of a file's records or none: the records are
// built beside the document (replacing it) or after its tail (adding to
// it), and a build that is not kept puts the document back as it was, its
// undo levels still valid. A point file larger than the memory left is
// refused whole, on one reading thread and on several.

#include "core/errorwindow.h"
#include "core/recordlines.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "platform/textfile.h"
#include "pointfilereadfixture.h"
#include "support/childprogram.h"
#include "support/memorylimit.h"

#include <QFileInfo>
#include <QHash>

#include <limits>

#include <sys/resource.h>

namespace {

QString exactText(double value) { return QString::number(value, 'g', 17); }

// The document as rows of text: every record of every list in list order
// with the fields a load sets, the counts, the selection, the extents and
// the views.
QStringList documentRows()
{
    QStringList rows;
    QHash<const infotype *, int> infoNr;
    for (const infotype *i = infoFirst; i != nullptr; i = i->next) {
        infoNr.insert(i, int(infoNr.size()) + 1);
        rows << QStringLiteral("info %1 %2 %3").arg(i->infoType).arg(i->info).arg(i->seqStart);
    }
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        rows << QStringLiteral("pkt %1 %2 %3 %4 %5 del %6 orto %7 sel %8 info %9 back %10")
                    .arg(p->pktnr, p->pkode, exactText(p->xp), exactText(p->yp), exactText(p->zp))
                    .arg(p->slettet)
                    .arg(p->orto)
                    .arg(p->selected)
                    .arg(infoNr.value(p->info, 0))
                    .arg(p->prev != nullptr ? p->prev->pktnr : QStringLiteral("-"));
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        rows << QStringLiteral("txt %1 %2 %3 sel %4").arg(t->pkode, t->txt, exactText(t->xp)).arg(t->selected);
    for (const ortotype *o = ortoFirst; o != nullptr; o = o->next)
        rows << QStringLiteral("orto %1 %2 %3").arg(o->pnr1, o->pnr2, o->pnr);
    rows << QStringLiteral("counts %1 %2 %3 %4 sel %5 deleteLevel %6")
                .arg(numPkt)
                .arg(numTxt)
                .arg(numInfo)
                .arg(numOrto)
                .arg(numSel)
                .arg(deleteLevel);
    rows << QStringLiteral("tails %1 %2").arg(pktLast ? pktLast->pktnr : QString(), txtLast ? txtLast->txt : QString());
    rows << QStringLiteral("extents %1 %2 %3 %4 %5 %6")
                .arg(exactText(extXMin), exactText(extXMax), exactText(extYMin), exactText(extYMax), exactText(extZMin),
                     exactText(extZMax));
    for (int v = 1; v <= numViews; ++v)
        rows << QStringLiteral("view %1 %2 %3 %4 %5")
                    .arg(v)
                    .arg(exactText(views[std::size_t(v)].xmin), exactText(views[std::size_t(v)].ymin),
                         exactText(views[std::size_t(v)].xmax), exactText(views[std::size_t(v)].ymax));
    return rows;
}

QString pointLineOf(const QString &nr, double x, double y)
{
    return putPunktLine(nr, QStringLiteral("K1.1"), y, x, 10.0, QStringLiteral("opr"), undefReal, undefReal,
                        undefReal, undefInt, undefInt, undefInt, undefReal);
}

class DocumentBuildTest : public qeltest::PointFileTest {
protected:
    // Points (one of them deleted, two selected), an orto point with its
    // base lines, a text and info lines, and an undo level of it all.
    void loadSmallDocument()
    {
        loadCodeTable();
        const QString file = writeFile(
            QStringLiteral("lille.pkt"),
            {QStringLiteral("80 Info foran"), pointLineOf(QStringLiteral("1"), 10, 20),
             pointLineOf(QStringLiteral("2"), 11, 21), pointLineOf(QStringLiteral("3"), 12, 22),
             QStringLiteral("51 1"), QStringLiteral("52 2"), putOrtoLine(QStringLiteral("O1"), QStringLiteral("K1.0"), 3.0, 1.0),
             putTekstLine(QStringLiteral("TXT"), 5.0, 6.0, undefReal, 0.0, 100.0, 0, QStringLiteral("Vej")),
             QStringLiteral("80 Info bagi")});
        ASSERT_TRUE(load(file));
        ASSERT_EQ(numPkt, 4);
        deletePkt(pktFirst->next, true);
        pktFirst->selected = true;
        txtFirst->selected = true;
        numSel = 2;
        ASSERT_TRUE(copyUndoData(QStringLiteral("før")));
        ASSERT_EQ(undoLevel, 1);
    }

    // Records of every kind, as readers make them: record lines, a point
    // put after the tail and info lines.
    static void addRecords()
    {
        bool ok = true;
        readPktLine(QStringLiteral("80 Ny info"), false, ok);
        for (int i = 0; i < 300; ++i)
            readPktLine(pointLineOf(QStringLiteral("N%1").arg(i), 100 + i, 200), true, ok);
        readPktLine(putTekstLine(QStringLiteral("TXT"), 50.0, 60.0, undefReal, 0.0, 100.0, 0, QStringLiteral("Ny")),
                    true, ok);
        readPktLine(QStringLiteral("51 N1"), false, ok);
        readPktLine(QStringLiteral("52 N2"), false, ok);
        readPktLine(putOrtoLine(QStringLiteral("O2"), QStringLiteral("K1.0"), 1.0, 1.0), false, ok);
        NewPoint made = activeNewPoint();
        made.pktnr = QStringLiteral("X");
        made.kode = QStringLiteral("K1.0");
        made.x = 500;
        made.y = 600;
        insAfter = pktLast;
        insertPkt(insAfter, made);
        addInfoLine(80, QStringLiteral("Mere info"));
        views[1] = view_type{-1, -2, 3, 4, 0};
    }
};

TEST_F(DocumentBuildTest, ABuildNotKeptPutsTheDocumentBackAsItWas)
{
    for (const DocumentBuild::Kind kind : {DocumentBuild::Kind::Replace, DocumentBuild::Kind::Append}) {
        SCOPED_TRACE(kind == DocumentBuild::Kind::Replace ? "replace" : "append");
        qeltest::resetBaseLayer();
        loadSmallDocument();
        const QStringList before = documentRows();
        const view_type firstView = views[1];
        {
            DocumentBuild build(kind);
            if (kind == DocumentBuild::Kind::Replace) {
                // The lists start empty beside the document set aside.
                EXPECT_EQ(pktFirst, nullptr);
                EXPECT_EQ(numPkt + numTxt + numInfo + numOrto + numSel, 0);
                resetExtents();
            }
            addRecords();
            EXPECT_GE(numPkt, 300);
        }
        views[1] = firstView;  // the views are the reader's to put back
        EXPECT_EQ(documentRows(), before);
        // The document is the one its undo level was taken of.
        EXPECT_TRUE(undoHistory.sameDocument());
        bool asked = false;
        const Outcome undone = undoNewest([&asked](const QString &) { return asked = true; });
        EXPECT_TRUE(undone) << undone.why().toStdString();
        EXPECT_TRUE(asked);
        EXPECT_EQ(numPkt, 3);
        // Records made after the build take up where the document ended.
        bool ok = true;
        readPktLine(pointLineOf(QStringLiteral("9"), 1, 2), false, ok);
        EXPECT_EQ(pktLast->pktnr, "9");
        EXPECT_EQ(pktLast->prev->pktnr, "O1");
        EXPECT_EQ(numPkt, 4);
    }
}

TEST_F(DocumentBuildTest, AReplacingBuildKeptFreesTheDocumentBeforeIt)
{
    loadSmallDocument();
    const unsigned generation = documentGeneration;
    addWorkPkt(QStringLiteral("w"), 1, 2, 3);
    {
        DocumentBuild build(DocumentBuild::Kind::Replace);
        bool ok = true;
        readPktLine(pointLineOf(QStringLiteral("ny"), 7, 8), false, ok);
        build.commit();
    }
    EXPECT_EQ(numPkt, 1);
    EXPECT_EQ(pktFirst, pktLast);
    EXPECT_EQ(pktFirst->pktnr, "NY");
    EXPECT_EQ(numTxt + numInfo + numOrto + numSel + deleteLevel + numWork, 0);
    EXPECT_EQ(txtFirst, nullptr);
    EXPECT_NE(documentGeneration, generation);
    EXPECT_FALSE(undoHistory.sameDocument());
}

TEST_F(DocumentBuildTest, AnAddingBuildKeptKeepsBoth)
{
    loadSmallDocument();
    {
        DocumentBuild build(DocumentBuild::Kind::Append);
        addRecords();
        build.commit();
    }
    EXPECT_EQ(numPkt, 3 + 300 + 2);
    EXPECT_EQ(numTxt, 2);
    EXPECT_EQ(pktLast->pktnr, "X");
    EXPECT_EQ(pktFirst->pktnr, "1");
}

// The large files: a point per line, of numbers and origins of their own
// (most of the memory goes to the records, made on the reading thread), or
// long info lines (most of it goes to their texts, cut on every thread).
QString writeLargeFile(const QString &file, int lines, bool infoLines)
{
    platform::TextFileWriter writer(file);
    if (!writer.open())
        return {};
    const QString filler(1000, QLatin1Char('x'));
    for (int i = 0; i < lines; ++i)
        writer.writeLine(infoLines ? QStringLiteral("80 %1 ").arg(i) + filler
                                   : putPunktLine(QStringLiteral("P%1").arg(i), QStringLiteral("K1.1"),
                                                  double(i % 1000), double(i / 1000), 1.0,
                                                  QStringLiteral("opr%1").arg(i), undefReal, undefReal, undefReal,
                                                  undefInt, undefInt, undefInt, undefReal));
    return writer.commit() ? file : QString();
}

// Names the folder of the large files in the environment of the program
// that loads them under the limit.
constexpr char buildChildVariable[] = "QEL_DOCUMENT_BUILD_CHILD";
constexpr char buildChildCase[] = "DocumentBuildTest.LargeFilesUnderTheLimit";
constexpr qint64 roomBesideTheDocument = qint64(12) << 20;

struct LargeFile {
    const char *name;
    int lines;
    bool infoLines;
};
constexpr LargeFile largeFiles[] = {{"punkter.pkt", 200'000, false}, {"info.pkt", 40'000, true}};

// The loads themselves, in the program that the case below starts; run in
// any other way it does nothing. Each file on the reading thread alone and
// cut on four threads in small runs, replacing and adding to the small
// document, under a limit set anew for each.
TEST_F(DocumentBuildTest, LargeFilesUnderTheLimit)
{
    const QString folder = qEnvironmentVariable(buildChildVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by DocumentBuildTest.APointFileLargerThanTheMemoryIsRefusedWhole";
    rlimit unlimited{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &unlimited), 0);
    for (const LargeFile &file : largeFiles) {
        const QString large = folder + u'/' + QLatin1String(file.name);
        for (const unsigned threads : {1u, 4u}) {
            SCOPED_TRACE(QStringLiteral("%1 on %2 threads").arg(large).arg(threads).toStdString());
            ASSERT_EQ(::setrlimit(RLIMIT_AS, &unlimited), 0);
            qeltest::resetBaseLayer();
            loadSmallDocument();
            setParallelPointFileRead(threads > 1 ? 0 : std::numeric_limits<qint64>::max(), 16 << 10, threads);
            const QString name = dataFileName;
            const QStringList before = documentRows();
            qeltest::noRoomLeftInTheHeap();
            ASSERT_TRUE(qeltest::limitAddressSpace(roomBesideTheDocument));
            for (const bool append : {false, true}) {
                SCOPED_TRACE(append ? "adding" : "replacing");
                const int seen = int(errWinShownMessages().size());
                EXPECT_FALSE(load(large, append)) << numPkt << " points, " << numInfo << " info lines";
                EXPECT_EQ(errWinShownMessages().mid(seen), QStringList{noMemoryToLoadMessage(large)});
                EXPECT_EQ(documentRows(), before);
                EXPECT_EQ(dataFileName, name);
                EXPECT_EQ(undoLevel, 1);
            }
        }
    }
}

TEST_F(DocumentBuildTest, APointFileLargerThanTheMemoryIsRefusedWhole)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "under a sanitizer";
    for (const LargeFile &file : largeFiles)
        ASSERT_FALSE(writeLargeFile(path(QLatin1String(file.name)), file.lines, file.infoLines).isEmpty());
    const qeltest::ChildProgramRun run =
        qeltest::runCaseInChildProgram(buildChildCase, buildChildVariable, QFileInfo(path(QStringLiteral("punkter.pkt"))).path());
    ASSERT_TRUE(run.finished) << run.output;
    ASSERT_TRUE(run.normalExit) << "ended by a signal:\n" << run.output;
    EXPECT_TRUE(run.passed(buildChildCase)) << run.output;
    // With the memory there each file loads whole.
    for (const LargeFile &file : largeFiles) {
        ASSERT_TRUE(load(path(QLatin1String(file.name))));
        EXPECT_EQ(file.infoLines ? numInfo : numPkt, file.lines);
    }
}

}  // namespace
