#pragma once
// The records of a point file's lines (engine/pointfileread.h), made from
// the lines as they were cut (engine/pointfilelineparse.h), in file order,
// on the GUI thread.

#include "core/records.h"
#include "engine/pointfilelineparse.h"
#include "engine/pointfiletexts.h"

#include <QString>

#include <string_view>

// The number, code and origin of the latest line reach the line globals
// (curPktnr, curKode, curOprind) once, in publishLineValues when the lines
// are read: each point takes its texts straight from its line, without
// passing them through the globals (every copy of a shared text costs).
class LineApplier {
public:
    explicit LineApplier(bool utf8) : m_texts(utf8) {}

    // The record of one line; line is its bytes (a type-8 line is decoded
    // here). selected marks a new point or text selected (and counts it in
    // numSel) and keeps it out of the extents. ok false when a point, orto,
    // text or view line could not be read.
    void apply(ParsedLine &parsed, std::string_view line, bool selected, bool &ok);

    QString decode(std::string_view bytes) const { return m_texts.decode(bytes); }

    // The line globals take the values of the latest line that set them.
    void publishLineValues() const;

    // Whether an orto point was made.
    bool madeOrtoPoints() const { return m_madeOrtoPoints; }

private:
    void appendNewPoint(punkttype *point, ParsedLine &parsed, bool selected);
    void keepFailed(ParsedLine &parsed);
    void applyPoint(ParsedLine &parsed, bool selected);
    void applyOrtoPoint(ParsedLine &parsed, bool selected);
    void applyText(ParsedLine &parsed, bool selected);

    LoadTexts m_texts;
    // Where the values of the latest line are: in its record or, for a line
    // that made none, in the m_failed texts.
    const QString *m_lastPktnr = nullptr;
    const QString *m_lastKode = nullptr;
    const QString *m_lastOprind = nullptr;
    QString m_failedPktnr, m_failedKode, m_failedOprind;
    bool m_madeOrtoPoints = false;
};
