#include "editor/textsorting.h"

#include "core/pointcodes.h"
#include "core/recordlines.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

bool isBlankLine(const QString &line) { return line.trimmed().isEmpty(); }

// The point number of a point line the reader accepts.
bool readPointNumber(const QString &line, QString &pktnr)
{
    if (getRecType(line) != 6)
        return false;
    QString kode, oprind;
    double x, y, z, r1, r2, r3, r4;
    int i1, i2, i3;
    bool ok = true;
    getPunktLine(line, pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, ok);
    return ok;
}

// The code of a point or text line, or nothing for any other line.
bool readCode(const QString &line, QString &kode)
{
    bool ok = true;
    switch (getRecType(line)) {
    case 6: {
        QString pktnr, oprind;
        double x, y, z, r1, r2, r3, r4;
        int i1, i2, i3;
        getPunktLine(line, pktnr, kode, x, y, z, oprind, r1, r2, r3, i1, i2, i3, r4, ok);
        return true;
    }
    case 10:
    case 12: {
        QString text;
        double x, y, z, rot;
        int size, just;
        getTekstLine(line, kode, x, y, z, rot, size, just, text, ok);
        return true;
    }
    default:
        return false;
    }
}

// The lines in the order of a stable sort of their keys.
template <typename Key>
QStringList stableSorted(const QStringList &lines, const std::vector<Key> &keys, qsizetype fixedHead = 0)
{
    std::vector<qsizetype> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin() + fixedHead, order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QStringList result;
    result.reserve(lines.size());
    for (qsizetype i : order)
        result.append(lines[i]);
    return result;
}

}  // namespace

QStringList sortByPointNumber(const QStringList &lines, PointNumberOrder order)
{
    QStringList list;
    list.reserve(lines.size() + 1);
    list.append(QStringLiteral(" 8 Punktnr-sorteret ...."));
    list.append(lines);
    if (order == PointNumberOrder::Numeric) {
        std::vector<double> keys(list.size());
        double previous = -99999999;
        QString pktnr;
        for (qsizetype i = 0; i < list.size(); ++i) {
            double key = previous + 0.1;
            if (!isBlankLine(list[i]) && readPointNumber(list[i], pktnr)) {
                bool number = false;
                const double value = pktnr.trimmed().toDouble(&number);
                if (number && std::isfinite(value))
                    key = value;
            }
            keys[i] = previous = key;
        }
        return stableSorted(list, keys);
    }
    std::vector<QString> keys(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (isBlankLine(list[i]))
            keys[i] = QStringLiteral("Z");
        else if (!readPointNumber(list[i], keys[i]))
            keys[i].clear();
    }
    return stableSorted(list, keys);
}

QStringList sortByCode(const QStringList &lines)
{
    if (lines.size() <= 1)
        return lines;
    QStringList list;
    list.reserve(lines.size() + 1);
    list.append(QStringLiteral(" 8 Kode-sorteret ...."));
    list.append(lines);
    std::vector<QString> keys(list.size());
    qsizetype head = list.size();  // lines before the first point or text line
    QString kode, base, gkod, gkod2;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (readCode(list[i], kode)) {
            base.clear();
            getKode(kode, base);
            splitGkod(kode, gkod, gkod2);
            keys[i] = (gkod2 + base).trimmed();
            head = std::min(head, i);
        } else if (i < head) {
            keys[i] = QStringLiteral("!");
        } else {
            keys[i] = isBlankLine(list[i]) ? QStringLiteral("Z") : keys[i - 1];
        }
    }
    return stableSorted(list, keys, std::min(head, list.size()));
}
