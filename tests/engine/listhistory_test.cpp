#include "engine/listhistory.h"

#include "core/pointvalues.h"
#include "engine/recordpool.h"

#include "support/documentfixture.h"

#include <QDataStream>
#include <QRandomGenerator>

#include <cstring>
#include <deque>
#include <limits>
#include <unordered_map>

namespace {

class ListHistoryTest : public qeltest::DocumentTest {
protected:
    void TearDown() override
    {
        history.clear();
        DocumentTest::TearDown();
    }

    // Everything a state keeps, in list order: each record's fields with its
    // links and info line told by position, numbers to the last bit.
    static QStringList describe()
    {
        QStringList lines;
        auto infoPlace = [](const infotype *line) {
            int k = 0;
            for (const infotype *i = infoFirst; i != nullptr; i = i->next, ++k)
                if (i == line)
                    return k;
            return line == nullptr ? -1 : -2;
        };
        auto exact = [](double value) { return QString::number(value, 'g', 17); };
        for (const infotype *i = infoFirst; i != nullptr; i = i->next)
            lines << QStringLiteral("i %1 %2 %3").arg(i->infoType).arg(i->info).arg(i->seqStart);
        for (const ortotype *o = ortoFirst; o != nullptr; o = o->next)
            lines << QStringLiteral("o %1 %2 %3").arg(o->pnr1, o->pnr2, o->pnr);
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            lines << QStringLiteral("p %1 %2 %3 %4 %5 %6 %7 %8 %9")
                         .arg(p->pktnr, p->pkode, p->oprind)
                         .arg(p->gkod)
                         .arg(exact(p->xp), exact(p->yp), exact(p->zp))
                         .arg(p->slettet)
                         .arg(infoPlace(p->info)) +
                         QStringLiteral(" %1 %2 %3 %4 %5 %6 %7 %8")
                             .arg(p->vis)
                             .arg(p->grp)
                             .arg(p->iRot)
                             .arg(exact(valuesOf(*p).rval1))
                             .arg(p->codeTableIdx)
                             .arg(p->bloknr)
                             .arg(p->orto)
                             .arg(p->plotramme);
        for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
            lines << QStringLiteral("t %1 %2 %3 %4 %5 %6 %7 %8")
                         .arg(t->pkode, t->txt, t->font)
                         .arg(exact(t->xp), exact(t->rot))
                         .arg(t->slettet)
                         .arg(t->size)
                         .arg(infoPlace(t->info));
        lines << QStringLiteral("n %1 %2 %3 %4 %5").arg(numPkt).arg(numTxt).arg(numOrto).arg(numInfo).arg(deleteLevel);
        return lines;
    }

    // The document now is the expected state, line by line.
    static void expectState(const QStringList &expected)
    {
        const QStringList now = describe();
        ASSERT_EQ(now.size(), expected.size());
        for (qsizetype k = 0; k < now.size(); ++k)
            ASSERT_EQ(now[k], expected[k]) << "line " << k;
    }

    // A document of n points in objects of five, an info block every 5000
    // points, a text every 1000 and an orto reference every 10000: large
    // enough to be compared in several pieces.
    static void buildHistoryDocument(int n)
    {
        for (int i = 0; i < n; ++i) {
            if (i % 5000 == 0)
                addInfoLine(2, QStringLiteral("block %1").arg(i));
            addPoint(QString::number(i + 1), i % 5 == 4 ? "K1.9" : "K1.1", 1000.0 + i * 0.25, 2000.0 + i * 0.5, i);
            if (i % 1000 == 0)
                addText("T1", QStringLiteral("text %1").arg(i));
            if (i % 10000 == 0)
                appendOrto(QString::number(i + 1), QString::number(i + 2), QString::number(i + 3));
        }
    }

    static punkttype *nthPoint(int k)
    {
        punkttype *p = pktFirst;
        for (; k > 0 && p->next != nullptr; --k)
            p = p->next;
        return p;
    }

