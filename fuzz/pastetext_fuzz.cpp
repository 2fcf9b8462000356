// Clipboard text for "Sæt ind": the reading proposed, the text cut into
// lines, and the text read as lines of X, Y, Z into an empty document. The
// lines must be those a cut written out here gives (CR LF, LF and CR each
// end one; a text that ends in a line break has no last empty line), and
// the X, Y, Z reading makes at most one point a line, every one at a
// position and height the program takes, and all of them selected.

#include "support/fuzzsession.h"

#include "commands/edit/pastetext.h"
#include "core/numberfield.h"
#include "core/records.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/undo.h"

#include <QStringList>

namespace {

QStringList linesCutHere(const QString &text)
{
    QStringList lines;
    QString line;
    bool afterCr = false;
    for (const QChar c : text) {
        if (c == u'\n' && afterCr) {
            afterCr = false;
            continue;
        }
        afterCr = c == u'\r';
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
        } else {
            line += c;
        }
    }
    if (!text.isEmpty() && text.back() != u'\r' && text.back() != u'\n')
        lines << line;
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    qelfuzz::fuzzSession();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)proposedPasteReading(text);
    const QStringList lines = pastedLines(text);
    if (lines != linesCutHere(text))
        qelfuzz::fuzzFinding(QStringLiteral("the text was cut into other lines: %1 against %2")
                                 .arg(lines.size())
                                 .arg(linesCutHere(text).size()));

    resetObjectLists();
    resetExtentGlobals();
    resetUndoState();
    if (pasteXyzLinesIntoDocument(text) == PasteEnd::Stopped)
        qelfuzz::fuzzFinding(QStringLiteral("a paste nobody stopped ended as stopped"));
    if (numPkt > lines.size())
        qelfuzz::fuzzFinding(QStringLiteral("%1 points from %2 lines").arg(numPkt).arg(lines.size()));
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!isAcceptedCoordinate(p->xp) || !isAcceptedCoordinate(p->yp) ||
            (p->zp != undefReal && !isAcceptedHeight(p->zp)))
            qelfuzz::fuzzFinding(QStringLiteral("a point at %1, %2, %3").arg(p->xp).arg(p->yp).arg(p->zp));
        if (!p->selected)
            qelfuzz::fuzzFinding(QStringLiteral("a pasted point is not selected"));
    }
    resetObjectLists();
    resetUndoState();
    return 0;
}
