/*
 * Keeps the document as linked lists of points, texts, orto references and info lines, beside a
 * separate work line; the records live in pools that own them. Points enter one at a time through
 * insertPkt and its relatives, or as a block filled in parallel and then linked at the tail. Code
 * that links points must also keep the counts, the number index and the notices to the spatial
 * index in step. DocumentBuild keeps the earlier state during a build, so that an unfinished one
 * can be taken back whole.
 */
#include "engine/objectlists.h"

#include "core/fieldreaders.h"
#include "core/pointvalues.h"
#include "core/texthelpers.h"
#include "engine/documentpools.h"
#include "engine/recordpool.h"
#include "engine/extents.h"
#include "engine/parallelpieces.h"
#include "engine/symbology.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

punkttype *pktFirst = nullptr;
punkttype *pktLast = nullptr;
punkttype *pktCur = nullptr;
punkttype *pktNew = nullptr;
punkttype *insAfter = nullptr;
// Live points only. Deleted points stay linked, so this can be 0 while pktFirst is not null.
int numPkt = 0;

txt_type *txtFirst = nullptr;
txt_type *txtLast = nullptr;
txt_type *txtCur = nullptr;
txt_type *txtNew = nullptr;
int numTxt = 0;

ortotype *ortoFirst = nullptr;
ortotype *ortoLast = nullptr;
int numOrto = 0;

infotype *infoFirst = nullptr;
infotype *infoLast = nullptr;
infotype *infoNew = nullptr;
// The first line of the current block; new texts and points at the tail are tied to it.
infotype *infoBlock = nullptr;
// True while further lines join the current block. Inserting a point or a text closes it.
bool infoOpen = false;
int numInfo = 0;

punkttype *workFirst = nullptr;
punkttype *workLast = nullptr;
punkttype *workNew = nullptr;
int numWork = 0;
punkttype *workHit = nullptr;
punkttype workFirstCopy;
punkttype workLastCopy;

// Live selected points and texts counted together.
int numSel = 0;
int curObjNr = 0;
int deleteLevel = 0;

QString curPktnr;
QString curKode;
QString curOprind;
int curIRot = 0;
int aktGrp = 0;
txt_type newTxt;
QString gkod2;

unsigned documentGeneration = 0;
unsigned pointListEdits = 0;
unsigned pointListSnapshots = 0;

