/*
 * Reads two tables of text pairs from files into parallel global arrays. Both public readers go
 * through readPairs, which empties the table, opens the file and hands each line that holds a pair
 * to a lambda that cuts it in two. A pair is the same element of both arrays, from 1 up to the
 * count.
 */
#include "core/conversiontables.h"

#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <functional>

std::array<QString, maxConversions + 1> kodeConvFrom;
std::array<QString, maxConversions + 1> kodeConvTo;
int numKodeConv = 0;
std::array<QString, maxConversions + 1> infoConvFrom;
std::array<QString, maxConversions + 1> infoConvTo;
int numInfoConv = 0;

namespace {

using ConversionTable = std::array<QString, maxConversions + 1>;
// Cuts one line into the two texts of a pair.
using PairReader = std::function<void(const QString &line, QString &first, QString &second)>;

// The next field by getStr (upper-cased); pos moves past it.
QString nextField(const QString &line, int &pos)
{
    QString field;
    int err = 0;
    getStr(line, field, pos, err);
    return err == 0 ? field : QString();
}

// The table is emptied before the file is looked for, so each early return leaves it empty.
void readPairs(const QString &fileName, ConversionTable &from, ConversionTable &to, int &count, const PairReader &readPair)
{
    from.fill(QString());
    to.fill(QString());
    count = 0;
    const QString file = platform::findFileNoCase(fileName);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    platform::TextFileReader reader;
    if (!reader.open(file)) {
        err_win(QStringLiteral("Fejl ved filen: ") + fileName);
        return;
    }
    int stored = 0;
    QString line;
    while (reader.readLine(line)) {
        // A full table skips the remaining lines, which keeps the index at most 256, the last
        // element.
        if (line.trimmed().isEmpty() || stored == maxConversions)
            continue;
        // Counting up first puts the first pair at 1, and a skipped blank line leaves no gap.
        ++stored;
        readPair(line, from[stored], to[stored]);
    }
    count = stored;
}

}  // namespace

void read_kode_conv_table(const QString &file)
{
    readPairs(file, kodeConvFrom, kodeConvTo, numKodeConv,
              [](const QString &line, QString &oldCode, QString &newCode) {
                  int pos = 0;
                  oldCode = nextField(line, pos);
                  newCode = nextField(line, pos);
              });
}

void read_info_conv_table(const QString &file)
{
    readPairs(file, infoConvFrom, infoConvTo, numInfoConv, [](const QString &line, QString &code, QString &info) {
        int pos = 0;
        code = nextField(line, pos);
        // The line "abc  Old well" gives the code ABC and the info "Old well", its inner blank and
        // its case kept.
        info = line.mid(pos).trimmed();
    });
}

void resetConversionTables()
{
    kodeConvFrom.fill(QString());
    kodeConvTo.fill(QString());
    numKodeConv = 0;
    infoConvFrom.fill(QString());
    infoConvTo.fill(QString());
    numInfoConv = 0;
}
