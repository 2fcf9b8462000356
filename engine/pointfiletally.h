#pragma once
// What the lines of one point-file load leave to tell the surveyor once it
// is done (engine/pointfileread.h): the lines that cannot be read and the
// points made without height.

#include "core/linetally.h"
#include "engine/pointfileapply.h"
#include "engine/pointfileread.h"

#include <QString>
#include <QStringList>

#include <string_view>

class LoadTally {
public:
    // After the line numbered lineCount, its bytes line: ok false when it
    // could not be read; heightRefused when its point was made without
    // height. The first line that cannot be read sets readError.
    void note(bool ok, bool heightRefused, std::string_view line, const LineApplier &applier)
    {
        if (!ok)
            noteUnread(line, applier);
        if (heightRefused)
            m_refusedHeights.add(lineCount);
    }

    // "Der er fejl i data ..." naming the first line that cannot be read
    // and the others, then the lines whose heights were refused.
    void tell(QStringList &messages) const;
    // Lines were left out, or heights: what tell says must wait for the
    // user (core/leftout.h).
    bool leftOut() const { return !m_badLines.empty() || !m_refusedHeights.empty(); }

private:
    void noteUnread(std::string_view line, const LineApplier &applier);

    QString m_firstBadLine;
    int m_firstBadNr = 0;
    LineTally m_badLines, m_refusedHeights;
};