    // One command's worth of changes of every kind.
    static void changeSomething(QRandomGenerator &random, int step)
    {
        const int points = numPkt;
        for (int k = 0; k < 20; ++k) {
            punkttype *p = nthPoint(int(random.bounded(points)));
            switch (random.bounded(7)) {
            case 0:
                p->xp += 1.5;
                break;
            case 1:
                p->pktnr[0] = u'X';  // the string changed where it lies
                break;
            case 2:
                p->pkode = QStringLiteral("K9.0");
                break;
            case 3:
                if (p->slettet == 0)
                    deletePkt(p, true);
                break;
            case 4: {
                NewPoint inserted;
                inserted.pktnr = QStringLiteral("new%1-%2").arg(step).arg(k);
                inserted.kode = QStringLiteral("K1.0");
                punkttype *after = p;
                insertPkt(after, inserted);  // in the middle of the list
                break;
            }
            case 5:
                p->grp = step;
                setValues(*p, PointValues{.rval1 = step * 0.5});
                break;
            default:
                p->info = infoLast;
                break;
            }
        }
        addInfoLine(2, QStringLiteral("info of step %1").arg(step));
        addText(QStringLiteral("T1"), QStringLiteral("text of step %1").arg(step));
        txtFirst->txt.append(u'!');
        appendOrto(QStringLiteral("a%1").arg(step), QStringLiteral("b"), QStringLiteral("c"));
        if (step % 3 == 0 && deleteLevel > 0)
            undoDelete();
        nthPoint(3)->selected = true;
    }

