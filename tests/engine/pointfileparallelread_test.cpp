// A large point file is cut into fields on several threads: what it loads
// must be, field by field, what the reading line by line on one thread
// loads from the same bytes, whatever lines fall on the edges of the runs.

#include "core/errorwindow.h"
#include "core/pointvalues.h"
#include "core/recordlines.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/ortocoord.h"
#include "engine/pointfileread.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "pointfilereadfixture.h"

#include <QFile>
#include <QHash>

#include <limits>
#include <utility>

namespace {

QString exact(double value) { return QString::number(value, 'g', 17); }

// Everything a load leaves that its reader decides, as text rows.
struct LoadedDocument {
    QStringList points, texts, infos, ortos, globals, messages, status;
};

LoadedDocument loadedDocument(const QStringList &errorMessages, const QStringList &statusTexts)
{
    LoadedDocument doc;
    QHash<const infotype *, int> infoNr;
    for (const infotype *i = infoFirst; i != nullptr; i = i->next) {
        infoNr.insert(i, int(infoNr.size()) + 1);
        doc.infos << QStringLiteral("%1|%2|%3").arg(i->infoType).arg(i->info).arg(i->seqStart);
    }
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        const PointValues v = valuesOf(*p);
        doc.points << QStringList{p->pktnr,
                                  p->pkode,
                                  p->oprind,
                                  exact(p->xp),
                                  exact(p->yp),
                                  exact(p->zp),
                                  exact(v.rval1),
                                  exact(v.rval2),
                                  exact(v.rval3),
                                  exact(v.rval4),
                                  QString::number(p->valuesIdx),
                                  QString::number(p->iRot),
                                  QString::number(p->grp),
                                  QString::number(p->photoIdx),
                                  QString::number(p->slettet),
                                  QString::number(p->orto),
                                  QString::number(p->selected),
                                  QString::number(infoNr.value(p->info, 0)),
                                  QString::number(p->prev == nullptr ? 0 : 1)}
                          .join(u'|');
    }
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        doc.texts << QStringList{t->pkode,
                                 exact(t->xp),
                                 exact(t->yp),
                                 exact(t->zp),
                                 exact(t->rot),
                                 QString::number(t->size),
                                 QString::number(t->just),
                                 t->txt,
                                 QString::number(t->selected),
                                 QString::number(infoNr.value(t->info, 0))}
                         .join(u'|');
    for (const ortotype *o = ortoFirst; o != nullptr; o = o->next)
        doc.ortos << o->pnr1 + u'|' + o->pnr2 + u'|' + o->pnr;
    doc.globals << QString::number(lineCount) << QString::number(readError) << QString::number(numPkt)
                << QString::number(numTxt) << QString::number(numInfo) << QString::number(numSel) << curPktnr
                << curKode << curOprind << base1Pktnr << base2Pktnr << QString::number(viewsRead)
                << exact(extXMin) << exact(extXMax) << exact(extYMin) << exact(extYMax) << exact(extZMin)
                << exact(extZMax);
    for (int v = 1; v <= numUserViews; ++v)
        doc.globals << exact(views[size_t(v)].xmin) + u' ' + exact(views[size_t(v)].ymin) + u' '
                           + exact(views[size_t(v)].xmax) + u' ' + exact(views[size_t(v)].ymax);
    doc.messages = errorMessages;
    doc.status = statusTexts;
    return doc;
}

// The file as bytes: lines of every kind, line ends CR LF, LF or a lone CR
// (or only lone CRs), and one point line and one text line that cannot be
// read. What the test knows of it without any reader: the lines that make
// points, texts and info lines, and the number of the first bad line.
struct AwkwardFile {
    QByteArray bytes;
    int points = 0, texts = 0, infos = 0, lines = 0, firstBadLine = 0;
    QString firstBadText;
    QStringList badLines;  // the numbers of the lines that cannot be read
};

enum class LineEnds { Mixed, OnlyCr };

