/*
 * Changes codes and info blocks of the points and texts in memory by walking the shared lists from
 * pktFirst and txtFirst and passing over deleted objects. The two table-driven passes look up an
 * object's baseKode among conversion rows numbered from 1, while the change of code system works
 * on the characters of the code alone. After codes change, updateSymbology runs once at the end,
 * not per object. The filter and sorting helpers touch no object and work only on the lists handed
 * to them.
 */
#include "editor/codeconversion.h"

#include "calc/selection.h"
#include "core/conversiontables.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/codevisibility.h"
#include "engine/objectlists.h"
#include "platform/textfile.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// The code the conversion table gives an object code, made with the
// object's own geometry digits; empty when no row names it.
QString convertedCode(const QString &pkode)
{
    const QString objectCode = baseKode(pkode);
    if (objectCode.isEmpty())
        return QString();
    QString gkod;
    QString second;
    splitGkod(pkode, gkod, second);
    // Stays empty when no row matches, which the caller reads as leaving the object alone.
    QString made;
    for (int i = 1; i <= numKodeConv; ++i) {
        if (kodeConvFrom[std::size_t(i)] != objectCode)
            continue;
        QString code;
        makeKode(code, kodeConvTo[std::size_t(i)], gkod, second);
        made = code;  // the last row of the same old code wins
    }
    return made;
}

// A copy of the block's lines with their own record types, and a type-90
// line after them; the block that new objects get stays as it was.
infotype *blockWithInfoText(const infotype *block, const QString &text)
{
    // appendInfo works through the shared infoBlock and infoOpen. infoBlock is therefore saved
    // here and put back at the end, and infoOpen is cleared so that the copy is not joined to a
    // block still open.
    infotype *const current = infoBlock;
    infoOpen = false;
    infotype *first = nullptr;
    for (const infotype *line = block; line; line = line->next) {
        // Blocks follow one another in the same chain, and seqStart marks the first line of each.
        // The starting line carries the mark itself, so it is exempt from the test.
        if (line != block && line->seqStart)
            break;
        infotype *made = appendInfo(line->infoType, line->info);
        if (!first)
            first = made;
    }
    infotype *added = appendInfo(90, QStringLiteral("90 ") + text);
    // With a null block the loop copies nothing, and the type-90 line is itself the start.
    if (!first)
        first = added;
    infoOpen = false;
    infoBlock = current;
    return first;
}

// "nan" is no number: as one it would be equal to every number, and the
// sort would lose its order.
bool readsAsNumber(const QString &text, double &value)
{
    const std::optional<double> number = finiteNumber(text);
    if (number)
        value = *number;
    return number.has_value();
}

}  // namespace

int convertCodesOfData()
{
    select_all(false);
    int converted = 0;
    for (punkttype *p = pktFirst; p; p = p->next) {
        // The selection doubles as the mark of a converted object, which is why it is cleared
        // before the lists are walked.
        if (p->slettet != 0 || p->selected)
            continue;
        const QString code = convertedCode(p->pkode);
        if (code.isEmpty())
            continue;
        p->pkode = code;
        setSelected(*p, true);
        ++converted;
    }
    for (txt_type *t = txtFirst; t; t = t->next) {
        if (t->slettet != 0 || t->selected)
            continue;
        const QString code = convertedCode(t->pkode);
        if (code.isEmpty())
            continue;
        t->pkode = code;
        setSelected(*t, true);
        ++converted;
    }
    if (converted > 0)
        updateSymbology();
    return converted;
}

int insertCodeInfoLines()
{
    int added = 0;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        const QString objectCode = baseKode(p->pkode);
        if (objectCode.isEmpty())
            continue;
        for (int i = 1; i <= numInfoConv; ++i) {
            if (infoConvFrom[std::size_t(i)] != objectCode)
                continue;
            // The next matching row copies the block made here, so two matching rows leave the
            // point with one block that ends in both type-90 lines.
            p->info = blockWithInfoText(p->info, infoConvTo[std::size_t(i)]);
            ++added;
        }
    }
    return added;
}

