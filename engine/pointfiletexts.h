#pragma once
// The texts a point-file load makes of the bytes of its lines
// (engine/pointfileread.h): decoded in the file's encoding, and kept in as
// little memory as a file of millions of points allows. Every line of a
// file passes here, on the threads that cut the lines: the members are
// inline.

#include "core/textarena.h"
#include "platform/textfile.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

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
