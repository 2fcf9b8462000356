#include "core/pointfilelines.h"

#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/pointfilewrite.h"
#include "core/recordlines.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"

#include <QHash>
#include <QSet>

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

// Writes an object's info block unless the object written just before it
// in the same list carried the same block.
class InfoChain {
public:
    explicit InfoChain(bool enabled) : m_enabled(enabled) {}
    void before(infotype *info, const LineSink &sink)
    {
        if (!m_enabled)
            return;
        if (info != nullptr && info != m_lastInfo)
            writeInfoBlock(info, sink);
        m_lastInfo = info;
    }

private:
    bool m_enabled;
    infotype *m_lastInfo = nullptr;
};

// The base point numbers of an orto point: those of the first orto
// reference that names it.
class OrtoBases {
public:
    const ortotype *find(const QString &pktnr)
    {
        if (!m_built) {
            for (const ortotype *o = ortoFirst; o != nullptr; o = o->next)
                if (!m_byPnr.contains(o->pnr))
                    m_byPnr.insert(o->pnr, o);
            m_built = true;
        }
        return m_byPnr.value(pktnr, nullptr);
    }

private:
    bool m_built = false;
    QHash<QString, const ortotype *> m_byPnr;
};

void writeTexts(int method, bool selectedOnly, const LineSink &sink)
{
    traceLog(QStringLiteral("Tekster"));
    InfoChain chain(method < saveMethodViewer);
    for (txt_type *t = txtFirst; t != nullptr; t = t->next) {
        if (t->slettet != 0 || (selectedOnly && !t->selected))
            continue;
        chain.before(t->info, sink);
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

void writePoints(int method, bool selectedOnly, const LineSink &sink)
{
    traceLog(QStringLiteral("Punkter"));
    InfoChain chain(method < saveMethodViewer);
    OrtoBases bases;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet != 0 || (selectedOnly && !p->selected))
            continue;
        if (p->orto) {
            if (method == saveMethodClipboard)
                continue;
            chain.before(p->info, sink);
            writeOrtoPoint(p, bases, sink);
            continue;
        }
        chain.before(p->info, sink);
        double first = 0.0, second = 0.0;
        writerPair(p->xp, p->yp, first, second);
        if (method == saveMethodViewer)
            sink(putPunktLineCsv(p->pktnr, p->pkode, first, second, p->zp, p->oprind, p->rval1, p->rval2, p->rval3,
                                 p->iRot, p->grp, p->photoIdx, p->rval4, QStringLiteral("FULDT")));
        else
            sink(putPunktLine(p->pktnr, p->pkode, first, second, p->zp, p->oprind, p->rval1, p->rval2, p->rval3,
                              p->iRot, p->grp, p->photoIdx, p->rval4));
    }
}

// Info blocks that no point or text carries, deleted ones included (comment
// lines after the last object of a file): written after the points, so that
// saving the whole document keeps them. Blocks of deleted objects go with
// their objects.
void writeUncarriedInfo(const LineSink &sink)
{
    if (infoFirst == nullptr)
        return;
    QSet<const infotype *> carried;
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
    writeTexts(method, selectedOnly, sink);
    writePoints(method, selectedOnly, sink);
    if (method < saveMethodViewer && !selectedOnly)
        writeUncarriedInfo(sink);
}

QStringList pointFileLines(int method)
{
    QStringList lines;
    writePointFileLines(method, [&lines](const QString &line) { lines << line; });
    return lines;
}
