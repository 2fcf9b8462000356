/*
 * Walks the point and text lists and changes, copies or deletes the records whose selected flag is
 * set; dissolving an area group goes by object number instead. A change asks first and writes
 * later: confirmation, undo scope, value, keepUndoStep, and only then texts and points. Permanent
 * removal keeps the links, the list ends and the counters numTxt, numPkt and numSel in step by
 * hand.
 */
#include "calc/changeselection.h"

#include "core/counttext.h"
#include "engine/noselection.h"
#include "core/codetable.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/mainwindowhooks.h"
#include "core/pointcodes.h"
#include "core/radioform.h"
#include "core/texthelpers.h"
#include "engine/infoblocks.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/selectedpoints.h"
#include "engine/symbology.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <algorithm>
#include <vector>

namespace {

// The new value that change_selected asked for.
struct ChangeValue {
    // Holds the new code, the new origin or the start number, depending on the kind of change; a
    // height change uses the two fields below instead.
    QString text;
    double height = 0.0;
    bool relative = false;
};

// The choice "Absolut" (preselected) or "Relativ"; relative only after
// "&OK" on "Relativ".
bool askRelative()
{
    int choice = 0;
    return TradioFrm::radio_win({QStringLiteral("Absolut"), QStringLiteral("Relativ")}, choice) && choice == 1;
}

// Fills the part of value that kind needs and answers whether the change may go on. Lone points
// need no input and pass at once; origin and renumbering leave the switch to share the text window
// after it.
bool askValue(const QString &prompt, SelectionChange kind, const CodeQuestion &askCode, ChangeValue &value)
{
    bool ok = false;
    switch (kind) {
    case SelectionChange::ObjectCode: {
        const std::optional<QString> code = askCode ? askCode(aktKode) : std::nullopt;
        if (code)
            value.text = *code;
        return code.has_value();
    }
    case SelectionChange::LonePoints:
        return true;
    case SelectionChange::Height: {
        const std::optional<double> height = inputNumber(prompt, 0.0, coordinateRange);
        value.height = height.value_or(0.0);
        return height.has_value();
    }
    case SelectionChange::Origin:
    case SelectionChange::Renumber:
        break;
    }
    input_win(value.text, QStringLiteral(" "), prompt, ok);
    return ok;
}

// Keeps the first digit, turns a blank second digit into 0 and then looks the symbology up, which
// has to come last because it goes by the new code.
void recodeText(txt_type &t, const QString &code)
{
    QString digit;
    QString second;
    splitGkod(t.pkode, digit, second);
    if (second.trimmed().isEmpty())
        second = QStringLiteral("0");
    makeKode(t.pkode, code, digit, second);
    getTxtSymbology(t.pkode, t.pcolor, t.vis, t.font, t.textboks, t.codeTableIdx);
}

// The code of a point with another object code or first digit; the second
// digit stays.
void recodePoint(punkttype &p, const QString *code, const QString *newDigit)
{
    QString digit;
    splitGkodDigits(p.pkode, digit);
    const QString second = secondDigit();
    const QString base = code != nullptr ? *code : baseKode(p.pkode);
    makeKode(p.pkode, base, newDigit != nullptr ? *newDigit : digit, second);
}

// The next number for renumbering that no other point holds.
QString freeNumber(QString number, const punkttype &p)
{
    // A number that p itself holds is free for p. With points 5 and 6 selected and 6 entered, the
    // first finds 6 taken by the second and gets 7; the second then gets 8.
    while (pktnrExists(number) && number.trimmed() != p.pktnr.trimmed())
        nextPktnr(number, number, false);
    return number;
}

void changePoints(SelectionChange kind, const ChangeValue &value)
{
    const QString lone = QStringLiteral("0");
    QString number = value.text;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->selected)
            continue;
        switch (kind) {
        case SelectionChange::ObjectCode:
            recodePoint(*p, &value.text, nullptr);
            setPktSymbology(*p, true);
            break;
        case SelectionChange::Height:
            if (!value.relative)
                p->zp = value.height;
            else if (!isUndef(p->zp))
                p->zp += value.height;
            break;
        case SelectionChange::Origin:
            p->oprind = value.text;
            break;
        case SelectionChange::LonePoints:
            recodePoint(*p, nullptr, &lone);
            // The geometry code is kept in gkod as well as in pkode, and recodePoint writes only
            // pkode.
            p->gkod = gkLonePoint;
            break;
        case SelectionChange::Renumber:
            number = freeNumber(number, *p);
            setPktnr(p, number);
            nextPktnr(number, number, false);
            break;
        }
    }
    notePointListChanged();
}

}  // namespace

