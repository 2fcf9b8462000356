/*
 * Makes point and text records from parsed lines, one apply call per line. Points and orto points
 * fill a new record and share appendNewPoint for their texts, selection and linking; a failed one
 * leaves its texts in keepFailed instead. Base and information lines change globals that later
 * records draw on, so the calls must follow file order. Pointers to the latest number, code and
 * origin are kept along the way, and publishLineValues, called after the last line, copies them
 * out.
 */
#include "engine/pointfileapply.h"

#include "core/pointvalues.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/ortocoord.h"
#include "engine/pointfileviews.h"

#include <utility>

void LineApplier::apply(ParsedLine &parsed, std::string_view line, bool selected, bool &ok)
{
    ok = parsed.ok;
    switch (parsed.kind) {
    case ParsedLine::Dropped:
        return;
    case ParsedLine::Point:
        applyPoint(parsed, selected);
        return;
    case ParsedLine::Orto:
        applyOrtoPoint(parsed, selected);
        return;
    case ParsedLine::Text:
        applyText(parsed, selected);
        return;
    // applyOrtoPoint reads both base numbers from these globals, so a base line must be applied
    // before the orto lines that use it.
    case ParsedLine::Base:
        (parsed.type == 51 ? base1Pktnr : base2Pktnr) = std::move(parsed.pktnr);
        infoOpen = false;
        return;
    case ParsedLine::Eight:
        // Replaces the parser's result, as the line is interpreted here. When readViewOrHeaderLine
        // returns false, the line is kept as information.
        ok = true;
        if (!readViewOrHeaderLine(m_texts.decode(line), ok))
            appendInfo(parsed.type, m_texts.own(line));
        return;
    case ParsedLine::Info:
        appendInfo(parsed.type, parsed.text);
        return;
    }
}

void LineApplier::publishLineValues() const
{
    // Null means that no line has set this value, and the global keeps what it had.
    if (m_lastPktnr != nullptr)
        curPktnr = *m_lastPktnr;
    if (m_lastKode != nullptr)
        curKode = *m_lastKode;
    if (m_lastOprind != nullptr)
        curOprind = *m_lastOprind;
}

// The point takes the number, code and origin of its line and is linked at
// the tail of the list.
void LineApplier::appendNewPoint(punkttype *point, ParsedLine &parsed, bool selected)
{
    // The moves empty the parsed line, so callers must finish with its texts first.
    point->pktnr = std::move(parsed.pktnr);
    point->pkode = std::move(parsed.kode);
    point->oprind = std::move(parsed.oprind);
    m_lastPktnr = &point->pktnr;  // records never move
    m_lastKode = &point->pkode;
    m_lastOprind = &point->oprind;
    point->selected = selected;
    point->info = numInfo > 0 ? infoBlock : nullptr;
    appendPktRecord(point);
    if (selected)
        ++numSel;
}

// The texts of a line that made no record stay for the globals.
void LineApplier::keepFailed(ParsedLine &parsed)
{
    // Held in members because the pointers below must outlast this call and the caller's parsed
    // line.
    m_failedPktnr = std::move(parsed.pktnr);
    m_failedKode = std::move(parsed.kode);
    m_failedOprind = std::move(parsed.oprind);
    m_lastPktnr = &m_failedPktnr;
    m_lastKode = &m_failedKode;
    m_lastOprind = &m_failedOprind;
}

void LineApplier::applyPoint(ParsedLine &parsed, bool selected)
{
    infoOpen = false;
    // Checked before newPktRecord, so a bad line leaves no record behind.
    if (!parsed.ok) {
        keepFailed(parsed);
        return;
    }
    punkttype *point = newPktRecord();
    point->xp = parsed.xp;
    point->yp = parsed.yp;
    point->zp = parsed.zp;
    setValues(*point, parsed.values);
    point->iRot = parsed.iRot;
    point->grp = parsed.grp;
    point->photoIdx = parsed.photoIdx;
    if (!selected)
        addToExtents(point->xp, point->yp, point->zp);
    appendNewPoint(point, parsed, selected);
}

void LineApplier::applyOrtoPoint(ParsedLine &parsed, bool selected)
{
    static const QString blankOprind = QStringLiteral(" ");
    // Set before the check, so a failed orto line also publishes the blank origin.
    parsed.oprind = blankOprind;
    infoOpen = false;
    if (!parsed.ok) {
        keepFailed(parsed);
        return;
    }
    punkttype *point = newPktRecord();
    point->yp = parsed.yp;
    point->xp = parsed.xp;
    point->zp = undefReal;
    point->orto = true;
    // Must come before appendNewPoint, which moves pktnr out of the parsed line.
    appendOrto(base1Pktnr, base2Pktnr, parsed.pktnr);
    appendNewPoint(point, parsed, selected);
    m_madeOrtoPoints = true;
}

void LineApplier::applyText(ParsedLine &parsed, bool selected)
{
    infoOpen = false;
    if (!parsed.ok) {
        // A text line sets the code alone; the latest number and origin stay those of an earlier
        // point line.
        m_failedKode = std::move(parsed.kode);
        m_lastKode = &m_failedKode;
        return;
    }
    txt_type *txt = newTxtRecord();
    txt->pkode = std::move(parsed.kode);
    // Points at the record's own string, since parsed.kode has just been moved from.
    m_lastKode = &txt->pkode;
    txt->xp = parsed.xp;
    txt->yp = parsed.yp;
    txt->zp = parsed.zp;
    txt->rot = parsed.rot;
    txt->size = parsed.size;
    txt->just = parsed.just;
    txt->txt = std::move(parsed.text);
    txt->selected = selected;
    txt->info = numInfo > 0 ? infoBlock : nullptr;
    // The extents get height 0.0 whatever zp holds.
    if (!selected)
        addToExtents(txt->xp, txt->yp, 0.0);
    appendTxtRecord(txt);
    if (selected)
        ++numSel;
}
