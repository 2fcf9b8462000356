#include "engine/pointfilelines.h"

#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/pointvalues.h"
#include "core/recordlines.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/savemethods.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// The plane values as the line writers take them: in the order a "NW"
// system writes them, since the writers themselves exchange the two for
// "NE".
void writerPair(double xp, double yp, double &first, double &second)
{
    internalToFile(axisOrder, xp, yp, first, second);
    if (axisOrder == QLatin1String("NE"))
        swapReal(first, second);
}

// A line end inside a text would split its record line in two.
QString oneLine(const QString &text)
{
    QString result = trimRight(text);
    for (QChar &ch : result)
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    return result;
}

// The block from its first line up to the next line that starts a block.
void writeInfoBlock(const infotype *first, const LineSink &sink)
{
    sink(first->info);
    for (const infotype *line = first->next; line != nullptr && !line->seqStart; line = line->next)
        sink(line->info);
}

// Decides where info blocks go. A reader gives every object the block read
// last before it, so a block is written before an object whenever the
// block read last would otherwise differ from the object's own; besides,
// each list writes a block again where the block differs from that of the
// object written before it in the same list (ordinary points are compared
// with ordinary points only).
class InfoChain {
public:
    explicit InfoChain(bool enabled) : m_enabled(enabled) {}
    // Before an object of a list; previousInList is the block of the object
    // of the same kind written before it (nullptr for the first).
    void before(infotype *info, const infotype *previousInList, const LineSink &sink)
    {
        if (!m_enabled || info == nullptr)
            return;
        if (info != previousInList || info != m_lastWritten) {
            writeInfoBlock(info, sink);
            m_lastWritten = info;
        }
    }
    // Before an orto point: its block only where the block read last differs.
    void beforeOrto(infotype *info, const LineSink &sink) { before(info, m_lastWritten, sink); }

private:
    bool m_enabled;
    const infotype *m_lastWritten = nullptr;
};

// The base point numbers of an orto point: those of the first orto
// reference that names it.
class OrtoBases {
public:
    const ortotype *find(const QString &pktnr)
    {
        if (!m_built) {
            for (const ortotype *o = ortoFirst; o != nullptr; o = o->next)
                m_byPnr.emplace(o->pnr, o);  // the first of a number stays
            m_built = true;
        }
        const auto found = m_byPnr.find(pktnr);
        return found != m_byPnr.end() ? found->second : nullptr;
    }

private:
    bool m_built = false;
    // A standard map, not a QHash: Qt grows its hash inside an insertion
    // that may not throw, so that where the memory runs out there the
    // program would end; this one throws std::bad_alloc, which the save's
    // refusal takes.
    std::unordered_map<QString, const ortotype *> m_byPnr;
};

bool writtenText(const txt_type *t, bool selectedOnly) { return t->slettet == 0 && (!selectedOnly || t->selected); }

bool writtenPoint(const punkttype *p, int method, bool selectedOnly)
{
    return p->slettet == 0 && (!selectedOnly || p->selected) && !(p->orto && method == saveMethodClipboard);
}

// Texts from first up to (not including) end.
void writeTexts(txt_type *first, const txt_type *end, bool selectedOnly, InfoChain &chain,
                const infotype *&previous, const LineSink &sink)
{
    for (txt_type *t = first; t != end; t = t->next) {
        if (!writtenText(t, selectedOnly))
            continue;
        chain.before(t->info, previous, sink);
        previous = t->info;
        double first = 0.0, second = 0.0;
        writerPair(t->xp, t->yp, first, second);
        sink(putTekstLine(t->pkode, first, second, t->zp, t->rot, t->size, t->just, oneLine(t->txt)));
    }
}

// An orto point keeps its station and offset and the base numbers of its
// reference even when the base points are missing, so that no save drops
// it; without a reference the base lines are written as dashes.
void writeOrtoPoint(const punkttype *p, OrtoBases &bases, const LineSink &sink)
{
    traceLog(QStringLiteral("Orto"));
    const ortotype *ref = bases.find(p->pktnr);
    sink(putBaseLine(1, ref != nullptr ? ref->pnr1 : QString()));
    sink(putBaseLine(2, ref != nullptr ? ref->pnr2 : QString()));
    sink(putOrtoLine(p->pktnr, p->pkode, p->yp, p->xp));
}

