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
#include <exception>
#include <mutex>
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
    // of the file). What a helper threw (std::bad_alloc where memory ran
    // short) comes out here.
    bool waitParsed(LinePiece &piece, LineParser &parser);
    // The helpers return (once the file is read, or the leading thread
    // threw).
    void stopHelpers();

    // A helper: cuts waiting pieces with parser until told to stop. What it
    // throws is kept for waitParsed and thrown on, and the helpers take no
    // further piece.
    void help(LineParser &parser);

private:
    static void parse(LinePiece &piece, LineParser &parser);
    LinePiece *oldestWaiting();

    platform::TextFileReader &m_reader;
    const qsizetype m_pieceBytes;
    std::vector<LinePiece> m_pieces;
    std::mutex m_mutex;
    std::condition_variable m_work;  // a piece waits to be cut, or the helpers stop
    std::condition_variable m_done;  // a piece was cut
    bool m_stop = false;
    std::exception_ptr m_failure;  // the first exception a helper threw
    std::uint64_t m_piecesRead = 0;
};