namespace {

// Every generation given so far: a build taken back gives the document its
// own generation back, and the next document still gets one never given.
unsigned generationsGiven = 0;

void startNewDocumentGeneration() { documentGeneration = ++generationsGiven; }

struct CursorReset {
    int id;
    std::function<void()> reset;
};
std::vector<CursorReset> &cursorResets()
{
    // A local static, so that other files can register a reset from their own global initialisers.
    static std::vector<CursorReset> resets;
    return resets;
}

// The first line of the last block of the info list, or nil.
infotype *lastInfoBlock()
{
    infotype *block = nullptr;
    // The null test lets the very first line count as a block start even without its seqStart
    // mark.
    for (infotype *i = infoFirst; i != nullptr; i = i->next)
        if (i->seqStart || block == nullptr)
            block = i;
    return block;
}

// after must not be null. The new point takes over its successor before after->next is
// overwritten; the other way round the rest of the list would be lost.
void linkPktAfter(punkttype *point, punkttype *after)
{
    point->prev = after;
    point->next = after->next;
    if (after->next != nullptr)
        after->next->prev = point;
    after->next = point;
    if (after == pktLast)
        pktLast = point;
}

// A list without live points becomes the list of this point alone; the
// deleted points that were still linked leave it for good.
void startPktList(punkttype *point)
{
    // Only deleted points can still be linked here, and their numbers must leave the index with
    // them.
    if (pktFirst != nullptr)
        invalidatePktnrIndex();
    point->prev = nullptr;
    point->next = nullptr;
    pktFirst = point;
    pktLast = point;
}

void resetPointCursors()
{
    pktCur = nullptr;
    pktNew = nullptr;
    // Reads pktLast, so callers must have put the list ends right before they call this.
    insAfter = pktLast;
}

void resetTextCursors()
{
    txtCur = nullptr;
    txtNew = nullptr;
}

void resetOutsideCursors()
{
    for (const CursorReset &entry : cursorResets())
        entry.reset();
}

// The symbology of a point of this code, looked up in the code table.
PktSymbology symbologyOf(const QString &kode)
{
    // setPktSymbology works on a whole record, so a throwaway one carries the code in and the
    // results out.
    punkttype probe;
    probe.pkode = kode;
    setPktSymbology(probe);
    return PktSymbology{probe.codeTableIdx, probe.gkod};
}

// What a new point record holds besides its links: the fields of `made`
// (its texts moved when it is given as an rvalue), its info block and
// symbology, and what every new point starts with. Any thread may fill
// records of its own this way.
template <class Made>
void fillNewRecord(punkttype &point, Made &&made, infotype *info, PktSymbology symbology)
{
    // Each forward moves out a single member, so the fields read further down still hold their
    // values.
    point.pktnr = std::forward<Made>(made).pktnr;
    point.pkode = std::forward<Made>(made).kode;
    point.oprind = std::forward<Made>(made).oprind;
    point.xp = made.x;
    point.yp = made.y;
    point.zp = made.z;
    point.iRot = made.iRot;
    point.grp = made.grp;
    point.photoIdx = made.photoIdx;
    point.info = info;
    point.codeTableIdx = symbology.codeTableIdx;
    point.gkod = symbology.gkod;
    point.vis = true;
    point.scaleOK = true;
    point.bloknr = 0;
}

// The info block of a point made at the tail.
infotype *tailInfo() { return numInfo > 0 ? infoBlock : nullptr; }

// Inserts the record `point`, made from `made`, after `after`.
void insertRecord(punkttype *point, punkttype *&after, const NewPoint &made, PktSymbology symbology)
{
    if (after == nullptr && numPkt > 0)
        after = pktLast;  // no insertion point given: append
    // Must be settled before the linking below, which moves pktLast.
    const bool atTail = after == pktLast;
    pktNew = point;
    // A point put in the middle shares the info block of the one before it, and one at the tail
    // takes the current block. With no live points after may be null; the numPkt test keeps it
    // from being read.
    fillNewRecord(*point, made, (atTail || numPkt <= 0) ? tailInfo() : numInfo > 0 ? after->info : nullptr, symbology);

    if (numPkt <= 0)
        startPktList(point);
    else
        linkPktAfter(point, after);
    // This is the caller's variable and moves on, so repeated calls insert in order: in the list
    // A, D with after at A, inserting B and then C gives A, B, C, D.
    after = point;
    pktnrIndexAdd(point);
    notePointInserted(point);

    ++numPkt;
    addToExtents(point->xp, point->yp, point->zp);
    dataChanged = true;
    infoOpen = false;
}

}  // namespace

NewPoint activeNewPoint()
{
    NewPoint point;
    point.iRot = curIRot;
    point.grp = aktGrp;
    return point;
}

void insertPkt(punkttype *&after, const NewPoint &made)
{
    insertRecord(pktPool().make(), after, made, symbologyOf(made.kode));
}

PktAppender::PktAppender(std::size_t expected) { pktPool().reserveLaidOut(expected); }

PktSymbology PktAppender::symbology(const QString &kode)
{
    // A code goes to the code table once per appender, so a change to the table during the
    // appender's life is not seen for codes already met.
    const auto known = m_byCode.find(kode);
    if (known != m_byCode.end())
        return known->second;
    const PktSymbology found = symbologyOf(kode);
    m_byCode.emplace(kode, found);
    return found;
}

void PktAppender::append(const NewPoint &made)
{
    punkttype *after = pktLast;
    insertRecord(pktPool().make(), after, made, symbology(made.kode));
}

// The lower bounds start at plus infinity and the upper ones at minus infinity, so the first real
// value sets both, and a lower bound above its upper one marks an axis that got none. The y and z
// bounds copy the x bounds, which must therefore be declared before them in the class.
PktAppender::Piece::Piece(const SymbologyByCode &byCode, punkttype *records, std::size_t total,
                          std::size_t first, punkttype *before, infotype *info)
    : m_byCode(byCode), m_records(records), m_total(total), m_next(first), m_before(before), m_info(info),
      m_xmin(std::numeric_limits<double>::infinity()), m_xmax(-std::numeric_limits<double>::infinity()),
      m_ymin(m_xmin), m_ymax(m_xmax), m_zmin(m_xmin), m_zmax(m_xmax)
{
}