    ListHistory history;
};

// States held in the history come back exactly, newest first, whatever the
// commands between them changed, on a document large enough to be compared
// on several threads.
TEST_F(ListHistoryTest, StatesComeBackExactlyNewestFirst)
{
    for (int i = 0; i < 70000; ++i) {
        if (i % 5000 == 0)
            addInfoLine(2, QStringLiteral("block %1").arg(i));
        addPoint(QString::number(i + 1), i % 2 ? "K1.1" : "K1.9", i * 0.25, i * 0.5);
    }
    addText("T1", "first");
    QRandomGenerator random(7);
    std::deque<QStringList> expected;
    for (int step = 1; step <= 8; ++step) {
        expected.push_back(describe());
        history.push();
        if (history.size() > 5) {
            history.dropOldest();
            expected.pop_front();
        }
        changeSomething(random, step);
    }
    ASSERT_EQ(history.size(), 5);
    ASSERT_TRUE(history.sameDocument());
    while (history.size() > 0) {
        SCOPED_TRACE(history.size());
        history.restoreNewest();
        const QStringList now = describe();
        ASSERT_EQ(now.size(), expected.back().size());
        for (qsizetype k = 0; k < now.size(); ++k)
            ASSERT_EQ(now[k], expected.back()[k]) << "line " << k;
        expected.pop_back();

        EXPECT_EQ(numSel, 0);
        const punkttype *before = nullptr;
        for (const punkttype *p = pktFirst; p != nullptr; before = p, p = p->next) {
            ASSERT_EQ(p->prev, before);
            ASSERT_FALSE(p->selected);
        }
        EXPECT_EQ(pktLast, before);
    }
}

// After an undo the next command is taken against the restored document,
// and later undos still reach the older states.
TEST_F(ListHistoryTest, PushingAfterARestoreKeepsTheOlderStates)
{
    addPoint("1", "K1.0", 1.0, 1.0);
    const QStringList first = describe();
    history.push();
    addPoint("2", "K1.0");
    const QStringList second = describe();
    history.push();
    pktFirst->pktnr = "1a";
    addPoint("3", "K1.0");
    history.restoreNewest();
    EXPECT_EQ(describe(), second);

    pktLast->xp = 5.0;
    const QStringList moved = describe();
    history.push();
    addPoint("4", "K1.0");
    history.restoreNewest();
    EXPECT_EQ(describe(), moved);
    history.restoreNewest();
    EXPECT_EQ(describe(), first);
    EXPECT_EQ(history.size(), 0);
}

TEST_F(ListHistoryTest, ADroppedNewestStateLeavesTheOlderOnesWhole)
{
    addPoint("1", "K1.0", 1.0, 1.0);
    const QStringList first = describe();
    history.push();
    pktFirst->xp = 2.0;
    addPoint("2", "K1.0");
    const QStringList second = describe();
    history.push();
    // A snapshot that nothing used: gone, the document as it is.
    history.push();
    history.dropNewest();
    EXPECT_EQ(history.size(), 2);
    EXPECT_EQ(describe(), second);

    // Changes after the drop compare with the state before it.
    pktFirst->pktnr = "1a";
    addPoint("3", "K1.0");
    const QStringList third = describe();
    history.push();
    addPoint("4", "K1.0");
    history.restoreNewest();
    EXPECT_EQ(describe(), third);
    history.restoreNewest();
    EXPECT_EQ(describe(), second);
    history.restoreNewest();
    EXPECT_EQ(describe(), first);

    // The only state dropped: the next push starts afresh.
    history.push();
    history.dropNewest();
    EXPECT_EQ(history.size(), 0);
    addPoint("5", "K1.0");
    const QStringList fifth = describe();
    history.push();
    addPoint("6", "K1.0");
    history.restoreNewest();
    EXPECT_EQ(describe(), fifth);
}

TEST_F(ListHistoryTest, AClearedListEndsTheHistory)
{
    struct Case {
        const char *what;
        void (*clearIt)();
    };
    const Case cases[] = {
        {"all lists", [] { clearDocumentLists(); }},
        {"the info lines alone", [] { clearInfoLines(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::resetBaseLayer();
        addInfoLine(2, "x");
        addPoint("1", "K1.0");
        history.push();
        EXPECT_TRUE(history.sameDocument());
        c.clearIt();
        addInfoLine(2, "y");
        addPoint("2", "K1.0");
        EXPECT_FALSE(history.sameDocument());
        history.clear();
    }
}

// What a level keeps is the fields that changed: each kind of change comes
// back exactly across several levels, also when a level that nothing used
// was dropped in between and when the oldest levels went.
TEST_F(ListHistoryTest, EachKindOfChangeComesBackAcrossLevels)
{
    struct Change {
        const char *what;
        void (*apply)();
    };
    const Change changes[] = {
        {"every point moved",
         [] {
             for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
                 p->xp += 0.125;
                 p->yp -= 1.0 / 3.0;
             }
         }},
        {"numbers replaced and codes changed where they lie, every other point",
         [] {
             int k = 0;
             for (punkttype *p = pktFirst; p != nullptr; p = p->next, ++k)
                 if (k % 2 == 1) {
                     p->pktnr = p->pktnr + u'a';
                     p->pkode[1] = u'2';
                 }
         }},
        {"links: info lines, points inserted and deleted",
         [] {
             int k = 0;
             for (punkttype *p = pktFirst; p != nullptr; p = p->next, ++k) {
                 if (k % 3 == 0)
                     p->info = infoLast;
                 if (k % 7000 == 10) {
                     NewPoint inserted;
                     inserted.pktnr = QStringLiteral("in%1").arg(k);
                     inserted.kode = QStringLiteral("K1.0");
                     punkttype *after = p;
                     insertPkt(after, inserted);
                 }
                 if (k % 9000 == 20 && p->slettet == 0)
                     deletePkt(p, true);
             }
         }},
        {"small numbers of every fifth point",
         [] {
             int k = 0;
             for (punkttype *p = pktFirst; p != nullptr; p = p->next, ++k)
                 if (k % 5 == 0) {
                     p->grp = 3;
                     p->iRot += 450;
                     p->bloknr = 1234;
                 }
         }},
        {"texts, info lines and orto references",
         [] {
             for (txt_type *t = txtFirst; t != nullptr; t = t->next) {
                 t->txt.append(u'!');
                 t->xp += 2.0;
                 t->rot = 0.3;
             }
             infoFirst->info[0] = u'X';
             ortoFirst->pnr = QStringLiteral("99");
             addInfoLine(3, QStringLiteral("added"));
             addText(QStringLiteral("T2"), QStringLiteral("added"));
         }},
        {"every point moved, every third renamed",
         [] {
             int k = 0;
             for (punkttype *p = pktFirst; p != nullptr; p = p->next, ++k) {
                 p->zp *= -1.0;
                 if (k % 3 == 1)
                     p->oprind = QStringLiteral("O%1").arg(k);
             }
         }},
        {"nothing", [] {}},
    };
    buildHistoryDocument(70000);
    std::deque<QStringList> expected;
    int step = 0;
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        expected.push_back(describe());
        history.push();
        if (history.size() > 5) {
            history.dropOldest();
            expected.pop_front();
        }
        change.apply();
        if (++step == 3) {
            // A snapshot that nothing used: the next compares with the one
            // before it.
            history.push();
            history.dropNewest();
        }
        nthPoint(5)->selected = true;
    }
    ASSERT_EQ(history.size(), 5);
    while (history.size() > 0) {
        SCOPED_TRACE(history.size());
        history.restoreNewest();
        expectState(expected.back());
        expected.pop_back();
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            ASSERT_FALSE(p->selected);
    }
}

// The document as bytes: every field of every record in list order, links
// (next, the info line of a point or text, the heads and tails) told by
// position, strings by their text, numbers by their bits, the selection,
// the deletion numbers, the counts and the delete level.
QByteArray documentBytes()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    auto bits = [](double value) {
        quint64 word = 0;
        std::memcpy(&word, &value, sizeof word);
        return word;
    };
    // Each list's records numbered once, so that a link is told by its
    // position in one look-up instead of a walk from the head: -1 for none,
    // -2 for a record that is not in the list it should be in.
    auto numbered = [](const auto *first) {
        std::unordered_map<const void *, qint32> places;
        qint32 k = 0;
        for (const auto *r = first; r != nullptr; r = r->next, ++k)
            places.emplace(r, k);
        return places;
    };
    const auto infoPlaces = numbered(infoFirst);
    const auto ortoPlaces = numbered(ortoFirst);
    const auto pktPlaces = numbered(pktFirst);
    const auto txtPlaces = numbered(txtFirst);
    auto place = [](const std::unordered_map<const void *, qint32> &places, const void *record) {
        if (record == nullptr)
            return qint32(-1);
        const auto found = places.find(record);
        return found == places.end() ? qint32(-2) : found->second;
    };
    for (const infotype *i = infoFirst; i != nullptr; i = i->next)
        out << qint32(i->infoType) << i->info << i->seqStart << place(infoPlaces, i->next);
    for (const ortotype *o = ortoFirst; o != nullptr; o = o->next)
        out << o->pnr1 << o->pnr2 << o->pnr << place(ortoPlaces, o->next);
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        out << p->pktnr << p->pkode << p->oprind << bits(p->xp) << bits(p->yp) << bits(p->zp)
            << place(infoPlaces, p->info) << place(pktPlaces, p->next) << qint32(p->codeTableIdx) << qint32(p->bloknr)
            << qint32(p->slettet) << qint32(p->iRot) << qint32(p->grp) << qint32(p->photoIdx) << qint32(p->valuesIdx)
            << qint8(p->gkod) << p->vis << p->orto << p->plotramme << p->selected;
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        out << t->pkode << bits(t->xp) << bits(t->yp) << bits(t->zp) << qint32(t->pcolor) << bits(t->rot)
            << qint32(t->size) << qint32(t->just) << qint32(t->textboks) << qint32(t->codeTableIdx) << t->txt << t->vis
            << t->plotramme << qint32(t->bloknr) << qint32(t->quadniv) << place(infoPlaces, t->info) << t->font
            << qint32(t->slettet) << qint32(t->grp) << place(txtPlaces, t->next) << t->selected;
    out << place(pktPlaces, pktLast) << place(txtPlaces, txtLast) << place(infoPlaces, infoLast)
        << place(ortoPlaces, ortoLast) << qint32(numPkt) << qint32(numTxt) << qint32(numOrto) << qint32(numInfo)
        << qint32(numSel) << qint32(deleteLevel);
    return bytes;
}

// Levels of every kind, from those that keep only the coordinates a command
// changed to those that keep links and whole records: each undo gives the
// document back byte for byte as it was before the command, nothing
// selected.
TEST_F(ListHistoryTest, EveryKindOfLevelGivesTheDocumentBackByteForByte)
{
    struct Command {
        const char *what;
        void (*apply)();
    };
    const Command commands[] = {
        {"every point moved in the plane",
         [] {
             for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
                 p->xp += 10.0;
                 p->yp -= 0.001;
             }
         }},
        {"every height changed, every point selected",
         [] {
             for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
                 p->zp = p->zp == undefReal ? 1.0 : p->zp * 2.0;
                 p->selected = true;
             }
             numSel = numPkt;
         }},
        {"every point moved in space, every fourth deleted as one action",
         [] {
             beginDeleteAction();
             int k = 0;
             for (punkttype *p = pktFirst; p != nullptr; p = p->next, ++k) {
                 p->xp -= 3.0;
                 p->yp += 4.0;
                 p->zp += 5.0;
                 if (k % 4 == 0)
                     markPktDeleted(p);
             }
         }},
        {"points inserted at the head, in the middle and at the tail, one unlinked",
         [] {
             NewPoint inserted;
             inserted.kode = QStringLiteral("K2.0");
             inserted.pktnr = QStringLiteral("head");
             punkttype *before = nullptr;
             insertPkt(before, inserted);
             inserted.pktnr = QStringLiteral("middle");
             punkttype *middle = nthPoint(numPkt / 2);
             insertPkt(middle, inserted);
             inserted.pktnr = QStringLiteral("tail");
             punkttype *tail = pktLast;
             insertPkt(tail, inserted);
             punkttype *gone = nthPoint(7);  // unlinked as a command that removes it for good
             gone->prev->next = gone->next;
             gone->next->prev = gone->prev;
             --numPkt;
         }},
        {"numbers, codes, origins and small numbers of every other point",
         [] {
             int k = 0;
             for (punkttype *p = pktFirst; p != nullptr; p = p->next, ++k)
                 if (k % 2 == 0) {
                     p->pktnr += u'x';
                     p->pkode = QStringLiteral("K3.1");
                     p->oprind = QStringLiteral("O");
                     p->grp = 4;
                     p->iRot = 900;
                     p->photoIdx = 2;
                     p->codeTableIdx = 1;
                     p->bloknr = 77;
                     p->gkod = 1;
                     p->vis = false;
                     p->orto = true;
                     p->plotramme = true;
                     p->info = infoLast;
                 }
         }},
        {"every field of every text, info lines and orto references",
         [] {
             for (txt_type *t = txtFirst; t != nullptr; t = t->next) {
                 t->pkode = QStringLiteral("T9");
                 t->xp += 1.0;
                 t->yp += 2.0;
                 t->zp = 3.0;
                 t->pcolor = 5;
                 t->rot = 0.25;
                 t->size = 250;
                 t->just = 2;
                 t->textboks = 1;
                 t->codeTableIdx = 1;
                 t->txt += u'?';
                 t->vis = false;
                 t->plotramme = true;
                 t->bloknr = 9;
                 t->quadniv = 3;
                 t->info = infoFirst;
                 t->font = QStringLiteral("Arial");
                 t->slettet = 1;
                 t->grp = 6;
                 t->selected = true;
             }
             infoFirst->info[0] = u'#';
             infoFirst->seqStart = false;
             infoFirst->infoType = 4;
             ortoFirst->pnr1 = QStringLiteral("b1");
             addInfoLine(3, QStringLiteral("added"));
             addText(QStringLiteral("T2"), QStringLiteral("added"));
             appendOrto(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"));
         }},
        {"the deleted points undeleted", [] { undoDelete(); }},
    };
    buildHistoryDocument(70000);
    std::deque<QByteArray> before;
    for (const Command &command : commands) {
        for (punkttype *p = pktFirst; p != nullptr; p = p->next)
            p->selected = false;
        for (txt_type *t = txtFirst; t != nullptr; t = t->next)
            t->selected = false;
        numSel = 0;
        before.push_back(documentBytes());
        history.push();
        if (history.size() > 5) {
            history.dropOldest();
            before.pop_front();
        }
        command.apply();
        ASSERT_NE(documentBytes(), before.back()) << command.what << " changed nothing";
    }
    for (int undone = 0; history.size() > 0; ++undone) {
        SCOPED_TRACE(commands[std::size(commands) - 1 - std::size_t(undone)].what);
        history.restoreNewest();
        ASSERT_EQ(documentBytes(), before.back());
        before.pop_back();
    }
}