// Points from first up to (not including) end.
void writePoints(punkttype *first, const punkttype *end, int method, bool selectedOnly, InfoChain &chain,
                 OrtoBases &bases, const infotype *&previous, const LineSink &sink)
{
    for (punkttype *p = first; p != end; p = p->next) {
        if (!writtenPoint(p, method, selectedOnly))
            continue;
        if (p->orto) {
            chain.beforeOrto(p->info, sink);
            writeOrtoPoint(p, bases, sink);
            continue;
        }
        chain.before(p->info, previous, sink);
        previous = p->info;
        double first = 0.0, second = 0.0;
        writerPair(p->xp, p->yp, first, second);
        const PointValues r = valuesOf(*p);
        if (method == saveMethodViewer)
            sink(putPunktLineCsv(p->pktnr, p->pkode, first, second, p->zp, p->oprind, r.rval1, r.rval2, r.rval3,
                                 p->iRot, p->grp, p->photoIdx, r.rval4, QStringLiteral("FULDT")));
        else
            sink(putPunktLine(p->pktnr, p->pkode, first, second, p->zp, p->oprind, r.rval1, r.rval2, r.rval3,
                              p->iRot, p->grp, p->photoIdx, r.rval4));
    }
}

// The first written object of a list that carries an info block (nullptr
// when none does): the objects before it carry none and must come before
// every info line of the file, or a reader would give them a block.
template <typename T, typename Written>
T *firstWithInfo(T *first, Written written)
{
    for (T *o = first; o != nullptr; o = o->next)
        if (written(o) && o->info != nullptr)
            return o;
    return nullptr;
}

// Texts, then points. When texts carry info blocks, the leading points
// that carry none are written before those texts.
void writeObjects(int method, bool selectedOnly, const LineSink &sink)
{
    InfoChain chain(method < saveMethodViewer);
    OrtoBases bases;
    const infotype *previousText = nullptr;
    const infotype *previousPoint = nullptr;
    traceLog(QStringLiteral("Tekster"));
    txt_type *textRest = firstWithInfo(txtFirst, [selectedOnly](const txt_type *t) {
        return writtenText(t, selectedOnly);
    });
    punkttype *pointRest = pktFirst;
    if (textRest != nullptr && method < saveMethodViewer) {
        writeTexts(txtFirst, textRest, selectedOnly, chain, previousText, sink);
        pointRest = firstWithInfo(pktFirst, [method, selectedOnly](const punkttype *p) {
            return writtenPoint(p, method, selectedOnly);
        });
        writePoints(pktFirst, pointRest, method, selectedOnly, chain, bases, previousPoint, sink);
        writeTexts(textRest, nullptr, selectedOnly, chain, previousText, sink);
    } else {
        writeTexts(txtFirst, nullptr, selectedOnly, chain, previousText, sink);
    }
    traceLog(QStringLiteral("Punkter"));
    writePoints(pointRest, nullptr, method, selectedOnly, chain, bases, previousPoint, sink);
}

// Info blocks that no point or text carries, deleted ones included (comment
// lines after the last object of a file): written after the points, so that
// saving the whole document keeps them. Blocks of deleted objects go with
// their objects.
void writeUncarriedInfo(const LineSink &sink)
{
    if (infoFirst == nullptr)
        return;
    std::unordered_set<const infotype *> carried;  // not a QSet, as above
    const infotype *last = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->info != nullptr && p->info != last)
            carried.insert(last = p->info);
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->info != nullptr)
            carried.insert(t->info);

    const infotype *block = infoFirst;
    while (block != nullptr) {
        bool isCarried = false;
        const infotype *end = block;
        do {
            isCarried = isCarried || carried.contains(end);
            end = end->next;
        } while (end != nullptr && !end->seqStart);
        if (!isCarried)
            for (const infotype *line = block; line != end; line = line->next)
                sink(line->info);
        block = end;
    }
}

}  // namespace

QString pointFileHeader1()
{
    return QStringLiteral(" 8 1==> Qel Grafisk Editor") + QString(12, QLatin1Char(' '))
           + QStringLiteral(", Katalog oprettet: ") + dateStr() + QLatin1Char(',') + timeStr();
}

QString pointFileHeader2()
{
    return QStringLiteral(" 8 2==> Opgave: ") + opgave + QStringLiteral(", Jnr.: ")
           + trimBlanks(admLines[admJournalLine]) + QStringLiteral(", Init.: ")
           + trimBlanks(admLines[admInitialsLine]);
}

void writePointFileLines(int method, const LineSink &sink)
{
    const bool selectedOnly =
        method == saveMethodSelected || method == saveMethodViewer || method == saveMethodClipboard;
    if (method < saveMethodViewer) {
        const QString header1 = pointFileHeader1();
        const QString header2 = pointFileHeader2();
        traceLog(QStringLiteral("Save_win: Header1"));
        traceLog(header1);
        sink(header1);
        traceLog(QStringLiteral("Save_win: Header2"));
        traceLog(header2);
        sink(header2);
        traceLog(QStringLiteral("Save_win: saveViewExtents"));
        if (saveViewExtents)
            for (int n = 1; n <= numUserViews; ++n)
                sink(putViewLine(n, views[n]));
    }
    writeObjects(method, selectedOnly, sink);
    if (method < saveMethodViewer && !selectedOnly)
        writeUncarriedInfo(sink);
}

QStringList pointFileLines(int method)
{
    QStringList lines;
    writePointFileLines(method, [&lines](const QString &line) { lines << line; });
    return lines;
}
