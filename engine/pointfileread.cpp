#include "engine/pointfileread.h"

#include "core/codetable.h"
#include "core/fieldreaders.h"
#include "core/linetally.h"
#include "core/mainwindowhooks.h"
#include "core/numberfield.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/pointvalues.h"
#include "core/recordlines.h"
#include "core/textarena.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/codevisibility.h"
#include "engine/extents.h"
#include "engine/mesharrays.h"
#include "engine/objectlists.h"
#include "engine/ortocoord.h"
#include "engine/recordpool.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/usablecpus.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

int lineCount = 0;
bool viewsRead = false;
bool readError = false;
bool loadingData = false;
bool manyPoints = false;

namespace {

// A first point further north than this suggests a UTM file read under
// another coordinate system.
constexpr double utmNorthing = 6000000.0;
// At most this many orto points are named in the message about missing
// base points.
constexpr int maxNamedOrtoPoints = 50;

// The texts of one load, decoded in the file's encoding. Texts of their
// own (point numbers, the texts of text lines, info lines) are packed side
// by side in an arena when they are ASCII, as point numbers nearly always
// are: a heap block each would cost more than the point's record.
class LoadTexts {
public:
    explicit LoadTexts(bool utf8) : m_utf8(utf8) {}

    QString decode(std::string_view bytes) const
    {
        if (bytes.empty())
            return QString();  // as the text readers give a missing field
        const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
        return m_utf8 ? QString::fromUtf8(view) : platform::decodeWindows1252(view);
    }

    // A text of its own; ASCII reads the same in Windows-1252 and UTF-8.
    QString own(std::string_view bytes)
    {
        unsigned char high = 0;
        for (const char c : bytes)
            high |= static_cast<unsigned char>(c);
        if (high >= 0x80)
            return decode(bytes);
        return m_arena.text(QLatin1StringView(bytes.data(), qsizetype(bytes.size())));
    }

private:
    bool m_utf8;
    TextArena m_arena;
};

// The texts of one field of the records (their codes, or their origins):
// every record whose field has the same bytes shares one text, instead of
// a text of its own per record. A file of ever new values (an origin per
// point) stops filling the table once it is large; those fields get texts
// of their own.
class SharedTexts {
public:
    const QString &shared(std::string_view bytes, LoadTexts &texts)
    {
        // Codes come in runs (the vertices of one object) and origins often
        // repeat: the last text found is tried first.
        if (m_last != nullptr && m_last->first == bytes)
            return m_last->second;
        auto it = m_texts.find(bytes);
        if (it == m_texts.end()) {
            if (m_texts.size() >= maxShared) {
                m_unshared = texts.own(bytes);
                return m_unshared;
            }
            it = m_texts.emplace(std::string(bytes), texts.decode(bytes)).first;
        }
        m_last = &*it;
        return it->second;
    }

private:
    static constexpr std::size_t maxShared = 4096;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
    const std::pair<const std::string, QString> *m_last = nullptr;  // nodes of the map never move
    QString m_unshared;
};

int definedOrZero(int value)
{
    return isUndefInt(value) ? 0 : value;
}

// A fitted window's side below this has no size and is widened, to the
// other side or, when that has none either, to emptyFittedSide (as the
// current window is squared).
constexpr double minFittedSide = 0.0001;
constexpr double emptyFittedSide = 10.0;

// The user views (1 to 4) that the file being read has given.
std::array<bool, numUserViews + 1> userViewsRead{};

// A view line sets its user view; it and the header lines ("==>") are not
// kept. False for any other type-8 line, which is an info line. A view line
// whose values cannot be read gives ok false and sets nothing: its window
// is fitted to the data as that of a view the file does not hold.
bool readViewOrHeaderLine(const QString &line, bool &ok)
{
    if (const int nr = viewLineNr(line); nr != 0) {
        int readNr = 0;
        view_type view = views[size_t(nr)];
        getViewLine(line, readNr, view, ok);
        if (ok) {
            views[size_t(nr)] = view;
            userViewsRead[size_t(nr)] = true;
            viewsRead = true;
        }
    }
    return line.contains(QLatin1String("==>"));
}

// Whether the current window was given by the file.
bool currentViewRead()
{
    if (viewIdx >= 1 && viewIdx <= numUserViews)
        return userViewsRead[size_t(viewIdx)];
    return viewsRead;
}

// The windows that the file did not give take the data's extents: every
// user window without a readable view line, and the print, previous and
// next windows when the file gave no view at all. Their rotations stay.
// Extents without width or height (one point, points on one line) are
// widened about their centre to the other side, or to 10 map units: a
// window is never of size 0.
void fitViewsNotRead()
{
    view_type fitted{extXMin, extYMin, extXMax, extYMax, 0.0};
    const double width = extXMax - extXMin, height = extYMax - extYMin;
    double side = std::max(width, height);
    if (!(side >= minFittedSide))
        side = emptyFittedSide;
    if (!(width >= minFittedSide)) {
        const double cx = (extXMin + extXMax) / 2;
        fitted.xmin = cx - side / 2;
        fitted.xmax = cx + side / 2;
    }
    if (!(height >= minFittedSide)) {
        const double cy = (extYMin + extYMax) / 2;
        fitted.ymin = cy - side / 2;
        fitted.ymax = cy + side / 2;
    }
    for (int k = 1; k <= nextViewIdx; ++k) {
        const bool read = k <= numUserViews ? userViewsRead[size_t(k)] : viewsRead;
        if (!read)
            views[size_t(k)] = view_type{fitted.xmin, fitted.ymin, fitted.xmax, fitted.ymax, views[size_t(k)].rot};
    }
}

// One record line cut into the fields that are kept (the table of
// engine/pointfileread.h), before anything of it reaches the lists: a line
// is cut on any thread, and its record is made from this on the GUI
// thread, in file order.
struct ParsedLine {
    enum Kind : std::uint8_t { Dropped, Point, Orto, Text, Base, Eight, Info };
    Kind kind = Dropped;
    bool ok = true;
    // A point line whose height is not a number the program takes ("nan",
    // "1e308", beyond coordinateRange): the point is made without height.
    bool heightRefused = false;
    int type = 0;
    // The line's bytes, from the start of the run of lines it came in.
    std::size_t begin = 0, length = 0;
    double xp = 0.0, yp = 0.0, zp = undefReal;
    PointValues values;
    int iRot = 0, grp = 0, photoIdx = 0;
    double rot = 0.0;
    int size = 100, just = 0;
    // Point and orto: number, code, origin (of a point line also when it
    // cannot be read). Text: code and text. Base: the number in pktnr.
    // Info: the whole line in text.
    QString pktnr, kode, oprind, text;
};

// Cuts record lines into ParsedLines; one per thread, kept for the whole
// load, so that the texts of its lines share as in one reader.
class LineParser {
public:
    LineParser(bool utf8, const QString &axisOrder)
        : m_texts(utf8), m_order(axisOrder), m_exchange(axisOrder == QLatin1String("NE"))
    {
    }

