#include "core/textarena.h"

#include "platform/heappolicy.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// Characters in a block: the first is small, so that a few texts cost
// little; each next one twice as large, up to 32 KiB, below the size that
// the C library serves from fresh pages of its own.
constexpr qsizetype firstBlockCharacters = 256 - 16;
constexpr qsizetype largestBlockCharacters = 16 * 1024 - 16;

}  // namespace

TextArena::TextArena(qsizetype largestBlockCharacters)
    : m_largest(std::max(largestBlockCharacters, ::largestBlockCharacters))
{
}

QString TextArena::text(QLatin1StringView characters)
{
    const qsizetype n = characters.size();
    if (n == 0)
        return QString();
    if (!m_block.d_ptr() || m_used + n + 1 > m_block.constAllocatedCapacity()) {
        const qsizetype largest = m_largest > 0 ? m_largest : largestBlockCharacters;
        const qsizetype size =
            m_block.d_ptr() ? std::min(2 * m_block.constAllocatedCapacity(), largest) : firstBlockCharacters;
        // A text too long for a block gets one of its own size. A block the
        // system cannot give is no block: the text is refused as any
        // allocation that fails, and the arena stays as it was.
        if (n >= std::numeric_limits<qsizetype>::max() / qsizetype(sizeof(char16_t)) - 64)
            throw std::bad_alloc();
        QString::DataPointer block(QTypedArrayData<char16_t>::allocate(std::max(size, n + 1)));
        if (!block.d_ptr() || !block.data() || block.constAllocatedCapacity() < n + 1)
            throw std::bad_alloc();
        m_block = std::move(block);
        if (size >= 512 * 1024)
            platform::adviseHugePages(m_block.data(), std::size_t(m_block.constAllocatedCapacity()) * sizeof(char16_t));
        m_used = 0;
    }
    char16_t *out = m_block.data() + m_used;
    const char *in = characters.data();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = char16_t(static_cast<unsigned char>(in[i]));
    out[n] = u'\0';
    m_used += n + 1;
    m_block.d_ptr()->ref();  // the reference of the new text
    return QString(QString::DataPointer(m_block.d_ptr(), out, n));
}