void PktAppender::Piece::put(const NewPoint &made) { putRecord(made); }

void PktAppender::Piece::put(NewPoint &&made) { putRecord(std::move(made)); }

template <class Made>
void PktAppender::Piece::putRecord(Made &&made)
{
    // The block has room for m_total records, and a write beyond it would land in other memory, so
    // the program is ended.
    if (m_next >= m_total)
        qFatal("PktAppender::Piece::put: more points than the appender has room for");
    // Equal data pointer and length mean the same shared text, so a run of points with one code
    // string needs no comparison of characters.
    const bool sameText = made.kode.constData() == m_lastKode.constData() && made.kode.size() == m_lastKode.size();
    if (!m_lastKnown || (!sameText && made.kode != m_lastKode)) {
        // The map is only read here, because other pieces may be reading it at the same time. A
        // code it lacks is left for appendMany to settle.
        const auto known = m_byCode.find(made.kode);
        m_lastKnown = known != m_byCode.end();
        m_lastKode = made.kode;
        if (m_lastKnown)
            m_lastSymbology = known->second;
    }
    // As addToExtents takes them in: a NaN widens nothing, an undefined
    // height is left out.
    if (made.x < m_xmin)
        m_xmin = made.x;
    if (made.x > m_xmax)
        m_xmax = made.x;
    if (made.y < m_ymin)
        m_ymin = made.y;
    if (made.y > m_ymax)
        m_ymax = made.y;
    if (!isUndef(made.z)) {
        if (made.z < m_zmin)
            m_zmin = made.z;
        if (made.z > m_zmax)
            m_zmax = made.z;
    }
    // The code and coordinates are used above this point, since the texts of made may be moved out
    // on the next line.
    punkttype *point = new (m_records + m_next) punkttype();
    fillNewRecord(*point, std::forward<Made>(made), m_info, m_lastSymbology);
    // Until appendMany looks the code up, the record carries the symbology of an earlier code.
    if (!m_lastKnown)
        m_unknown.push_back(point);
    // The records lie side by side, so the links follow from the addresses, even to a neighbour in
    // another piece that is not constructed yet. Of three records the first gets m_before behind
    // it and the third gets null ahead.
    point->prev = m_next == 0 ? m_before : point - 1;
    point->next = m_next + 1 < m_total ? point + 1 : nullptr;
    ++m_next;
}