    void parse(std::string_view line, ParsedLine &out)
    {
        out.ok = true;
        int pos = 0;
        int err = 0;
        int type = 0;
        getInt(ByteLine(line), type, pos, err);
        out.type = type;
        if (err != 0) {
            out.kind = ParsedLine::Dropped;  // empty, or not beginning with an integer
            return;
        }
        switch (type) {
        case 6:
            parsePoint(line, out);
            return;
        case 5:
            parseOrtoPoint(line, out);
            return;
        case 10:
        case 12:
            parseText(line, out);
            return;
        case 51:
        case 52:
            out.kind = ParsedLine::Base;
            getBaseLine(ByteLine(line), m_pktnr, out.ok);
            out.ok = true;  // a base line is never told as an error
            out.pktnr = m_texts.decode(m_pktnr);
            return;
        case 8:
            out.kind = ParsedLine::Eight;  // a view or header line, else an info line
            return;
        default:
            out.kind = ParsedLine::Info;
            out.text = m_texts.own(line);
            return;
        }
    }

private:
    void parsePoint(std::string_view line, ParsedLine &out)
    {
        out.kind = ParsedLine::Point;
        double first = 0.0, second = 0.0, z = undefReal;
        double r1 = undefReal, r2 = undefReal, r3 = undefReal, r4 = undefReal;
        int i1 = undefInt, i2 = undefInt, i3 = undefInt;
        bool heightUnreadable = false;
        getPunktLine(ByteLine(line), m_pktnr, m_kode, first, second, z, m_oprind, r1, r2, r3, i1, i2, i3, r4,
                     out.ok, &heightUnreadable);
        out.pktnr = m_texts.own(m_pktnr);
        out.kode = m_codes.shared(m_kode, m_texts);
        out.oprind = m_origins.shared(m_oprind, m_texts);
        // A position the program does not take is no position: the line
        // is told as one that cannot be read.
        if (!isAcceptedCoordinate(first) || !isAcceptedCoordinate(second))
            out.ok = false;
        if (!out.ok)
            return;
        if (heightUnreadable || !isAcceptedHeight(z)) {
            z = undefReal;
            out.heightRefused = true;
        }
        if (m_exchange)
            std::swap(first, second);  // getPunktLine gives a "NE" pair exchanged; back to file order
        fileToInternal(m_order, first, second, out.xp, out.yp);
        out.zp = z;
        out.values = PointValues{r1, r2, r3, r4};
        out.iRot = definedOrZero(i1);
        out.grp = definedOrZero(i2);
        out.photoIdx = definedOrZero(i3);
    }