// longInfo: every 40th block also holds an info line of this many
// characters (0: none), longer than a run when it is longer than its bytes.
AwkwardFile awkwardFile(int blocks, LineEnds ends, bool utf8, int longInfo = 0)
{
    AwkwardFile file;
    if (utf8)
        file.bytes = "\xEF\xBB\xBF";
    int endNr = 0;
    // beforeEmpty: the next line is empty, so a lone CR would join its LF.
    auto add = [&](const QString &line, bool beforeEmpty = false) {
        file.bytes += utf8 ? line.toUtf8() : line.toLatin1();
        ++file.lines;
        const int kind = endNr++ % 3;
        if (ends == LineEnds::OnlyCr)
            file.bytes += '\r';
        else if (kind == 0 || beforeEmpty)
            file.bytes += "\r\n";
        else
            file.bytes += kind == 1 ? "\n" : "\r";
    };
    add(QStringLiteral(" 8 1==> Qel Grafisk Editor            , Katalog oprettet: 2025.01.01,12:00:00"));
    add(putViewLine(2, 6100000.0, 500000.0, 6101500.0, 501500.0));
    for (int b = 0; b < blocks; ++b) {
        const QString n = QString::number(b);
        add(QStringLiteral(" 2 STA%1 STA 1.600 0 0 0 0").arg(n));
        add(QStringLiteral(" 8 Opstilling ved punkt %1, målt på skrænt").arg(n));
        file.infos += 2;
        if (longInfo > 0 && b % 40 == 3) {
            add(QStringLiteral(" 9 ") + QString(longInfo, QChar(u'a' + b % 26)));
            file.infos += 1;
        }
        add(QStringLiteral("* en kommentar %1").arg(n), true);
        add(QString());
        add(QStringLiteral(" 6 P%1 K11.1 6100%1.125  5000%1.5 12.345 GPS").arg(n));
        add(putPunktLine(QStringLiteral("Q") + n, QStringLiteral("K11.9"), 500000.0 + b * 0.001, 6100000.0 + b,
                         10.0 + b, QStringLiteral("TS"), 0.005 * (b % 4), undefReal, 1.6, b % 3600, b % 10, 1,
                         0.5 * (b % 7)));
        add(QStringLiteral(" 6 A%1 K12.3 6100010.000 500010.000").arg(n));
        add(QStringLiteral(" 6 B%1 K12.3 6100011.000 500011.500 1.5 DIGI").arg(n));
        add(QStringLiteral(" 6 C%1 K12.8 6100012.000 500010.000").arg(n));
        file.points += 5;
        add(QStringLiteral("10 TXT 500001.000 6100001.000 0 100 1 Tekst æøå %1").arg(n));
        add(QStringLiteral("12 TXT 500002.000 6100002.000 12.5 45 80 2 høj \"tekst\" %1").arg(n));
        file.texts += 2;
        add(QStringLiteral("51 B1-%1").arg(n));
        add(QStringLiteral("52 B2-%1").arg(n));
        add(QStringLiteral(" 5 O%1 OR.0 30.000 4.000").arg(n));
        file.points += 1;
        if (b == 7 || b == 9) {
            const QString bad = b == 7 ? QStringLiteral(" 6 X%1 K1.0 1000.000 nord").arg(n)
                                       : QStringLiteral("12 TXT 1000.000 2000.000 høj 0 100 1 tekst");
            add(bad);
            file.badLines << QString::number(file.lines);
            if (file.firstBadLine == 0) {
                file.firstBadLine = file.lines;
                file.firstBadText = bad.trimmed();
            }
        }
    }
    add(QStringLiteral(" 6 LAST K11.0 6100000.500 500000.250"));  // no line end after the last line
    file.bytes.chop(ends == LineEnds::OnlyCr ? 1 : file.bytes.endsWith("\r\n") ? 2 : 1);
    file.points += 1;
    return file;
}

class PointFileParallelRead : public qeltest::PointFileTest {
protected:
    LoadedDocument loadWith(const QString &file, bool parallel, qsizetype pieceBytes, unsigned threads)
    {
        setParallelPointFileRead(parallel ? 0 : std::numeric_limits<qint64>::max(), pieceBytes, threads);
        clearDocumentLists();
        resetErrorWindow();
        m_statusTexts.clear();
        loadFileName = file;
        const DocumentLoad loaded = get_data(false, true);
        EXPECT_TRUE(loaded);
        return loadedDocument(loaded.messages, m_statusTexts);
    }

    void expectSame(const LoadedDocument &plain, const LoadedDocument &parallel)
    {
        ASSERT_EQ(plain.points.size(), parallel.points.size());
        for (qsizetype i = 0; i < plain.points.size(); ++i)
            ASSERT_EQ(plain.points[i], parallel.points[i]) << "point " << i;
        EXPECT_EQ(plain.texts, parallel.texts);
        EXPECT_EQ(plain.infos, parallel.infos);
        EXPECT_EQ(plain.ortos, parallel.ortos);
        EXPECT_EQ(plain.globals, parallel.globals);
        EXPECT_EQ(plain.messages, parallel.messages);
        EXPECT_EQ(plain.status, parallel.status);
    }
};

