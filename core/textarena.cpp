#include "core/textarena.h"

#include <algorithm>

namespace {

// Characters in a block: the first is small, so that a few texts cost
// little; each next one twice as large, up to 32 KiB, below the size that
// the C library serves from fresh pages of its own.
constexpr qsizetype firstBlockCharacters = 256 - 16;
constexpr qsizetype largestBlockCharacters = 16 * 1024 - 16;

}  // namespace

QString TextArena::text(QLatin1StringView characters)
{
    const qsizetype n = characters.size();
    if (n == 0)
        return QString();
    if (!m_block.d_ptr() || m_used + n + 1 > m_block.constAllocatedCapacity()) {
        const qsizetype size = m_block.d_ptr()
                                   ? std::min(2 * m_block.constAllocatedCapacity(), largestBlockCharacters)
                                   : firstBlockCharacters;
        // A text too long for a block gets one of its own size.
        m_block = QString::DataPointer(QTypedArrayData<char16_t>::allocate(std::max(size, n + 1)));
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