    void parseOrtoPoint(std::string_view line, ParsedLine &out)
    {
        out.kind = ParsedLine::Orto;
        double station = 0.0, offset = 0.0;
        getOrtoLine(ByteLine(line), m_pktnr, m_kode, station, offset, out.ok);
        if (!isAcceptedCoordinate(station) || !isAcceptedCoordinate(offset))
            out.ok = false;
        out.pktnr = m_texts.own(m_pktnr);
        out.kode = m_codes.shared(m_kode, m_texts);
        out.yp = station;
        out.xp = offset;
        out.zp = undefReal;
    }

    void parseText(std::string_view line, ParsedLine &out)
    {
        out.kind = ParsedLine::Text;
        double first = 0.0, second = 0.0, z = undefReal, rot = 0.0;
        int size = 100, just = 0;
        getTekstLine(ByteLine(line), m_kode, first, second, z, rot, size, just, m_text, out.ok);
        out.kode = m_codes.shared(m_kode, m_texts);
        if (!isAcceptedCoordinate(first) || !isAcceptedCoordinate(second) || !isAcceptedHeight(z))
            out.ok = false;
        if (!out.ok)
            return;
        fileToInternal(m_order, first, second, out.xp, out.yp);
        out.zp = z;
        out.rot = rot;
        out.size = size;
        out.just = just;
        out.text = m_texts.own(m_text);
    }

    LoadTexts m_texts;
    SharedTexts m_codes;
    SharedTexts m_origins;
    const QString m_order;
    const bool m_exchange;
    // Fields of the line being cut; their room is kept from line to line.
    std::string m_pktnr, m_kode, m_oprind, m_text;
};

// Makes the records of parsed lines, in file order, on the GUI thread. The
// number, code and origin of the latest line reach the line globals
// (curPktnr, curKode, curOprind) once, in publishLineValues when the lines
// are read: each point takes its texts straight from its line, without
// passing them through the globals (every copy of a shared text costs).
class LineApplier {
public:
    explicit LineApplier(bool utf8) : m_texts(utf8) {}

    // line is the line's bytes (for a type-8 line, which is decoded here).
    void apply(ParsedLine &parsed, std::string_view line, bool selected, bool &ok)
    {
        ok = parsed.ok;
        switch (parsed.kind) {
        case ParsedLine::Dropped:
            return;
        case ParsedLine::Point:
            applyPoint(parsed, selected);
            return;
        case ParsedLine::Orto:
            applyOrtoPoint(parsed, selected);
            return;
        case ParsedLine::Text:
            applyText(parsed, selected);
            return;
        case ParsedLine::Base:
            (parsed.type == 51 ? base1Pktnr : base2Pktnr) = std::move(parsed.pktnr);
            infoOpen = false;
            return;
        case ParsedLine::Eight:
            ok = true;
            if (!readViewOrHeaderLine(m_texts.decode(line), ok))
                appendInfo(parsed.type, m_texts.own(line));
            return;
        case ParsedLine::Info:
            appendInfo(parsed.type, parsed.text);
            return;
        }
    }

    QString decode(std::string_view bytes) const { return m_texts.decode(bytes); }

    // The line globals take the values of the latest line that set them.
    void publishLineValues() const
    {
        if (m_lastPktnr != nullptr)
            curPktnr = *m_lastPktnr;
        if (m_lastKode != nullptr)
            curKode = *m_lastKode;
        if (m_lastOprind != nullptr)
            curOprind = *m_lastOprind;
    }

    // Whether an orto point was made.
    bool madeOrtoPoints() const { return m_madeOrtoPoints; }

private:
    // The point takes the number, code and origin of its line and is linked
    // at the tail of the list.
    void appendNewPoint(punkttype *point, ParsedLine &parsed, bool selected)
    {
        point->pktnr = std::move(parsed.pktnr);
        point->pkode = std::move(parsed.kode);
        point->oprind = std::move(parsed.oprind);
        m_lastPktnr = &point->pktnr;  // records never move
        m_lastKode = &point->pkode;
        m_lastOprind = &point->oprind;
        point->selected = selected;
        point->info = numInfo > 0 ? infoBlock : nullptr;
        appendPktRecord(point);
        if (selected)
            ++numSel;
    }

    // The texts of a line that made no record stay for the globals.
    void keepFailed(ParsedLine &parsed)
    {
        m_failedPktnr = std::move(parsed.pktnr);
        m_failedKode = std::move(parsed.kode);
        m_failedOprind = std::move(parsed.oprind);
        m_lastPktnr = &m_failedPktnr;
        m_lastKode = &m_failedKode;
        m_lastOprind = &m_failedOprind;
    }

    void applyPoint(ParsedLine &parsed, bool selected)
    {
        infoOpen = false;
        if (!parsed.ok) {
            keepFailed(parsed);
            return;
        }
        punkttype *point = newPktRecord();
        point->xp = parsed.xp;
        point->yp = parsed.yp;
        point->zp = parsed.zp;
        setValues(*point, parsed.values);
        point->iRot = parsed.iRot;
        point->grp = parsed.grp;
        point->photoIdx = parsed.photoIdx;
        if (!selected)
            addToExtents(point->xp, point->yp, point->zp);
        appendNewPoint(point, parsed, selected);
    }

