#include "engine/pointfileparallel.h"

#include "core/planecoords.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/pointfileapply.h"
#include "engine/pointfilelineparse.h"
#include "engine/pointfileread.h"
#include "engine/pointfiletally.h"
#include "engine/recordpool.h"
#include "platform/textfile.h"
#include "platform/usablecpus.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

namespace {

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

// The threads cut runs of lines (pieces) from a ring; the GUI thread leads
// (leadWithHelpers, engine/parallelpieces.h): it reads the file into the
// ring, makes the records of each piece in the order of the ring once it
// is cut, and stops the helpers when the file is read.
class ParallelLineReader {
public:
    ParallelLineReader(platform::TextFileReader &reader, LineApplier &applier, unsigned threads, qint64 fileBytes)
        : m_reader(reader), m_applier(applier), m_fileBytes(fileBytes), m_threads(threads), m_pieces(threads + 2)
    {
        const bool utf8 = reader.encoding() != platform::TextEncoding::Windows1252;
        for (unsigned i = 0; i < threads; ++i)
            m_parsers.push_back(std::make_unique<LineParser>(utf8, axisOrder));
    }

    void read(bool selected, LoadTally &tally)
    {
        leadWithHelpers(
            m_threads, [&](std::size_t i) { lead(*m_parsers[i], selected, tally); },
            [&](std::size_t i) { help(*m_parsers[i]); });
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

    // On the GUI thread; the helpers return once the file is read, or once
    // this thread threw.
    void lead(LineParser &parser, bool selected, LoadTally &tally)
    {
        try {
            makeRecords(parser, selected, tally);
        } catch (...) {
            stopHelpers();
            throw;
        }
        stopHelpers();
    }

    // Every line (up to the most points a load takes), told to the tally.
    void makeRecords(LineParser &parser, bool selected, LoadTally &tally)
    {
        const std::size_t count = m_pieces.size();
        for (std::size_t k = 0; k < count; ++k)
            readPiece(m_pieces[k]);
        for (std::size_t head = 0;; head = (head + 1) % count) {
            Piece &piece = m_pieces[head];
            if (!waitParsed(piece, parser))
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
                tally.note(ok, parsed.heightRefused, line, m_applier);
            }
            readPiece(piece);
        }
    }

    void stopHelpers()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_work.notify_all();
    }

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

    // Waits until the piece is cut into lines, cutting pieces meanwhile
    // with the lead's parser; false when it is empty (the end of the file).
    // What a helper threw comes out here too, on the thread that reads.
    bool waitParsed(Piece &piece, LineParser &parser)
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
            parsePiece(*todo, parser);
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

    // A helper: cuts waiting pieces until told to stop. What it throws is
    // kept for the lead (waitParsed), and the helpers take no further piece.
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
                throw;
            }
            lock.lock();
            todo->state = State::Parsed;
            m_done.notify_one();
        }
    }

    platform::TextFileReader &m_reader;
    LineApplier &m_applier;
    const qint64 m_fileBytes;
    const unsigned m_threads;
    std::vector<Piece> m_pieces;
    std::vector<std::unique_ptr<LineParser>> m_parsers;  // one a thread
    std::mutex m_mutex;
    std::condition_variable m_work;  // a piece waits to be cut, or the helpers stop
    std::condition_variable m_done;  // a piece was cut
    bool m_stop = false;
    std::exception_ptr m_failure;  // the first exception a helper threw
    std::uint64_t m_piecesRead = 0;
};

unsigned threadsToUse()
{
    if (parallelReadThreads > 0)
        return std::min(parallelReadThreads, maxReadThreads);
    return std::min(platform::usableCpus(), maxReadThreads);
}

}  // namespace

unsigned pointFileReadThreads(const platform::TextFileReader &reader, qint64 fileBytes)
{
    const platform::TextEncoding encoding = reader.encoding();
    if (fileBytes < parallelReadFrom || encoding == platform::TextEncoding::Utf16LE
        || encoding == platform::TextEncoding::Utf16BE)
        return 1;
    return std::max(1u, threadsToUse());
}

void readPointLinesInParallel(platform::TextFileReader &reader, LineApplier &applier, unsigned threads,
                              qint64 fileBytes, bool selected, LoadTally &tally)
{
    ParallelLineReader(reader, applier, threads, fileBytes).read(selected, tally);
}

void setParallelPointFileRead(qint64 fromBytes, qsizetype pieceBytes, unsigned threads)
{
    parallelReadFrom = fromBytes;
    parallelPieceBytes = pieceBytes;
    parallelReadThreads = threads;
}

void resetParallelPointFileRead()
{
    setParallelPointFileRead(defaultParallelReadFrom, defaultPieceBytes, 0);
}
