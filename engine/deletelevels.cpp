// Deleting points and texts by delete level, and undeleting the newest level.
#include "engine/objectlists.h"

#include "core/pointcodes.h"
#include "engine/symbology.h"

#include <QString>

namespace {

int digitValue(const QString &digit) { return digit.toInt(); }

// Asked before the end of an object is deleted: the vertex before it, when
// it is live and of the same object code, takes over the end code.
void offerEndCodeToPrevious(punkttype *node, const QString &base, const QString &digit, const YesNoQuestion &ask)
{
    if (digit != u"8" && digit != u"9")
        return;
    if (!ask || !ask(QStringLiteral("Skal Geomtrikode flyttes til før-punkt")))
        return;
    punkttype *prev = node->prev;
    if (prev == nullptr || prev->slettet != 0)
        return;
    QString prevBase;
    getKode(prev->pkode, prevBase);
    if (prevBase != base)
        return;
    makeKode(prev->pkode, prevBase, digit, gkod2);
    prev->gkod = digitValue(digit);
}

}  // namespace

void beginDeleteAction() { ++deleteLevel; }

void markPktDeleted(punkttype *node)
{
    if (node == nullptr || node->slettet != 0)
        return;  // deleting twice would count the point out twice
    node->slettet = deleteLevel;
    node->vis = false;
    notePointListChanged();
    if (node->selected && numSel > 0)
        --numSel;
    node->selected = false;
    if (numPkt > 0)
        --numPkt;
    dataChanged = true;
}

void markTxtDeleted(txt_type *text)
{
    if (text == nullptr || text->slettet != 0)
        return;
    text->slettet = deleteLevel;
    text->vis = false;
    if (text->selected && numSel > 0)
        --numSel;
    text->selected = false;
    if (numTxt > 0)
        --numTxt;
    dataChanged = true;
}

void deletePkt(punkttype *node, bool quiet, const YesNoQuestion &ask)
{
    if (node == nullptr || node->slettet != 0)
        return;
    QString base;
    getKode(node->pkode, base);
    QString digit;
    splitGkodDigits(node->pkode, digit);
    if (!quiet)
        offerEndCodeToPrevious(node, base, digit, ask);
    beginDeleteAction();
    markPktDeleted(node);
}

void deleteTxt(txt_type *text)
{
    if (text == nullptr || text->slettet != 0)
        return;
    beginDeleteAction();
    markTxtDeleted(text);
}

void undoDelete()
{
    notePointListChanged();
    if (deleteLevel <= 0)
        return;
    bool restored = false;
    // The table may have been read anew since the objects were deleted: each
    // comes back with the row of its own code, looked up once per run.
    QString lastCode;
    int lastRow = 0;
    const auto rowOf = [&lastCode, &lastRow](const QString &code) {
        if (code != lastCode || lastCode.isNull()) {
            lastCode = code;
            lastRow = codeTableRow(code);
        }
        return lastRow;
    };
    for (pktCur = pktFirst; pktCur != nullptr; pktCur = pktCur->next) {
        if (pktCur->slettet == deleteLevel) {
            pktCur->vis = true;
            pktCur->slettet = 0;
            pktCur->codeTableIdx = rowOf(pktCur->pkode);
            ++numPkt;
            restored = true;
        }
    }
    for (txtCur = txtFirst; txtCur != nullptr; txtCur = txtCur->next) {
        if (txtCur->slettet == deleteLevel) {
            txtCur->vis = true;
            txtCur->slettet = 0;
            txtCur->codeTableIdx = rowOf(txtCur->pkode);
            ++numTxt;
            restored = true;
        }
    }
    --deleteLevel;
    if (restored)
        dataChanged = true;
}