// A level keeps the fields that its command changed and no more: a move of
// every point in the plane two doubles per point, a change of every height
// one, a move of one point next to nothing; each undo gives its memory
// back.
TEST_F(ListHistoryTest, ALevelHoldsWhatItsCommandChanged)
{
    constexpr int points = 70000;
    constexpr std::size_t pages = 16 * sparsePageBytes;  // what the pieces of the document may round up
    buildHistoryDocument(points);
    history.push();
    const std::size_t base = largeRecordBlockBytes();

    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        p->xp += 1.0;
        p->yp += 1.0;
    }
    history.push();
    const std::size_t moved = largeRecordBlockBytes() - base;
    EXPECT_GE(moved, points * 2 * sizeof(double));
    EXPECT_LE(moved, points * 2 * sizeof(double) + pages);

    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->zp = 8.0;
    history.push();
    const std::size_t heights = largeRecordBlockBytes() - base - moved;
    EXPECT_GE(heights, points * sizeof(double));
    EXPECT_LE(heights, points * sizeof(double) + pages);

    nthPoint(100)->xp = -1.0;
    history.push();
    const std::size_t one = largeRecordBlockBytes() - base - moved - heights;
    EXPECT_GE(one, sizeof(double));
    EXPECT_LE(one, sparsePageBytes);

    history.restoreNewest();
    EXPECT_EQ(largeRecordBlockBytes(), base + moved + heights);
    history.restoreNewest();
    history.restoreNewest();
    EXPECT_EQ(largeRecordBlockBytes(), base);
}

