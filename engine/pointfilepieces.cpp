#include "engine/pointfilepieces.h"

#include "platform/textfile.h"

#include <cstring>
#include <string_view>

namespace {

// The room of a piece of more lines than this is not kept for the pieces
// after it.
constexpr std::size_t maxKeptLines = 8192;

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

}  // namespace

LinePieceRing::LinePieceRing(platform::TextFileReader &reader, std::size_t pieces, qsizetype pieceBytes)
    : m_reader(reader), m_pieceBytes(pieceBytes), m_pieces(pieces)
{
}

void LinePieceRing::read(LinePiece &piece)
{
    QByteArrayView lines;
    const bool read = m_reader.readLineBlock(piece.bytes, lines, m_pieceBytes);
    {
        const std::lock_guard lock(m_mutex);
        piece.lines = lines;
        piece.state = read ? LinePiece::State::Waiting : LinePiece::State::Empty;
        piece.order = m_piecesRead++;
    }
    if (read)
        m_work.notify_one();
}

bool LinePieceRing::waitParsed(LinePiece &piece, LineParser &parser, const std::stop_token &helperFailed)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (helperFailed.stop_requested())
            return false;
        if (piece.state == LinePiece::State::Empty)
            return false;
        if (piece.state == LinePiece::State::Parsed)
            return true;
        LinePiece *todo = piece.state == LinePiece::State::Waiting ? &piece : oldestWaiting();
        if (todo == nullptr) {
            // A helper cuts it.
            m_done.wait(lock, helperFailed, [&] { return piece.state == LinePiece::State::Parsed; });
            continue;
        }
        todo->state = LinePiece::State::Parsing;
        lock.unlock();
        parse(*todo, parser);
        lock.lock();
        todo->state = LinePiece::State::Parsed;
    }
}

void LinePieceRing::help(LineParser &parser, const std::stop_token &leadEnded)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        LinePiece *todo = nullptr;
        if (!m_work.wait(lock, leadEnded, [&] { return (todo = oldestWaiting()) != nullptr; }))
            return;
        todo->state = LinePiece::State::Parsing;
        lock.unlock();
        parse(*todo, parser);
        lock.lock();
        todo->state = LinePiece::State::Parsed;
        m_done.notify_one();
    }
}

void LinePieceRing::parse(LinePiece &piece, LineParser &parser)
{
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

// The waiting piece that was read first (pieces are read in the order of
// the ring, from its head on).
LinePiece *LinePieceRing::oldestWaiting()
{
    LinePiece *oldest = nullptr;
    for (LinePiece &piece : m_pieces)
        if (piece.state == LinePiece::State::Waiting && (oldest == nullptr || piece.order < oldest->order))
            oldest = &piece;
    return oldest;
}
