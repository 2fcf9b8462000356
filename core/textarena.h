#pragma once
// Many short texts made one after another (the point numbers of a loaded
// file) kept side by side in shared blocks of characters, instead of a heap
// block of their own each: a million point numbers then cost one heap call
// per few thousand numbers and 2 bytes a character plus 2 for the end, not
// a 48-byte heap block each.
//
// Each text is an ordinary QString that refers to its characters in a block
// (null-terminated like any other): copies share it, comparing and reading
// are as usual, and a change gives the changed text characters of its own,
// as it does for any shared QString. A block lives as long as the arena
// fills it or any text in it lives, and is freed with the last of them, so
// texts may outlive the arena. One arena belongs to one thread; its texts
// go anywhere a QString may go.

#include <QLatin1StringView>
#include <QString>

class TextArena {
public:
    TextArena() = default;
    // Blocks that grow up to largestBlockCharacters (at least those of an
    // ordinary arena), for a reader that makes millions of texts in one go:
    // blocks of a MiB or more are laid out in huge pages where the system
    // offers them, which spares it a page fault per 4 KiB written.
    explicit TextArena(qsizetype largestBlockCharacters);
    static constexpr qsizetype bulkBlockCharacters = 8 * 1024 * 1024;
    TextArena(const TextArena &) = delete;
    TextArena &operator=(const TextArena &) = delete;

    // The text of these Latin-1 characters (ASCII is Latin-1); a null
    // QString for none, as the field readers give an empty field. Throws
    // std::bad_alloc, the arena as it was, when the system cannot give the
    // block the text needs.
    QString text(QLatin1StringView characters);

private:
    // The block being filled; this handle holds one reference to it.
    QString::DataPointer m_block;
    qsizetype m_used = 0;  // characters of the block handed out, ends included
    qsizetype m_largest = 0;  // 0: the ordinary largest block
};