// The mirror made ahead, a slice at a time while the document still changes
// between the slices, takes the document as it is at the push; one made for
// another document is not used.
TEST_F(ListHistoryTest, APreparedMirrorTakesTheDocumentAsItIsAtThePush)
{
    buildHistoryDocument(70000);
    EXPECT_TRUE(history.prepare(20000)) << "part of the document copied";
    // Records copied already and records not yet copied change; some are new.
    pktFirst->xp = -1.0;
    pktFirst->pktnr = QStringLiteral("first");
    pktLast->pkode[0] = u'Y';
    nthPoint(30000)->grp = 9;
    addPoint("new", "K1.0");
    txtFirst->txt = QStringLiteral("changed");
    while (history.prepare(20000)) {
    }
    pktFirst->next->zp = 5.0;  // after the whole document was copied
    deletePkt(nthPoint(100), true);
    const QStringList atPush = describe();
    history.push();
    EXPECT_FALSE(history.prepare(20000)) << "nothing is prepared while a state is held";
    QRandomGenerator random(11);
    changeSomething(random, 1);
    history.restoreNewest();
    expectState(atPush);

    EXPECT_FALSE(history.prepare(20000)) << "after the restore the mirror holds the document";

    // A new document: what was copied of the old one is not used.
    clearDocumentLists();
    buildHistoryDocument(40000);
    EXPECT_TRUE(history.prepare(20000));
    const QStringList fresh = describe();
    history.push();
    changeSomething(random, 2);
    history.restoreNewest();
    expectState(fresh);
}