void change_selected(const QString &prompt, SelectionChange kind, const CodeQuestion &askCode)
{
    if (numSel <= 0) {
        err_win(noPointsSelected());
        return;
    }
    if (!TacceptForm::accept_win(QStringLiteral("Ret ") + countText(numSel, QStringLiteral("valgt"), QStringLiteral("valgte")) + QStringLiteral(" ?")))
        return;
    UndoStepScope step(mainwin::act_funktion());
    ChangeValue value;
    if (kind == SelectionChange::Height)
        value.relative = askRelative();
    if (!askValue(prompt, kind, askCode, value))
        return;
    keepUndoStep();
    if (kind == SelectionChange::ObjectCode) {
        for (txt_type *t = txtFirst; t != nullptr; t = t->next) {
            if (t->selected)
                recodeText(*t, value.text);
        }
    }
    changePoints(kind, value);
    dataChanged = true;
}

void copy_selected(bool keepSource)
{
    // Counts the texts that are live at the start, because the copies join the same list. With
    // three live texts the walk ends at the third and does not reach the copies.
    int textsLeft = numTxt;
    for (txt_type *t = txtFirst; t != nullptr && textsLeft > 0; t = t->next) {
        if (t->slettet != 0)
            continue;
        --textsLeft;
        if (!t->selected)
            continue;
        txt_type *copy = newTxtRecord();
        *copy = *t;
        appendTxtRecord(copy);
        (keepSource ? copy : t)->selected = false;
    }
    std::vector<punkttype *> points;
    points.reserve(std::size_t(std::max(numSel, 0)));
    for (punkttype *p : selectedPoints())
        points.push_back(p);
    appendPktCopies(points, !keepSource);
    dataChanged = true;
}

namespace {

void countOut(int &count)
{
    if (count > 0)
        --count;
}

// The walk carries before, the last text kept, as the place to relink. From A, B, C with B and C
// selected, A is linked to C and then to nothing, and txtLast becomes A.
void removeSelectedTexts()
{
    txt_type *before = nullptr;
    txt_type *t = txtFirst;
    while (t != nullptr) {
        txt_type *next = t->next;
        if (!t->selected) {
            before = t;
        } else {
            (before != nullptr ? before->next : txtFirst) = next;
            if (txtLast == t)
                txtLast = before;
            t->next = nullptr;
            countOut(numTxt);
            countOut(numSel);
        }
        t = next;
    }
}

void removeSelectedPoints()
{
    punkttype *p = pktFirst;
    while (p != nullptr) {
        // Has to be read before the unlinking below clears both links of p.
        punkttype *next = p->next;
        if (p->selected) {
            (p->prev != nullptr ? p->prev->next : pktFirst) = next;
            (next != nullptr ? next->prev : pktLast) = p->prev;
            p->next = p->prev = nullptr;
            countOut(numPkt);
            countOut(numSel);
        }
        p = next;
    }
    // The number index could otherwise still lead to points that have just left the list.
    invalidatePktnrIndex();
    notePointListChanged();
}

}  // namespace

void delete_selected(bool undoable)
{
    beginDeleteAction();
    if (undoable) {
        for (txt_type *t = txtFirst; t != nullptr && numTxt > 0; t = t->next) {
            if (t->selected)
                markTxtDeleted(t);
        }
        for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
            if (p->selected)
                markPktDeleted(p);
        }
    } else {
        // Collected while the selected records are still in their lists; whether a block is
        // dropped is settled after they are gone.
        const InfoBlockSet blocks = infoBlocksOfSelected();
        if (numTxt > 0)
            removeSelectedTexts();
        removeSelectedPoints();
        dropInfoBlocksOfRemoved(blocks);
        // Cursors and marks held elsewhere may point at a removed record.
        resetListCursors();
    }
    dataChanged = true;
}

void dissolve_area_group(punkttype *&cursor)
{
    const QString areaEnd = QStringLiteral("8");
    // Objects are counted from 1 over the drawn points alone. For curObjNr 2 the first drawn point
    // after the end of object 1 raises the count to 2, and the first of object 3 stops the walk
    // with cursor on it. If the list ends first, cursor is null.
    int object = 0;
    bool startsObject = true;
    for (cursor = pktFirst; cursor != nullptr; cursor = cursor->next) {
        if (!cursor->vis || !cursor->scaleOK)
            continue;
        if (startsObject)
            ++object;
        if (object > curObjNr)
            return;
        // The walk numbers the objects by the codes as they were, so every
        // ring of the object is reached.
        startsObject = endsObject(cursor->gkod);
        if (object == curObjNr && cursor->gkod == gkRingEnd) {
            recodePoint(*cursor, nullptr, &areaEnd);
            cursor->gkod = gkClosedEnd;
            notePointListChanged();
        }
    }
}