    void applyOrtoPoint(ParsedLine &parsed, bool selected)
    {
        static const QString blankOprind = QStringLiteral(" ");
        parsed.oprind = blankOprind;
        infoOpen = false;
        if (!parsed.ok) {
            keepFailed(parsed);
            return;
        }
        punkttype *point = newPktRecord();
        point->yp = parsed.yp;
        point->xp = parsed.xp;
        point->zp = undefReal;
        point->orto = true;
        appendOrto(base1Pktnr, base2Pktnr, parsed.pktnr);
        appendNewPoint(point, parsed, selected);
        m_madeOrtoPoints = true;
    }

    void applyText(ParsedLine &parsed, bool selected)
    {
        infoOpen = false;
        if (!parsed.ok) {
            m_failedKode = std::move(parsed.kode);
            m_lastKode = &m_failedKode;
            return;
        }
        txt_type *txt = newTxtRecord();
        txt->pkode = std::move(parsed.kode);
        m_lastKode = &txt->pkode;
        txt->xp = parsed.xp;
        txt->yp = parsed.yp;
        txt->zp = parsed.zp;
        txt->rot = parsed.rot;
        txt->size = parsed.size;
        txt->just = parsed.just;
        txt->txt = std::move(parsed.text);
        txt->selected = selected;
        txt->info = numInfo > 0 ? infoBlock : nullptr;
        if (!selected)
            addToExtents(txt->xp, txt->yp, 0.0);
        appendTxtRecord(txt);
        if (selected)
            ++numSel;
    }

    LoadTexts m_texts;
    // Where the values of the latest line are: in its record or, for a line
    // that made none, in the m_failed texts.
    const QString *m_lastPktnr = nullptr;
    const QString *m_lastKode = nullptr;
    const QString *m_lastOprind = nullptr;
    QString m_failedPktnr, m_failedKode, m_failedOprind;
    bool m_madeOrtoPoints = false;
};

// Reads the record lines of one file one by one on this thread.
class PointLineReader {
public:
    explicit PointLineReader(bool utf8) : m_parser(utf8, axisOrder), m_applier(utf8) {}

    void read(std::string_view line, bool selected, bool &ok)
    {
        ++lineCount;
        m_parsed = ParsedLine{};
        m_parser.parse(line, m_parsed);
        m_applier.apply(m_parsed, line, selected, ok);
    }

    LineApplier &applier() { return m_applier; }
    // Whether the point of the line read last was made without its height.
    bool heightRefused() const { return m_parsed.heightRefused; }

private:
    LineParser m_parser;
    LineApplier m_applier;
    ParsedLine m_parsed;
};

// The lines of a run in the order of the file: each ends at CR LF, LF or a
// lone CR (as TextFileReader::readLine cuts them); a last line without an
// end is a line too, an end at the end of the run begins none.
template <class Take>
void forEachLineOf(std::string_view run, Take take)
{
    const char *data = run.data();
    const std::size_t size = run.size();
    std::size_t pos = 0;
    while (pos < size) {
        const char *begin = data + pos;
        const std::size_t unread = size - pos;
        const char *lf = static_cast<const char *>(std::memchr(begin, '\n', unread));
        const std::size_t span = lf != nullptr ? std::size_t(lf - begin) : unread;
        const char *cr = static_cast<const char *>(std::memchr(begin, '\r', span));
        const char *stop = cr != nullptr ? cr : lf;
        if (stop == nullptr) {
            take(pos, unread);
            return;
        }
        take(pos, std::size_t(stop - begin));
        pos = std::size_t(stop - data) + 1;
        if (stop == cr && pos < size && data[pos] == '\n')
            ++pos;
    }
}

// A file this large is cut into fields on several threads.
constexpr qint64 defaultParallelReadFrom = qint64(8) << 20;
qint64 parallelReadFrom = defaultParallelReadFrom;
// The runs of lines handed to the threads are about this large.
constexpr qsizetype defaultPieceBytes = qsizetype(128) << 10;
qsizetype parallelPieceBytes = defaultPieceBytes;
// At most this many threads cut lines, the GUI thread included.
constexpr unsigned maxReadThreads = 8;
// Threads asked for; 0 as many as the process may run on.
unsigned parallelReadThreads = 0;

unsigned threadsToUse()
{
    if (parallelReadThreads > 0)
        return std::min(parallelReadThreads, maxReadThreads);
    return std::min(platform::usableCpus(), maxReadThreads);
}

// The load proper on several threads: the GUI thread reads the file in runs
// of whole lines and hands them out; helpers (and the GUI thread, while it
// would wait) cut each run into ParsedLines; the GUI thread makes the
// records of each run in file order, so that the lists, the line numbers,
// the texts and the first line told as an error are those of a reading
// line by line. Memory stays within a few runs, however large the file.
class ParallelLineReader {
public:
    ParallelLineReader(platform::TextFileReader &reader, LineApplier &applier, unsigned threads, qint64 fileBytes)
        : m_reader(reader), m_applier(applier), m_utf8(reader.encoding() != platform::TextEncoding::Windows1252),
          m_order(axisOrder), m_fileBytes(fileBytes), m_pieces(threads + 2)
    {
        for (unsigned i = 0; i < threads; ++i)
            m_parsers.push_back(std::make_unique<LineParser>(m_utf8, m_order));
        for (unsigned i = 1; i < threads; ++i) {
            try {
                m_helpers.emplace_back([this, i] { help(*m_parsers[i]); });
            } catch (const std::system_error &) {
                break;  // no more threads to be had: those started (and this one) do the work
            } catch (const std::bad_alloc &) {
                break;
            }
        }
    }

