// The point file: load, save, load again. The second load must give the
// same document as the first: every point and text with its fields and
// info block, the orto references and the info lines no object carries.
// Numbers are compared to the decimals the file keeps, and every position
// and height read is a number the program takes.

#include "support/fuzzsession.h"

#include "core/codetable.h"
#include "core/numberfield.h"
#include "core/pointvalues.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/opendata.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "params/startup.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

void resetDocumentState()
{
    resetObjectLists();
    resetExtentGlobals();
    resetCodeTable();
    resetPointFileRead();
    resetPointFileWrite();
    resetOpenData();
    resetUndoState();
    resetViewWindows();
    resetBlockNumbers();
    resetScreenTransform();
    resetTyxPar();
    resetStartup();
}

// The lines of the info block that begins at first.
QStringList blockLines(const infotype *first)
{
    QStringList lines;
    for (const infotype *line = first; line != nullptr; line = line->next) {
        if (line != first && line->seqStart)
            break;
        lines << line->info;
    }
    return lines;
}

// A text field that is empty (or all blanks) cannot be written as nothing:
// it is written as dashes, which read back as the text of dashes. The two
// count as the same.
QString field(const QString &text)
{
    const QString t = text.trimmed();
    const bool dashes = std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'-'; });
    return dashes ? QString() : text;
}

// What a save must keep of an object, in text form; numbers separately.
struct ObjectImage {
    QStringList texts;
    std::vector<double> numbers;
};

struct DocumentImage {
    std::vector<ObjectImage> points;
    std::vector<ObjectImage> texts;
    QStringList ortos;      // each orto point's base numbers
    QStringList looseInfo;  // lines of the blocks that no object carries
};

DocumentImage documentImage()
{
    DocumentImage image;
    std::set<const infotype *> carried;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet != 0)
            continue;
        carried.insert(p->info);
        const PointValues r = valuesOf(*p);
        image.points.push_back({{field(p->pktnr), field(p->pkode), field(p->oprind), QString::number(p->gkod),
                                 p->orto ? QStringLiteral("orto") : QString(), blockLines(p->info).join(u'\n')},
                                {p->xp, p->yp, p->zp, r.rval1, r.rval2, r.rval3, r.rval4}});
    }
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next) {
        if (t->slettet != 0)
            continue;
        carried.insert(t->info);
        // A text is written without trailing blanks.
        QString text = t->txt;
        while (text.endsWith(u' '))
            text.chop(1);
        image.texts.push_back({{field(t->pkode), text, QString::number(t->just), blockLines(t->info).join(u'\n')},
                               // The rotation is written without decimals.
                               {t->xp, t->yp, t->zp, std::round(t->rot), double(t->size)}});
    }
    // An orto point's base points are those of the first orto reference that
    // names it (as the map places it), also when two orto points share a
    // number.
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (p->slettet != 0 || !p->orto)
            continue;
        const ortotype *o = ortoFirst;
        while (o != nullptr && o->pnr != p->pktnr)
            o = o->next;
        image.ortos << (o != nullptr ? field(o->pnr1) + u'|' + field(o->pnr2) : QStringLiteral("-")) + u'|'
                           + field(p->pktnr);
    }
    for (const infotype *line = infoFirst; line != nullptr; line = line->next)
        if (line->seqStart && carried.count(line) == 0)
            image.looseInfo << blockLines(line);
    return image;
}

// Windows-1252 cannot hold every character of a file read as UTF-8: such
// characters are written as "?" (the save says so), which is no finding.
bool fitsWindows1252(const DocumentImage &image)
{
    auto fits = [](const QStringList &texts) {
        for (const QString &text : texts) {
            bool lossless = true;
            platform::encodeWindows1252(text, &lossless);
            if (!lossless)
                return false;
        }
        return true;
    };
    for (const auto *objects : {&image.points, &image.texts})
        for (const ObjectImage &object : *objects)
            if (!fits(object.texts))
                return false;
    return fits(image.ortos) && fits(image.looseInfo);
}