// The mirror's copies hold their texts as any copy does: a text shared by
// many points, copied on several threads, stays while only the mirror holds
// it, and nothing holds it any more once the mirror goes too.
TEST_F(ListHistoryTest, TheMirrorHoldsTheTextsItCopiedUntilItGoes)
{
    const QString code = QString::fromLatin1("K7.1");  // characters of its own, not a literal's
    const QString number = QString::fromLatin1("12");
    buildHistoryDocument(70000);
    int k = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next, ++k) {
        p->pkode = code;
        if (k % 3 != 0)
            p->oprind = code;  // runs of the same text broken by others
        if (k % 7 == 0)
            p->pktnr = number;
    }
    EXPECT_FALSE(history.prepare(std::numeric_limits<std::size_t>::max())) << "the document copied";
    clearDocumentLists();
    EXPECT_FALSE(code.isDetached()) << "the mirror holds the code";
    EXPECT_FALSE(number.isDetached()) << "the mirror holds the number";
    history.clear();
    EXPECT_TRUE(code.isDetached()) << "nothing but this test holds the code";
    EXPECT_TRUE(number.isDetached()) << "nothing but this test holds the number";
}

// A budget beyond any document (a load copies the rest at once) copies
// what is left in one call, also after part was copied in slices.
TEST_F(ListHistoryTest, AnUnlimitedBudgetCopiesTheRestAtOnce)
{
    buildHistoryDocument(70000);
    EXPECT_TRUE(history.prepare(20000)) << "part of the document copied";
    EXPECT_FALSE(history.prepare(std::numeric_limits<std::size_t>::max())) << "the rest copied";
    EXPECT_FALSE(history.prepare(1)) << "nothing left";
    const QStringList atPush = describe();
    history.push();
    QRandomGenerator random(12);
    changeSomething(random, 1);
    history.restoreNewest();
    expectState(atPush);
}

}  // namespace