TEST_F(PointFileParallelRead, CutOnSeveralThreadsLoadsWhatOneThreadLoads)
{
    struct Case {
        const char *name;
        LineEnds ends;
        bool utf8;
        qsizetype pieceBytes;
        unsigned threads;
        int longInfo = 0;
    } cases[] = {
        {"mixed line ends, small runs", LineEnds::Mixed, false, 4096, 3},
        {"mixed line ends, two threads", LineEnds::Mixed, false, 5000, 2},
        {"only lone CRs", LineEnds::OnlyCr, false, 4096, 4},
        {"UTF-8 with a byte-order mark", LineEnds::Mixed, true, 6000, 3},
        {"info lines longer than a run", LineEnds::Mixed, false, 4096, 3, 9000},
        {"info lines longer than a run, only lone CRs", LineEnds::OnlyCr, false, 4096, 2, 5000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AwkwardFile awkward = awkwardFile(800, c.ends, c.utf8, c.longInfo);
        const QString name = path(QStringLiteral("awkward.pkt"));
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(awkward.bytes), awkward.bytes.size());
        out.close();
        ASSERT_GT(awkward.bytes.size(), 20 * c.pieceBytes) << "many runs, so that lines fall on their edges";

        const LoadedDocument plain = loadWith(name, false, c.pieceBytes, c.threads);
        // The reference holds what the file was written with.
        EXPECT_EQ(plain.points.size(), awkward.points);
        EXPECT_EQ(plain.texts.size(), awkward.texts);
        EXPECT_EQ(plain.infos.size(), awkward.infos);
        EXPECT_EQ(plain.globals[0], QString::number(awkward.lines));
        ASSERT_FALSE(plain.messages.isEmpty());
        ASSERT_EQ(awkward.badLines.size(), 2);
        EXPECT_EQ(plain.messages.first(),
                  QStringLiteral("Der er fejl i data ...\nFørste fejl i linje %1: %2\n2 linjer er ikke læst: linje %3 og %4")
                      .arg(awkward.firstBadLine)
                      .arg(awkward.firstBadText, awkward.badLines[0], awkward.badLines[1]));
        ASSERT_FALSE(plain.status.filter(QStringLiteral("10000 læst")).isEmpty());

        const LoadedDocument parallel = loadWith(name, true, c.pieceBytes, c.threads);
        expectSame(plain, parallel);
    }
}

// Adding a file selects what it brings and keeps the document: the runs
// of lines are taken in after the points already there.
TEST_F(PointFileParallelRead, AnAddedFileJoinsTheDocumentAsOnOneThread)
{
    const AwkwardFile first = awkwardFile(50, LineEnds::Mixed, false);
    const AwkwardFile second = awkwardFile(300, LineEnds::Mixed, false);
    const QString firstName = path(QStringLiteral("first.pkt")), secondName = path(QStringLiteral("second.pkt"));
    for (const auto &[name, bytes] : {std::pair{firstName, first.bytes}, std::pair{secondName, second.bytes}}) {
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    LoadedDocument results[2];
    for (const bool parallel : {false, true}) {
        setParallelPointFileRead(parallel ? 0 : std::numeric_limits<qint64>::max(), 4096, 3);
        clearDocumentLists();
        resetErrorWindow();
        loadFileName = firstName;
        const DocumentLoad firstLoad = get_data(false, true);
        ASSERT_TRUE(firstLoad);
        loadFileName = secondName;
        const DocumentLoad secondLoad = get_data(true, true);
        ASSERT_TRUE(secondLoad);
        results[parallel] = loadedDocument(firstLoad.messages + secondLoad.messages, {});
    }
    EXPECT_EQ(results[0].points.size(), first.points + second.points);
    EXPECT_EQ(numSel, second.points + second.texts);
    expectSame(results[0], results[1]);
}

// A file of points alone: its first run tells how many points the file
// holds, and nearly all of them are made side by side in room made for
// them at once, the rest after them as usual.
TEST_F(PointFileParallelRead, ThePointsOfTheFileGetTheirRoomAtOnce)
{
    constexpr int points = 20000;
    QByteArray bytes;
    for (int i = 0; i < points; ++i)
        bytes += QStringLiteral(" 6 P%1 K11.1 6100000.500 500000.250\r\n").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
    const QString name = path(QStringLiteral("points.pkt"));
    QFile out(name);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
    out.close();

    loadWith(name, true, 4096, 2);
    ASSERT_EQ(numPkt, points);
    int sideBySide = 1;
    for (const punkttype *p = pktFirst; p->next != nullptr && p->next == p + 1; p = p->next)
        ++sideBySide;
    // Without the room made at once the first block holds a few dozen.
    EXPECT_GE(sideBySide, points * 7 / 8);
    EXPECT_EQ(pktLast->pktnr, QStringLiteral("P%1").arg(points - 1));
}

}  // namespace