    ~ParallelLineReader()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_work.notify_all();
        m_helpers.clear();  // joins
    }

    ParallelLineReader(const ParallelLineReader &) = delete;
    ParallelLineReader &operator=(const ParallelLineReader &) = delete;

    // Reads every line (up to the most points a load takes); the first line
    // that cannot be read is told in firstBadNr and firstBadLine, every one
    // in badLines, and those whose heights were refused in refusedHeights.
    void read(bool selected, int &firstBadNr, QString &firstBadLine, LineTally &badLines, LineTally &refusedHeights)
    {
        const std::size_t count = m_pieces.size();
        for (std::size_t k = 0; k < count; ++k)
            readPiece(m_pieces[k]);
        for (std::size_t head = 0;; head = (head + 1) % count) {
            Piece &piece = m_pieces[head];
            if (!waitParsed(piece))
                return;  // the file is read
            if (piece.order == 0)
                reservePointsOfFile(piece);
            const std::string_view run(piece.lines.data(), std::size_t(piece.lines.size()));
            for (ParsedLine &parsed : piece.parsed) {
                if (numPkt >= maxPktCount)
                    return;
                ++lineCount;
                const std::string_view line = run.substr(parsed.begin, parsed.length);
                bool ok = true;
                m_applier.apply(parsed, line, selected, ok);
                if (!ok && !readError) {
                    readError = true;
                    firstBadNr = lineCount;
                    firstBadLine = m_applier.decode(line);
                }
                if (!ok)
                    badLines.add(lineCount);
                if (parsed.heightRefused)
                    refusedHeights.add(lineCount);
                if (lineCount % progressLines == 0)
                    mainwin::wr_status(QString::number(lineCount) + QStringLiteral(" læst ..."));
            }
            readPiece(piece);
        }
    }

private:
    static constexpr std::size_t maxKeptLines = 8192;
    enum class State { Empty, Waiting, Parsing, Parsed };
    struct Piece {
        QByteArray bytes;  // owns the lines
        QByteArrayView lines;
        std::vector<ParsedLine> parsed;
        State state = State::Empty;
        std::uint64_t order = 0;  // pieces read before it
    };

    // The next run of lines into a piece whose records are made; it stays
    // empty at the end of the file.
    void readPiece(Piece &piece)
    {
        QByteArrayView lines;
        const bool read = m_reader.readLineBlock(piece.bytes, lines, parallelPieceBytes);
        {
            const std::lock_guard lock(m_mutex);
            piece.lines = lines;
            piece.state = read ? State::Waiting : State::Empty;
            piece.order = m_piecesRead++;
        }
        if (read)
            m_work.notify_one();
    }

    // Room for the points that the file holds, going by its first piece,
    // laid out at once on every thread (engine/recordpool.h): fresh memory
    // is otherwise cleared page by page on this thread as each record is
    // made, the largest share of a first load. Slightly less than the
    // estimate, so that a file whose first lines hold more points than
    // the rest leaves little room unused; the points beyond it take
    // blocks as usual. Nothing when the blocks of a document replaced are
    // kept for the load: their memory is laid out already. Where the room
    // cannot be had in one piece, none is laid out ahead.
    void reservePointsOfFile(const Piece &first)
    {
        std::size_t points = 0;
        for (const ParsedLine &parsed : first.parsed)
            if (parsed.ok && (parsed.kind == ParsedLine::Point || parsed.kind == ParsedLine::Orto))
                ++points;
        if (points == 0 || first.lines.isEmpty())
            return;
        const double estimate = double(points) * double(m_fileBytes) / double(first.lines.size()) * 15.0 / 16.0;
        const auto room = std::size_t(std::min(estimate, double(maxPktCount - numPkt)));
        if (room * sizeof(punkttype) <= spareRecordBlockBytes())
            return;
        try {
            reservePktRecords(room);
        } catch (const std::bad_alloc &) {
            // No room in one piece: the points take blocks as they come,
            // and the load fails only where those cannot be had.
        }
    }