// Works in three steps: the given codes are looked up, the pieces are filled into one block of
// records, possibly on several threads, and the block is then linked and the shared state updated
// by the caller's thread. fill must put exactly count points into its piece and touch nothing
// shared without care of its own. The list ends and counts change only after the block is
// complete, so an exception before that leaves them as they were.
void PktAppender::appendMany(std::size_t n, std::span<const QString> codes,
                             const std::function<void(std::size_t first, std::size_t count, Piece &piece)> &fill)
{
    if (n == 0)
        return;
    for (const QString &kode : codes)
        symbology(kode);
    // Without live points the block becomes the whole list, even where deleted points are still
    // linked, as in startPktList.
    punkttype *const before = numPkt <= 0 ? nullptr : pktLast;
    infotype *const info = tailInfo();
    // Rounded up, so one record more than a full piece gives two. The vector has its full size
    // beforehand and each piece fills its own slot, so the threads need no lock.
    std::vector<std::unique_ptr<Piece>> pieces((n + recordsPerPiece - 1) / recordsPerPiece);
    punkttype *const first = pktPool().makeSideBySide(n, [&](punkttype *records) {
        forEachRecordPiece(n, [&](std::size_t from, std::size_t count) {
            auto piece = std::unique_ptr<Piece>(new Piece(m_byCode, records, n, from, before, info));
            fill(from, count, *piece);
            // A piece left short would have links leading to records that were not constructed.
            if (piece->m_next != from + count)
                qFatal("PktAppender::appendMany: a part was not filled");
            pieces[from / recordsPerPiece] = std::move(piece);
        });
    });

    // Linked as the first of them would be by insertPkt at the tail.
    if (before == nullptr) {
        if (pktFirst != nullptr)
            invalidatePktnrIndex();  // the deleted points still linked leave the list
        pktFirst = first;
    } else {
        // The first record already points back to the old tail; this is the missing half of the
        // link.
        before->next = first;
    }
    pktLast = first + (n - 1);
    pktNew = pktLast;
    // An axis that met no value still has its infinite bounds, which would ruin the extents; a NaN
    // is passed instead.
    auto orNaN = [](double lo, double hi, double v) {
        return lo <= hi ? v : std::numeric_limits<double>::quiet_NaN();
    };
    for (const std::unique_ptr<Piece> &piece : pieces) {
        for (punkttype *point : piece->m_unknown) {
            const PktSymbology found = symbology(point->pkode);
            point->codeTableIdx = found.codeTableIdx;
            point->gkod = found.gkod;
        }
        const double zmin = piece->m_zmin <= piece->m_zmax ? piece->m_zmin : undefReal;
        const double zmax = piece->m_zmin <= piece->m_zmax ? piece->m_zmax : undefReal;
        // The box goes in as two points, its low corner here and its high corner next.
        addToExtents(orNaN(piece->m_xmin, piece->m_xmax, piece->m_xmin),
                     orNaN(piece->m_ymin, piece->m_ymax, piece->m_ymin), zmin);
        addToExtents(orNaN(piece->m_xmin, piece->m_xmax, piece->m_xmax),
                     orNaN(piece->m_ymin, piece->m_ymax, piece->m_ymax), zmax);
    }
    // Runs after the unknown codes are settled, so notePointInserted is given records with their
    // final symbology.
    for (punkttype *point = first; point != first + n; ++point) {
        pktnrIndexAdd(point);
        notePointInserted(point);
    }
    numPkt += int(n);
    dataChanged = true;
    infoOpen = false;
}

void addTxt()
{
    txt_type *text = txtPool().make();
    txtNew = text;
    text->txt = newTxt.txt;
    text->pkode = newTxt.pkode;
    text->xp = newTxt.xp;
    text->yp = newTxt.yp;
    text->zp = newTxt.zp;
    text->size = newTxt.size;
    text->rot = newTxt.rot;
    text->just = newTxt.just;
    // The group and the info block come from the current state, whatever newTxt holds.
    text->grp = aktGrp;
    text->info = numInfo > 0 ? infoBlock : nullptr;
    getTxtSymbology(text->pkode, text->pcolor, text->vis, text->font, text->textboks, text->codeTableIdx);
    addToExtents(text->xp, text->yp, 0.0);
    if (numTxt <= 0)
        txtFirst = nullptr;  // deleted texts still linked leave the list
    // With txtFirst null, appendTxtRecord starts a new chain and does not read txtLast, so
    // clearing the head was enough.
    appendTxtRecord(text);
    infoOpen = false;
}

void addInfoLine(int recType, const QString &line)
{
    int pos = 0;
    int err = 0;
    int type = 0;
    // A line that itself begins with type 8 or 80 to 90 is kept as it is under that type. With
    // recType 8, "85 abc" stays type 85, while "12 abc" is stored as "8 12 abc".
    getInt(line, type, pos, err);
    if (err == 0 && (type == 8 || (type >= 80 && type <= 90)))
        appendInfo(type, line);
    else
        appendInfo(recType, QString::number(recType) + u' ' + line);
}

void addWorkPkt(const QString &pktnr, double x, double y, double z)
{
    punkttype *vertex = workPool().make();
    workNew = vertex;
    vertex->pktnr = pktnr;
    vertex->pkode = QStringLiteral("0");
    vertex->gkod = gkVertex;
    vertex->xp = x;
    vertex->yp = y;
    vertex->zp = z;
    vertex->prev = workLast;
    // The former last vertex becomes an inner one and the new one takes the open end. Three calls
    // leave gkVertex, gkVertex, gkOpenEnd; a lone vertex stays gkVertex.
    if (workLast != nullptr) {
        workLast->gkod = gkVertex;
        workLast->next = vertex;
        vertex->gkod = gkOpenEnd;
    } else {
        workFirst = vertex;
    }
    workLast = vertex;
    ++numWork;
}