QString codeAfterSystemChange(const QString &code, bool isText, int from, int to, int length)
{
    // A negative length would make left() return the whole code, so it is turned away here.
    if (code.trimmed().isEmpty() || length < 0)
        return code;
    // With length 4, a point code 123456 becomes 1234.56 and 1234 becomes 1234.0; a text code
    // 123456 becomes 1234.0, losing what followed the fourth character.
    if (from == 1 && to == 3) {
        if (isText)
            return code.left(length) + QStringLiteral(".0");
        if (code.contains(u'.'))
            return code;
        if (code.size() > length)
            return code.left(length) + u'.' + code.mid(length);
        return code + QStringLiteral(".0");
    }
    // With length 4, a point code 1234.56 becomes 123456, and a text code 1234.56 becomes 12340.
    if (from == 3 && to == 1) {
        if (isText)
            return code.left(length) + u'0';
        QString changed = code;
        const qsizetype dot = changed.indexOf(u'.');
        if (dot >= 0)
            changed.remove(dot, 1);
        return changed;
    }
    return code;
}

int changeCodeSystem(int to, bool rewrite)
{
    // The old system must be read before it is overwritten, as the rewriting needs both.
    const int from = kodeSystem;
    kodeSystem = to;
    if (from == to)
        return 0;
    // The geometry digit and the table row of a code depend on the system,
    // whether the codes are rewritten or not.
    if (!rewrite) {
        updateSymbology();
        return 0;
    }
    int changed = 0;
    for (punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        const QString code = codeAfterSystemChange(p->pkode, false, from, to, kodeLength);
        // Only codes that really differ are counted; a point code that already has its point going
        // from 1 to 3 is not.
        if (code != p->pkode) {
            p->pkode = code;
            ++changed;
        }
    }
    for (txt_type *t = txtFirst; t; t = t->next) {
        if (t->slettet != 0)
            continue;
        const QString code = codeAfterSystemChange(t->pkode, true, from, to, kodeLength);
        if (code != t->pkode) {
            t->pkode = code;
            ++changed;
        }
    }
    // Runs after both loops, so that the lookup sees the new codes together with the new system.
    updateSymbology();
    return changed;
}

bool saveFilterFile(const QStringList &pktLst, const QStringList &kodLst, const QString &file)
{
    QStringList lines;
    for (const QString &line : pktLst)
        if (!line.trimmed().isEmpty())
            lines << QStringLiteral("47 ") + line;
    for (const QString &line : kodLst)
        if (!line.trimmed().isEmpty())
            lines << QStringLiteral("48 ") + line;
    // A blank file name is caught before anything is written and reported like a failed write.
    if (file.trimmed().isEmpty() || !platform::writeTextLinesKeepingText(file, lines)) {
        err_win(QStringLiteral("Fejl ved filter-fil :") + file);
        return false;
    }
    return true;
}

QStringList filterRangeLines(const QStringList &from, const QStringList &to, int count)
{
    QStringList lines;
    // The shorter list limits the count, so no index runs past either one: count 5 with 3 and 4
    // entries gives 3 lines. A negative count gives none.
    const int n = std::min<qsizetype>(count, std::min(from.size(), to.size()));
    for (int i = 0; i < n; ++i)
        lines << (from[i] == to[i] ? from[i] : from[i] + u'>' + to[i]);
    return lines;
}

bool usedCodeCellBefore(const QString &a, const QString &b, bool descending)
{
    double x = 0.0;
    double y = 0.0;
    int order = 0;
    if (readsAsNumber(a, x) && readsAsNumber(b, y))
        order = x < y ? -1 : (x > y ? 1 : 0);
    else
        order = QString::localeAwareCompare(a, b);
    // Both directions use a strict comparison. Negating the ascending result instead would put
    // equal cells before each other, which std::stable_sort does not allow.
    return descending ? order > 0 : order < 0;
}

std::vector<int> usedCodeSortOrder(const QStringList &cells, bool descending)
{
    // Row numbers are sorted, not the cells: 10, 9, 10 gives 1, 0, 2 ascending and 0, 2, 1
    // descending.
    std::vector<int> order(std::size_t(cells.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return usedCodeCellBefore(cells[a], cells[b], descending);
    });
    return order;
}