    static void parsePiece(Piece &piece, LineParser &parser)
    {
        // The room of a piece of many short lines is not kept for the
        // pieces after it.
        if (piece.parsed.capacity() > maxKeptLines)
            std::vector<ParsedLine>().swap(piece.parsed);
        piece.parsed.clear();
        const std::string_view run(piece.lines.data(), std::size_t(piece.lines.size()));
        // Room for the lines at once: grown line by line, the vector would
        // leave the copies it outgrew behind as free memory of this thread.
        std::size_t lineTotal = 0;
        forEachLineOf(run, [&](std::size_t, std::size_t) { ++lineTotal; });
        piece.parsed.reserve(lineTotal);
        forEachLineOf(run, [&](std::size_t begin, std::size_t length) {
            ParsedLine &parsed = piece.parsed.emplace_back();
            parsed.begin = begin;
            parsed.length = length;
            parser.parse(run.substr(begin, length), parsed);
        });
    }

    // Waits until the piece is cut into lines, cutting pieces meanwhile;
    // false when it is empty (the end of the file). What a helper threw
    // while it cut a piece (std::bad_alloc where memory ran short) comes
    // out here, on the thread that reads.
    bool waitParsed(Piece &piece)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_failure)
                std::rethrow_exception(m_failure);
            if (piece.state == State::Empty)
                return false;
            if (piece.state == State::Parsed)
                return true;
            Piece *todo = piece.state == State::Waiting ? &piece : oldestWaiting();
            if (todo == nullptr) {
                m_done.wait(lock);
                continue;
            }
            todo->state = State::Parsing;
            lock.unlock();
            parsePiece(*todo, *m_parsers[0]);
            lock.lock();
            todo->state = State::Parsed;
        }
    }

    // The waiting piece that was read first (pieces are read in the order
    // of the ring, from its head on).
    Piece *oldestWaiting()
    {
        Piece *oldest = nullptr;
        for (Piece &piece : m_pieces)
            if (piece.state == State::Waiting && (oldest == nullptr || piece.order < oldest->order))
                oldest = &piece;
        return oldest;
    }

    // A helper thread: cuts waiting pieces until told to stop. What it
    // throws is kept for the reading thread (waitParsed), and the helpers
    // take no further piece.
    void help(LineParser &parser)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            Piece *todo = nullptr;
            m_work.wait(lock, [&] { return m_stop || m_failure || (todo = oldestWaiting()) != nullptr; });
            if (m_stop || m_failure)
                return;
            todo->state = State::Parsing;
            lock.unlock();
            try {
                parsePiece(*todo, parser);
            } catch (...) {
                lock.lock();
                if (!m_failure)
                    m_failure = std::current_exception();
                m_done.notify_one();
                m_work.notify_all();
                return;
            }
            lock.lock();
            todo->state = State::Parsed;
            m_done.notify_one();
        }
    }

    platform::TextFileReader &m_reader;
    LineApplier &m_applier;
    const bool m_utf8;
    const QString m_order;
    const qint64 m_fileBytes;
    std::vector<Piece> m_pieces;
    std::vector<std::unique_ptr<LineParser>> m_parsers;  // [0] the GUI thread's
    std::mutex m_mutex;
    std::condition_variable m_work;  // a piece waits to be cut, or the helpers stop
    std::condition_variable m_done;  // a piece was cut
    bool m_stop = false;
    std::exception_ptr m_failure;  // the first exception a helper threw
    std::uint64_t m_piecesRead = 0;
    std::vector<std::jthread> m_helpers;  // last: joined first
};

bool documentEmpty()
{
    return numPkt == 0 && numTxt == 0;
}

// Code system 1 follows a first point code with a ".", 3 one without. The
// geometry digit and the table row of every code depend on the system: the
// objects get their symbology after this.
void followFirstPointCode()
{
    if (numPkt == 0 || pktFirst == nullptr)
        return;
    const bool dotted = pktFirst->pkode.contains(u'.');
    if (kodeSystem == 1 && dotted)
        kodeSystem = 3;
    else if (kodeSystem == 3 && !dotted)
        kodeSystem = 1;
}

void warnAboutCoordinateSystem(QStringList &messages)
{
    if (numPkt > 0 && pktFirst != nullptr && axisOrder != QLatin1String("NE") && pktFirst->yp > utmNorthing)
        messages << QStringLiteral("Koordinatsystem er måske forkert - Ret evt. til UTM i Indstillinger");
}