punkttype *newPktRecord() { return pktPool().make(); }

void reservePktRecords(std::size_t n) { pktPool().reserveLaidOut(n); }

// Links a record whose fields the caller has filled. Unlike insertPkt it leaves the extents,
// dataChanged, pktNew and infoOpen alone, and it accepts deleted records, which do not raise
// numPkt.
void appendPktRecord(punkttype *point)
{
    point->next = nullptr;
    point->prev = pktLast;
    if (pktLast != nullptr)
        pktLast->next = point;
    else
        pktFirst = point;
    pktLast = point;
    pktnrIndexAdd(point);
    if (point->slettet == 0)
        ++numPkt;
    notePointAppended(point->slettet == 0 ? 1 : 0);
}

// Copies whole records into one block at the tail and returns its first, or null for no sources. A
// source must be given once only: with selectCopies its flag is cleared after the copying, so a
// second copy of it would come out unselected. dataChanged is left to the caller.
punkttype *appendPktCopies(std::span<punkttype *const> sources, bool selectCopies, const PktCopyOffset &offset)
{
    const std::size_t n = sources.size();
    if (n == 0)
        return nullptr;
    // Pieces of a few MB: each thread clears the fresh pages it writes
    // while the others copy theirs.
    constexpr std::size_t piece = 16384;
    const bool moves = offset.moves();
    // What the extents take in of each piece's moved copies.
    struct CopiedBox {
        double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin,
               zmin = xmin, zmax = -xmin;
    };
    // One box per piece, so the threads do not share any: 20000 moved copies need 2. Without a
    // move the vector is empty and the extents loop at the end does nothing.
    std::vector<CopiedBox> boxes(moves ? (n + piece - 1) / piece : 0);
    // Taken whether or not the tail is deleted: unlike appendMany, this keeps deleted points
    // linked even when no live ones are left.
    punkttype *const before = pktLast;
    punkttype *const first = pktPool().makeSideBySide(n, [&](punkttype *copies) {
        spreadOverThreads((n + piece - 1) / piece, [&](std::size_t k) {
            const std::size_t from = k * piece, to = std::min(n, from + piece);
            for (std::size_t i = from; i < to; ++i) {
                // The copy brings the source's links along, so both must be set anew. One record
                // of the pair then loses its selected flag, which leaves the number of selected
                // points unchanged.
                punkttype *const copy = new (copies + i) punkttype(*sources[i]);
                copy->prev = i == 0 ? before : copies + i - 1;
                copy->next = i + 1 < n ? copies + i + 1 : nullptr;
                (selectCopies ? sources[i] : copy)->selected = false;
            }
            if (!moves)
                return;
            CopiedBox &box = boxes[k];
            for (std::size_t i = from; i < to; ++i) {
                punkttype &copy = copies[i];
                copy.xp += offset.dx;
                copy.yp += offset.dy;
                if (offset.moveZ && !isUndef(copy.zp))
                    copy.zp += offset.dz;
                copy.bloknr = 0;
                // As addToExtents takes them in: a NaN widens nothing, an
                // undefined height is left out.
                box.xmin = std::min(box.xmin, copy.xp);
                // The bound stands first on purpose: std::min and std::max return their first
                // argument when a comparison with NaN fails, so the bound survives.
                box.xmax = std::max(box.xmax, copy.xp);
                box.ymin = std::min(box.ymin, copy.yp);
                box.ymax = std::max(box.ymax, copy.yp);
                if (!isUndef(copy.zp)) {
                    box.zmin = std::min(box.zmin, copy.zp);
                    box.zmax = std::max(box.zmax, copy.zp);
                }
            }
        });
    });
    (before != nullptr ? before->next : pktFirst) = first;
    pktLast = first + (n - 1);
    for (std::size_t i = 0; i < n; ++i)
        pktnrIndexAdd(first + i);
    numPkt += int(n);
    for (const CopiedBox &box : boxes) {
        // An axis on which every copy was NaN widens nothing.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const bool xs = box.xmin <= box.xmax, ys = box.ymin <= box.ymax, zs = box.zmin <= box.zmax;
        addToExtents(xs ? box.xmin : nan, ys ? box.ymin : nan, zs ? box.zmin : undefReal);
        addToExtents(xs ? box.xmax : nan, ys ? box.ymax : nan, zs ? box.zmax : undefReal);
    }
    notePointAppended(n);
    return first;
}

