/*
 * Attaches, extends and removes info blocks on the selected points and texts. A block is a run of
 * linked lines that ends before the next line with seqStart, and an object holds only a pointer to
 * its first line, so several objects can share one block. To extend a block, its lines are copied
 * out, added to and written as a new block, which leaves other holders of the old one unaffected.
 */
#include "calc/selectioninfo.h"

#include "core/records.h"
#include "engine/objectlists.h"

#include <QStringList>

#include <vector>

namespace {

constexpr int attributeRecord = 90;

// The info lines of the block as type and text, so that a block can be
// built from them while the info list grows.
struct InfoLineCopy {
    int type;
    QString text;
};

std::vector<InfoLineCopy> infoBlockCopy(const infotype *block)
{
    std::vector<InfoLineCopy> lines;
    for (const infotype *line = block; line; line = line->next) {
        // The first line is exempt because it may carry seqStart itself, and the copy would then
        // be empty. A null block gives an empty list.
        if (line != block && line->seqStart)
            break;
        lines.push_back({line->infoType, line->info});
    }
    return lines;
}

// A new block of the lines, exactly as they are; nullptr for none.
// The block that new points and texts carry stays the one it was.
infotype *copiedInfoBlock(const std::vector<InfoLineCopy> &lines)
{
    infotype *const current = infoBlock;
    // Closed before the first line so that it does not join a block left open, and again after the
    // last so that later lines start their own.
    infoOpen = false;
    infotype *first = nullptr;
    for (const InfoLineCopy &line : lines) {
        infotype *made = appendInfo(line.type, line.text);
        if (!first)
            first = made;
    }
    infoOpen = false;
    infoBlock = current;
    return first;
}

template <typename Record>
std::vector<Record *> selectedLive(Record *head)
{
    std::vector<Record *> records;
    for (Record *r = head; r; r = r->next)
        if (r->selected && r->slettet == 0)
            records.push_back(r);
    return records;
}

template <typename Record>
void attachBlock(Record *object, const std::vector<InfoLineCopy> &block, infotype *shared, bool append)
{
    // With append, an object with two lines that is given a block of one gets its own new block of
    // three; an object without info just points at the shared block.
    if (append && object->info) {
        std::vector<InfoLineCopy> lines = infoBlockCopy(object->info);
        lines.insert(lines.end(), block.begin(), block.end());
        object->info = copiedInfoBlock(lines);
    } else {
        object->info = shared;
    }
}

}  // namespace

QStringList infoBlockTexts(const infotype *block)
{
    QStringList lines;
    for (const InfoLineCopy &line : infoBlockCopy(block))
        lines << line.text;
    return lines;
}

infotype *newInfoBlock(const QStringList &lines)
{
    infotype *const current = infoBlock;
    infoOpen = false;
    infotype *first = nullptr;
    for (const QString &line : lines) {
        addInfoLine(attributeRecord, line);
        if (!first)
            first = infoBlock;
    }
    infoOpen = false;
    infoBlock = current;
    return first;
}

int add_info_selected(const infotype *block, bool append)
{
    const std::vector<InfoLineCopy> lines = infoBlockCopy(block);
    auto *shared = const_cast<infotype *>(block);
    int changed = 0;
    for (punkttype *p : selectedLive(pktFirst)) {
        attachBlock(p, lines, shared, append);
        ++changed;
    }
    for (txt_type *t : selectedLive(txtFirst)) {
        attachBlock(t, lines, shared, append);
        ++changed;
    }
    if (changed > 0)
        dataChanged = true;
    return changed;
}

// Only the pointers are cleared; the lines stay in the info list, where other objects may share
// them. An object without info adds 0 to the count.
int delete_info_selected()
{
    int changed = 0;
    for (punkttype *p : selectedLive(pktFirst)) {
        changed += p->info != nullptr;
        p->info = nullptr;
    }
    for (txt_type *t : selectedLive(txtFirst)) {
        changed += t->info != nullptr;
        t->info = nullptr;
    }
    if (changed > 0)
        dataChanged = true;
    return changed;
}

int add_pointnumber_info(const QString &codeText)
{
    int changed = 0;
    for (punkttype *p : selectedLive(pktFirst)) {
        std::vector<InfoLineCopy> lines = infoBlockCopy(p->info);
        // Code text 12 and point number 7 give the line "90 12 7".
        lines.push_back({attributeRecord, QStringLiteral("90 ") + codeText + QStringLiteral(" ") + p->pktnr.trimmed()});
        p->info = copiedInfoBlock(lines);
        ++changed;
    }
    if (changed > 0)
        dataChanged = true;
    return changed;
}