// Orto points whose base points are missing stay in the document; the user
// is told which they are, because the map cannot place them and a save
// cannot write them.
void warnAboutOrtoPointsWithoutBase(QStringList &messages)
{
    const QStringList missing = ortoPointsWithoutBase();
    if (missing.isEmpty())
        return;
    QString names = missing.mid(0, maxNamedOrtoPoints).join(QStringLiteral(", "));
    if (missing.size() > maxNamedOrtoPoints)
        names += QStringLiteral(" og %1 flere").arg(missing.size() - maxNamedOrtoPoints);
    messages << QStringLiteral("Basispunkter mangler for ortopunkt: ") + names;
}

// What a read changes besides the lists, as it was before: a read that is
// refused puts it back, so that the document is as it was.
class ReadStateBefore {
public:
    ReadStateBefore()
        : m_views(views), m_showTexts(showTexts),
          m_viewsRead(viewsRead), m_userViewsRead(userViewsRead), m_base1(base1Pktnr), m_base2(base2Pktnr),
          m_kodeSystem(kodeSystem)
    {
        for (int i = 1; i <= numKode && i <= kodeTabLast; ++i)
            m_codesShown[std::size_t(i)] = kodeTab[std::size_t(i)].vis;
    }

    void restore() const noexcept
    {
        views = m_views;
        showTexts = m_showTexts;
        viewsRead = m_viewsRead;
        userViewsRead = m_userViewsRead;
        base1Pktnr = m_base1;
        base2Pktnr = m_base2;
        kodeSystem = m_kodeSystem;
        for (int i = 1; i <= numKode && i <= kodeTabLast; ++i)
            kodeTab[std::size_t(i)].vis = m_codesShown[std::size_t(i)];
    }

private:
    const std::array<view_type, numViews + 1> m_views;
    const bool m_showTexts;
    const bool m_viewsRead;
    const std::array<bool, numUserViews + 1> m_userViewsRead;
    const QString m_base1, m_base2;
    const int m_kodeSystem;
    std::array<bool, kodeTabLast + 1> m_codesShown{};
};

}  // namespace

void readPktLine(const QString &line, bool selected, bool &ok)
{
    const QByteArray bytes = line.toUtf8();
    PointLineReader reader(true);
    reader.read(std::string_view(bytes.constData(), size_t(bytes.size())), selected, ok);
    reader.applier().publishLineValues();
}

Outcome openPointFile(const QString &fileName, platform::TextFileReader &reader)
{
    if (reader.open(fileName))
        return {};
    return Outcome::refused(QStringLiteral("Filen ") + fileName + QStringLiteral(" kan ikke læses"),
                            reader.errorString());
}

