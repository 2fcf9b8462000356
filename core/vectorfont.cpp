/*
 * Reads the font file record by record into one linked list per character code, held in three
 * arrays with a common index: head, tail and count. Reading always starts by freeing the old
 * lists, so a failed reading leaves them empty.
 */
#include "core/vectorfont.h"

#include "core/projectdirs.h"
#include "core/symbolfiles.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

std::array<symbtype *, maxFontChar + 1> fontFirst{};
std::array<symbtype *, maxFontChar + 1> fontLast{};
std::array<int, maxFontChar + 1> fontCount{};
bool vectorFontLoaded = false;

namespace {

// The character code that a glyph code belongs to; 0 when it names none.
int glyphChar(const QString &code)
{
    // The first non-blank decides alone: " a.1" gives 97, and if it lies above maxFontChar the
    // answer is 0 without looking further.
    for (const QChar c : code) {
        if (c != u' ')
            return c.unicode() <= maxFontChar ? c.unicode() : 0;
    }
    return 0;
}

}  // namespace

void read_font_char(platform::TextFileReader &file, bool &ok)
{
    SymbolRecord record;
    ok = readSymbolRecord(file, true, 2, record);
    // 0 stands both for no record and for a character that is not kept. Only ok tells them apart,
    // and it lets the loop in readVectorFont go on past a skipped character.
    const int k = ok ? glyphChar(record.code) : 0;
    if (k == 0)
        return;
    auto *vertex = new symbtype;
    vertex->pkode = record.code;
    vertex->yp = record.values[0];
    vertex->xp = record.values[1];
    if (fontLast[k])
        fontLast[k]->next = vertex;
    else
        fontFirst[k] = vertex;
    fontLast[k] = vertex;
    ++fontCount[k];
}

void clearVectorFont()
{
    for (int k = 0; k <= maxFontChar; ++k) {
        while (fontFirst[k]) {
            symbtype *next = fontFirst[k]->next;
            delete fontFirst[k];
            fontFirst[k] = next;
        }
        fontLast[k] = nullptr;
        fontCount[k] = 0;
    }
}

bool readVectorFont(const QString &file)
{
    clearVectorFont();
    const QString found = platform::findFileNoCase(file);
    platform::TextFileReader reader;
    if (found.isEmpty() || !QFileInfo(found).isFile() || !reader.open(found))
        return false;
    bool ok = true;
    while (ok)
        read_font_char(reader, ok);
    return true;
}

QString defaultVectorFontFile() { return QDir(QelProgramDir).filePath(QStringLiteral("tyx.fon")); }

bool loadVectorFont(bool wanted)
{
    // With wanted false the file is not touched and the lists stay as they were; only the flag
    // changes.
    vectorFontLoaded = wanted && readVectorFont(defaultVectorFontFile());
    return vectorFontLoaded;
}

void resetVectorFont()
{
    clearVectorFont();
    vectorFontLoaded = false;
}