txt_type *newTxtRecord() { return txtPool().make(); }

void appendTxtRecord(txt_type *text)
{
    text->next = nullptr;
    if (txtFirst == nullptr)
        txtFirst = text;
    else
        txtLast->next = text;
    txtLast = text;
    if (text->slettet == 0)
        ++numTxt;
}

ortotype *appendOrto(const QString &pnr1, const QString &pnr2, const QString &pnr)
{
    ortotype *orto = ortoPool().make();
    orto->pnr1 = pnr1;
    orto->pnr2 = pnr2;
    orto->pnr = pnr;
    if (ortoFirst == nullptr)
        ortoFirst = orto;
    else
        ortoLast->next = orto;
    ortoLast = orto;
    ++numOrto;
    return orto;
}

infotype *appendInfo(int infoType, const QString &line)
{
    infotype *info = infoPool().make();
    infoNew = info;
    info->infoType = infoType;
    info->info = line;
    // With the lines a and b, then a point, then the line c, a and c start blocks and b joins the
    // block of a, to which the point is tied.
    if (!infoOpen || infoBlock == nullptr) {
        info->seqStart = true;
        infoBlock = info;
    }
    if (infoFirst == nullptr)
        infoFirst = info;
    else
        infoLast->next = info;
    infoLast = info;
    ++numInfo;
    infoOpen = true;
    return info;
}

void clearInfoLines()
{
    // Objects that stay must not point into the freed lines.
    if (infoPool().size() > 0) {
        // The walks take in deleted records as well, since these are still linked and hold the
        // same pointers.
        for (punkttype *p = pktFirst; p != nullptr; p = p->next)
            p->info = nullptr;
        for (txt_type *t = txtFirst; t != nullptr; t = t->next)
            t->info = nullptr;
        for (punkttype *w = workFirst; w != nullptr; w = w->next)
            w->info = nullptr;
        workFirstCopy.info = nullptr;
        workLastCopy.info = nullptr;
    }
    infoPool().clear();
    infoFirst = nullptr;
    infoLast = nullptr;
    infoNew = nullptr;
    infoBlock = nullptr;
    numInfo = 0;
    infoOpen = false;
    resetOutsideCursors();
}

void clearWorkLine()
{
    workPool().clear();
    workFirst = nullptr;
    workLast = nullptr;
    workNew = nullptr;
    workHit = nullptr;
    numWork = 0;
    workFirstCopy = punkttype{};
    workLastCopy = punkttype{};
}

void clearPktList()
{
    notePointListChanged();
    // numSel also counts texts, so only this list's share is taken off. It has to happen before
    // the pool is cleared, while the records can still be read.
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->selected && p->slettet == 0 && numSel > 0)
            --numSel;
    clearWorkLine();  // its copies may point to nothing but the list
    pktPool().clear();
    clearPointValues();
    pktFirst = nullptr;
    pktLast = nullptr;
    numPkt = 0;
    invalidatePktnrIndex();
    resetPointCursors();
    resetOutsideCursors();
}

void clearTxtList()
{
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->selected && t->slettet == 0 && numSel > 0)
            --numSel;
    txtPool().clear();
    txtFirst = nullptr;
    txtLast = nullptr;
    numTxt = 0;
    resetTextCursors();
    resetOutsideCursors();
}

void clearOrtoList()
{
    ortoPool().clear();
    ortoFirst = nullptr;
    ortoLast = nullptr;
    numOrto = 0;
}

void clearDocumentLists()
{
    clearPktList();
    clearTxtList();
    clearOrtoList();
    // Comes after the points and texts, so the walks that clear info pointers find empty lists.
    clearInfoLines();
    numSel = 0;
    deleteLevel = 0;
    startNewDocumentGeneration();
    releaseSpareRecordBlocks();
    resetListCursors();
}

