#include "engine/pointfileparallel.h"

#include "core/planecoords.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/pointfileapply.h"
#include "engine/pointfilelineparse.h"
#include "engine/pointfilepieces.h"
#include "engine/pointfileprogress.h"
#include "engine/pointfileread.h"
#include "engine/pointfiletally.h"
#include "engine/recordpool.h"
#include "platform/textfile.h"
#include "platform/usablecpus.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <stop_token>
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

// The GUI thread leads (leadWithHelpers, engine/parallelpieces.h): it
// reads the file into the ring of pieces and makes the records of each
// piece in the order of the ring once it is cut; the helpers return once it
// has ended.
class ParallelLineReader {
public:
    ParallelLineReader(platform::TextFileReader &reader, LineApplier &applier, unsigned threads, qint64 fileBytes)
        : m_applier(applier), m_fileBytes(fileBytes), m_threads(threads),
          m_ring(reader, threads + 2, parallelPieceBytes), m_pieceStart(reader.handedOutBytes())
    {
        const bool utf8 = reader.encoding() != platform::TextEncoding::Windows1252;
        for (unsigned i = 0; i < threads; ++i)
            m_parsers.push_back(std::make_unique<LineParser>(utf8, axisOrder));
    }

    void read(bool selected, LoadTally &tally, PointFileProgress &progress)
    {
        leadWithHelpers(
            m_threads,
            [&](std::size_t i, const std::stop_token &helperFailed) {
                makeRecords(*m_parsers[i], selected, tally, progress, helperFailed);
            },
            [&](std::size_t i, const std::stop_token &leadEnded) { m_ring.help(*m_parsers[i], leadEnded); });
    }

private:
    // Every line (up to the most points a load takes), told to the tally
    // and the progress; stopped, this returns at once. The helpers return
    // once this has returned; where one threw, this returns at once, and
    // what it threw comes out of read.
    void makeRecords(LineParser &parser, bool selected, LoadTally &tally, PointFileProgress &progress,
                     const std::stop_token &helperFailed)
    {
        const std::size_t count = m_ring.size();
        for (std::size_t k = 0; k < count; ++k)
            m_ring.read(m_ring[k]);
        for (std::size_t head = 0;; head = (head + 1) % count) {
            LinePiece &piece = m_ring[head];
            if (!m_ring.waitParsed(piece, parser, helperFailed))
                return;  // the file is read, or a helper threw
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
                if (!progress.lineRead([&] { return m_pieceStart + qint64(parsed.begin + parsed.length); }))
                    return;
            }
            m_pieceStart += piece.lines.size();
            m_ring.read(piece);
        }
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
    void reservePointsOfFile(const LinePiece &first)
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

    LineApplier &m_applier;
    const qint64 m_fileBytes;
    const unsigned m_threads;
    LinePieceRing m_ring;
    qint64 m_pieceStart;  // bytes of the file before the piece whose records are made
    std::vector<std::unique_ptr<LineParser>> m_parsers;  // one a thread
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
                              qint64 fileBytes, bool selected, LoadTally &tally, PointFileProgress &progress)
{
    ParallelLineReader(reader, applier, threads, fileBytes).read(selected, tally, progress);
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