DocumentLoad readPointFile(platform::TextFileReader &reader, const QString &fileName, bool append, bool fit)
{
    DocumentLoad load;
    QStringList &messages = load.messages;
    // What the read changes besides the lists, put back when it is refused.
    const ReadStateBefore before;
    // The objects that were selected before an addition.
    punkttype *const lastPointBefore = pktLast;
    txt_type *const lastTextBefore = txtLast;
    const int selectedBefore = numSel;
    loadingData = true;
    readError = false;
    mainwin::wr_status(QStringLiteral("Vent..."));
    viewsRead = false;
    userViewsRead.fill(false);
    lineCount = 0;
    base1Pktnr.clear();
    base2Pktnr.clear();

    QString firstBadLine;
    int firstBadNr = 0;
    LineTally badLines, refusedHeights;
    QStringList warnings;
    std::optional<PointLineReader> lines;
    try {
        // The file comes whole or not at all: the records are built beside
        // the document, which stays as it is until every line is read.
        DocumentBuild build(append ? DocumentBuild::Kind::Append : DocumentBuild::Kind::Replace);
        if (!append) {
            // A new document: every code visible, texts shown, extents of
            // its own.
            setAllKodeVis(true);
            resetExtents();
        } else if (documentEmpty()) {
            resetExtents();
        }
        showTexts = true;
        lines.emplace(reader.encoding() != platform::TextEncoding::Windows1252);
        const unsigned threads = threadsToUse();
        const qint64 fileBytes = QFileInfo(fileName).size();
        if (threads > 1 && reader.encoding() != platform::TextEncoding::Utf16LE
            && reader.encoding() != platform::TextEncoding::Utf16BE && fileBytes >= parallelReadFrom) {
            ParallelLineReader parallel(reader, lines->applier(), threads, fileBytes);
            parallel.read(append, firstBadNr, firstBadLine, badLines, refusedHeights);
        } else {
            QByteArrayView bytes;
            bool ok = true;
            while (numPkt < maxPktCount && reader.readLine(bytes)) {
                const std::string_view line(bytes.data(), size_t(bytes.size()));
                lines->read(line, append, ok);
                if (!ok && !readError) {
                    readError = true;
                    firstBadNr = lineCount;
                    firstBadLine = lines->applier().decode(line);
                }
                if (!ok)
                    badLines.add(lineCount);
                if (lines->heightRefused())
                    refusedHeights.add(lineCount);
                if (lineCount % progressLines == 0)
                    mainwin::wr_status(QString::number(lineCount) + QStringLiteral(" læst ..."));
            }
        }
        if (!append)
            followFirstPointCode();
        updateSymbology();
        warnAboutCoordinateSystem(warnings);
        // A replaced document holds only the orto points of this file.
        if (append || lines->applier().madeOrtoPoints())
            warnAboutOrtoPointsWithoutBase(warnings);
        build.commit();
    } catch (const std::bad_alloc &) {
        lines.reset();
        before.restore();
        loadingData = false;
        readError = false;
        lineCount = 0;
        mainwin::wr_status(QString());
        load.outcome = Outcome::refused(noMemoryToLoadMessage(fileName));
        return load;
    }
    load.done = true;
    if (!append) {
        // The document replaced is gone, and with it its terrain model and
        // undo levels.
        clearMesh();
        resetUndo();
    } else {
        // What was selected before gives way to what the file added.
        for (punkttype *p = lastPointBefore != nullptr ? pktFirst : nullptr; p != nullptr; p = p->next) {
            p->selected = false;
            if (p == lastPointBefore)
                break;
        }
        for (txt_type *t = lastTextBefore != nullptr ? txtFirst : nullptr; t != nullptr; t = t->next) {
            t->selected = false;
            if (t == lastTextBefore)
                break;
        }
        numSel -= selectedBefore;
    }
    lines->applier().publishLineValues();
    if (numPkt >= maxPktCount)
        messages << QStringLiteral("Der er indlæst max. antal punkter (") + QString::number(maxPktCount)
                        + QStringLiteral(")");

    dataChanged = true;
    if (documentEmpty())
        defaultExtents();
    // Whichever way the file was opened, the windows it does not give are
    // fitted to its data, never left as an earlier document had them. The
    // current window, when fitted, holds the data in a square with 1 %
    // margins; windows stored in the file stay as they were saved (squaring
    // them again would widen them by 2 % at every load and save).
    const bool fitCurrent = !currentViewRead() && (fit || !append);
    if (fit)
        fitViewsNotRead();
    initBlockFrame();
    if (fitCurrent) {
        extentsToView();
        squareView();
    }
    if (!append) {
        // A file read only in part keeps no name: saving under it would
        // cut the file short.
        dataFileName = reader.failed() ? unnamedDataFile : fileName;
        dataChanged = reader.failed();
    }
    if (numPkt > manyPointsLimit)
        manyPoints = true;
    if (readError) {
        QString message = QStringLiteral("Der er fejl i data ...\nFørste fejl i linje ") + QString::number(firstBadNr)
                          + QStringLiteral(": ") + trimBlanks(firstBadLine);
        if (badLines.count() > 1)
            message += QLatin1Char('\n') + badLines.countText() + QStringLiteral(" er ikke læst: ")
                       + badLines.numbersText();
        messages << message;
    }
    if (!refusedHeights.empty())
        messages << QStringLiteral("Højden kan ikke bruges i ") + refusedHeights.countText() + QStringLiteral(" (")
                        + refusedHeights.numbersText()
                        + QStringLiteral("): den skal være et tal fra %1 til %2. Punkterne er indlæst uden højde.")
                              .arg(coordinateRange.minimum, 0, 'f', 0)
                              .arg(coordinateRange.maximum, 0, 'f', 0);
    if (reader.failed())
        messages << QStringLiteral("Filen ") + fileName + QStringLiteral(" kan ikke læses til ende (linje ")
                        + QString::number(lineCount) + QStringLiteral(" er den sidste læste): ")
                        + reader.errorString();
    messages << warnings;
    // The first command after the load finds its undo snapshot copied
    // already, instead of copying the whole document itself.
    prepareUndoAtOnce();
    loadingData = false;
    return load;
}

DocumentLoad get_data(bool append, bool fit)
{
    traceLog(QStringLiteral("get_data"));
    DocumentLoad load;
    if (loadFileName.isEmpty())
        return load;
    const QString fileName = platform::findFileNoCase(loadFileName);
    if (!QFileInfo::exists(fileName))
        return load;
    platform::TextFileReader reader;
    load.outcome = openPointFile(fileName, reader);
    if (!load.outcome)
        return load;
    return readPointFile(reader, fileName, append, fit);
}

void setParallelPointFileRead(qint64 fromBytes, qsizetype pieceBytes, unsigned threads)
{
    parallelReadFrom = fromBytes;
    parallelPieceBytes = pieceBytes;
    parallelReadThreads = threads;
}

void resetPointFileRead()
{
    setParallelPointFileRead(defaultParallelReadFrom, defaultPieceBytes, 0);
    lineCount = 0;
    base1Pktnr.clear();
    base2Pktnr.clear();
    viewsRead = false;
    userViewsRead.fill(false);
    readError = false;
    loadingData = false;
    manyPoints = false;
    resetDocumentIdentity();
}