// Everything of the lists that a build puts back when it does not keep what
// it made.
struct DocumentBuild::Held {
    Kind kind;
    // Replace: the document's own records, set aside.
    RecordPool<punkttype> pkts;
    RecordPool<txt_type> txts;
    RecordPool<infotype> infos;
    RecordPool<ortotype> ortos;
    // Append: how many records each pool held.
    std::size_t pktCount = 0, txtCount = 0, infoCount = 0, ortoCount = 0;
    punkttype *pktFirst, *pktLast, *pktCur, *pktNew, *insAfter;
    txt_type *txtFirst, *txtLast, *txtCur, *txtNew;
    ortotype *ortoFirst, *ortoLast;
    infotype *infoFirst, *infoLast, *infoNew, *infoBlock;
    bool infoOpen;
    int numPkt, numTxt, numOrto, numInfo, numSel, deleteLevel;
    bool dataChanged;
    // These initialisers run when the constructor makes the Held, before it changes anything, so
    // they catch the old generation and extents.
    unsigned generation = documentGeneration;
    double extents[6] = {extXMin, extXMax, extYMin, extYMax, extZMin, extZMax};
};

// The braces fill Held by position, so a member added or moved there must be added or moved here
// as well. Replace sets the pools aside by swapping; Append goes on working in them.
DocumentBuild::DocumentBuild(Kind kind)
    : m_held(new Held{kind, {}, {}, {}, {}, 0, 0, 0, 0, pktFirst, pktLast, pktCur, pktNew, insAfter, txtFirst,
                      txtLast, txtCur, txtNew, ortoFirst, ortoLast, infoFirst, infoLast, infoNew, infoBlock,
                      infoOpen, numPkt, numTxt, numOrto, numInfo, numSel, deleteLevel, dataChanged})
{
    Held &held = *m_held;
    if (kind == Kind::Append) {
        // The counts are enough for an append: takeBack cuts the pools down to them again.
        held.pktCount = pktPool().size();
        held.txtCount = txtPool().size();
        held.infoCount = infoPool().size();
        held.ortoCount = ortoPool().size();
        return;
    }
    // Nothing below allocates: the document goes aside whole, and the lists
    // start empty, as clearDocumentLists leaves them.
    held.pkts.swap(pktPool());
    held.txts.swap(txtPool());
    held.infos.swap(infoPool());
    held.ortos.swap(ortoPool());
    pktFirst = pktLast = nullptr;
    txtFirst = txtLast = nullptr;
    ortoFirst = ortoLast = nullptr;
    infoFirst = infoLast = nullptr;
    numPkt = numTxt = numOrto = numInfo = 0;
    numSel = 0;
    deleteLevel = 0;
    resetPointCursors();
    resetTextCursors();
    infoNew = nullptr;
    infoBlock = nullptr;
    infoOpen = false;
    // The lists hold another document from now on: nothing worked out from
    // the one set aside (its index, its undo levels) is taken for this one.
    startNewDocumentGeneration();
    invalidatePktnrIndex();
    notePointListChanged();
}

// After a commit nothing is held and this does nothing. Otherwise leaving the scope, by an
// exception too, puts the document back.
DocumentBuild::~DocumentBuild() { takeBack(); }

void DocumentBuild::commit()
{
    if (!m_held)
        return;
    // Emptying m_held first makes a second commit, or the takeBack in the destructor, do nothing.
    const std::unique_ptr<Held> held = std::move(m_held);
    if (held->kind == Kind::Append)
        return;
    // The document set aside goes for good: with it the work line, whose
    // copies point into it, and whatever outside held a record of it.
    clearWorkLine();
    held->pkts.clear();
    held->txts.clear();
    held->infos.clear();
    held->ortos.clear();
    releaseSpareRecordBlocks();
    resetOutsideCursors();
}