// Equal up to the rounding of the written decimals (3 by default) and the
// precision of a double.
bool sameNumber(double a, double b)
{
    if (a == b || (std::isnan(a) && std::isnan(b)))
        return true;
    return std::fabs(a - b) <= 0.0005 + 1e-12 * std::fabs(a);
}

QString describe(const ObjectImage &object)
{
    QStringList numbers;
    for (double n : object.numbers)
        numbers << QString::number(n, 'g', 17);
    return object.texts.join(u'|') + u' ' + numbers.join(u' ');
}

void compareObjects(const char *kind, const std::vector<ObjectImage> &before, const std::vector<ObjectImage> &after)
{
    if (before.size() != after.size())
        qelfuzz::fuzzFinding(QStringLiteral("%1: %2 before the save, %3 after")
                                 .arg(QLatin1String(kind))
                                 .arg(before.size())
                                 .arg(after.size()));
    for (std::size_t i = 0; i < before.size(); ++i) {
        bool same = before[i].texts == after[i].texts && before[i].numbers.size() == after[i].numbers.size();
        for (std::size_t n = 0; same && n < before[i].numbers.size(); ++n)
            same = sameNumber(before[i].numbers[n], after[i].numbers[n]);
        if (!same)
            qelfuzz::fuzzFinding(QStringLiteral("%1 %2 changed by the save:\n  before: %3\n  after:  %4")
                                     .arg(QLatin1String(kind))
                                     .arg(i)
                                     .arg(describe(before[i]), describe(after[i])));
    }
}

// Every position and height in the document is a number the program takes:
// the reader leaves out the others.
void checkPositionsAccepted()
{
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (!isAcceptedCoordinate(p->xp) || !isAcceptedCoordinate(p->yp) || !isAcceptedHeight(p->zp))
            qelfuzz::fuzzFinding(QStringLiteral("point %1 at %2 %3 %4")
                                     .arg(p->pktnr)
                                     .arg(p->xp, 0, 'g', 17)
                                     .arg(p->yp, 0, 'g', 17)
                                     .arg(p->zp, 0, 'g', 17));
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (!isAcceptedCoordinate(t->xp) || !isAcceptedCoordinate(t->yp) || !isAcceptedHeight(t->zp))
            qelfuzz::fuzzFinding(QStringLiteral("text at %1 %2 %3")
                                     .arg(t->xp, 0, 'g', 17)
                                     .arg(t->yp, 0, 'g', 17)
                                     .arg(t->zp, 0, 'g', 17));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    resetDocumentState();
    const QString file = session.writeInput(QStringLiteral("fuzz.pkt"), data, size);
    loadFileName = file;
    if (!get_data(false, true))
        return 0;
    const DocumentImage loaded = documentImage();
    checkPositionsAccepted();

    bool ok = false;
    if (Save_win(saveMethodWhole, ok, false).result != SaveResult::Saved || !ok)
        qelfuzz::fuzzFinding(QStringLiteral("the loaded document could not be saved"));

    resetDocumentState();
    loadFileName = file;
    if (!get_data(false, true))
        qelfuzz::fuzzFinding(QStringLiteral("the saved file could not be loaded"));
    const DocumentImage reloaded = documentImage();
    resetDocumentState();

    if (!fitsWindows1252(loaded))
        return 0;
    compareObjects("point", loaded.points, reloaded.points);
    compareObjects("text", loaded.texts, reloaded.texts);
    if (loaded.ortos != reloaded.ortos)
        qelfuzz::fuzzFinding(QStringLiteral("orto references changed by the save:\n  before: %1\n  after:  %2")
                                 .arg(loaded.ortos.join(u' '), reloaded.ortos.join(u' ')));
    if (loaded.looseInfo != reloaded.looseInfo)
        qelfuzz::fuzzFinding(QStringLiteral("info lines of no object changed by the save:\n  before: %1\n  after:  %2")
                                 .arg(loaded.looseInfo.join(u'\n'), reloaded.looseInfo.join(u'\n')));
    return 0;
}
