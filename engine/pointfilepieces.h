#pragma once
// The runs of lines that the threads of a parallel point-file load share
// (engine/pointfileparallel.h): a ring of pieces that the leading thread
// reads from the file in the order of the ring, and that whichever thread
// is free cuts into ParsedLines (engine/pointfilelineparse.h), the piece
// read first first.

#include "engine/pointfilelineparse.h"

#include <QByteArray>
#include <QByteArrayView>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <vector>

namespace platform {
class TextFileReader;
}

struct LinePiece {
    enum class State { Empty, Waiting, Parsing, Parsed };
    QByteArray bytes;  // owns the lines
    QByteArrayView lines;
    std::vector<ParsedLine> parsed;
    State state = State::Empty;
    std::uint64_t order = 0;  // pieces read before it
};

class LinePieceRing {
public:
    // pieces pieces, each read with runs of about pieceBytes.
    LinePieceRing(platform::TextFileReader &reader, std::size_t pieces, qsizetype pieceBytes);

    std::size_t size() const { return m_pieces.size(); }
    LinePiece &operator[](std::size_t k) { return m_pieces[k]; }

    // On the leading thread: the next run of lines into a piece whose
    // records are made; it stays empty at the end of the file.
    void read(LinePiece &piece);
    // On the leading thread: waits until the piece is cut into lines,
    // cutting pieces meanwhile with parser; false when it is empty (the end
    // of the file), or when a helper threw (helperFailed asked to stop:
    // what it threw, std::bad_alloc where memory ran short, comes out of
    // leadWithHelpers).
    bool waitParsed(LinePiece &piece, LineParser &parser, const std::stop_token &helperFailed);

    // A helper: cuts waiting pieces with parser until the leading thread
    // has ended (leadEnded asked to stop). What it throws ends it.
    void help(LineParser &parser, const std::stop_token &leadEnded);

private:
    static void parse(LinePiece &piece, LineParser &parser);
    LinePiece *oldestWaiting();

    platform::TextFileReader &m_reader;
    const qsizetype m_pieceBytes;
    std::vector<LinePiece> m_pieces;
    std::mutex m_mutex;
    std::condition_variable_any m_work;  // a piece waits to be cut
    std::condition_variable_any m_done;  // a piece was cut
    std::uint64_t m_piecesRead = 0;
};