void DocumentBuild::takeBack() noexcept
{
    if (!m_held)
        return;
    const std::unique_ptr<Held> held = std::move(m_held);
    if (held->kind == Kind::Replace) {
        pktPool().clear();
        txtPool().clear();
        infoPool().clear();
        ortoPool().clear();
        // The saved list pointers lead into these records, so the pools must be back before the
        // pointers are used. The build's emptied pools go away with held.
        pktPool().swap(held->pkts);
        txtPool().swap(held->txts);
        infoPool().swap(held->infos);
        ortoPool().swap(held->ortos);
    } else {
        // Drops the records made since the build began. Only the links of the old tails are mended
        // below, so an append build must add at the tails: a record linked into the middle would
        // vanish while its neighbours still pointed to it.
        pktPool().truncate(held->pktCount);
        txtPool().truncate(held->txtCount);
        infoPool().truncate(held->infoCount);
        ortoPool().truncate(held->ortoCount);
        pktPool().releaseEmptyTail();
        txtPool().releaseEmptyTail();
        infoPool().releaseEmptyTail();
        ortoPool().releaseEmptyTail();
        // The tails end the lists again.
        if (held->pktLast != nullptr)
            held->pktLast->next = nullptr;
        if (held->txtLast != nullptr)
            held->txtLast->next = nullptr;
        if (held->ortoLast != nullptr)
            held->ortoLast->next = nullptr;
        if (held->infoLast != nullptr)
            held->infoLast->next = nullptr;
    }
    pktFirst = held->pktFirst;
    pktLast = held->pktLast;
    pktCur = held->pktCur;
    pktNew = held->pktNew;
    insAfter = held->insAfter;
    txtFirst = held->txtFirst;
    txtLast = held->txtLast;
    txtCur = held->txtCur;
    txtNew = held->txtNew;
    ortoFirst = held->ortoFirst;
    ortoLast = held->ortoLast;
    infoFirst = held->infoFirst;
    infoLast = held->infoLast;
    infoNew = held->infoNew;
    infoBlock = held->infoBlock;
    infoOpen = held->infoOpen;
    numPkt = held->numPkt;
    numTxt = held->numTxt;
    numOrto = held->numOrto;
    numInfo = held->numInfo;
    numSel = held->numSel;
    deleteLevel = held->deleteLevel;
    dataChanged = held->dataChanged;  // nothing of the build is kept
    // The records of the document are back as they were, and so is what
    // was worked out from them.
    documentGeneration = held->generation;
    extXMin = held->extents[0];
    extXMax = held->extents[1];
    extYMin = held->extents[2];
    extYMax = held->extents[3];
    extZMin = held->extents[4];
    extZMax = held->extents[5];
    // Both the number index and the spatial index may still know records of the build, so they are
    // told once the old list stands again.
    invalidatePktnrIndex();
    notePointListChanged();
    resetOutsideCursors();
    // A build is taken back most often where memory ran short: the blocks
    // its records had go back to the system, not to the spares kept for
    // the next request.
    releaseSpareRecordBlocks();
}

QString noMemoryToLoadMessage(const QString &fileName)
{
    return QStringLiteral("Der er ikke hukommelse nok til at indlæse filen %1; intet af filen er indlæst.")
        .arg(fileName);
}

// The ids are not reused, so removing one cannot hit a later entry. A reset that refers to an
// object must be removed before that object goes.
int addListCursorReset(std::function<void()> reset)
{
    static int lastId = 0;
    cursorResets().push_back(CursorReset{++lastId, std::move(reset)});
    return lastId;
}

void removeListCursorReset(int id)
{
    std::erase_if(cursorResets(), [id](const CursorReset &entry) { return entry.id == id; });
}

void resetListCursors()
{
    resetPointCursors();
    resetTextCursors();
    infoNew = infoLast;
    // Found again by walking the info list. New tail points are tied to this block, while the next
    // info line starts one of its own.
    infoBlock = lastInfoBlock();
    infoOpen = false;
    resetOutsideCursors();
}

void resetObjectLists()
{
    clearDocumentLists();
    // Must follow clearDocumentLists, which gives out a generation itself; the other way round the
    // document would be left at 1.
    documentGeneration = 0;
    generationsGiven = 0;
    curObjNr = 0;
    dataChanged = false;
    curPktnr.clear();
    curKode.clear();
    curOprind.clear();
    curIRot = 0;
    aktGrp = 0;
    newTxt = txt_type{};
    oprindMode = 0;
    specialOprind.clear();
    gkod2.clear();
}
