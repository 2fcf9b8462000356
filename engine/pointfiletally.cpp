/*
 * Gathers what went wrong while a point file was read and turns it into at most two messages, one
 * on unreadable lines and one on refused heights. Both methods lean on state outside the class:
 * lineCount must still stand at the line being noted, and readError decides whether the first
 * message is given.
 */
#include "engine/pointfiletally.h"

#include "core/numberfield.h"
#include "core/texthelpers.h"

#include <QLatin1Char>

void LoadTally::noteUnread(std::string_view line, const LineApplier &applier)
{
    if (!readError) {
        readError = true;
        m_firstBadNr = lineCount;
        // A string_view owns no bytes, so the text is decoded into a QString now, not in tell.
        m_firstBadLine = applier.decode(line);
    }
    m_badLines.add(lineCount);
}

void LoadTally::tell(QStringList &messages) const
{
    if (readError) {
        QString message = QStringLiteral("Der er fejl i data ...\nFørste fejl i linje ")
                          + QString::number(m_firstBadNr) + QStringLiteral(": ") + trimBlanks(m_firstBadLine);
        // With a single bad line the text above already names it.
        if (m_badLines.count() > 1)
            message += QLatin1Char('\n') + m_badLines.countText() + QStringLiteral(" er ikke læst: ")
                       + m_badLines.numbersText();
        messages << message;
    }
    if (!m_refusedHeights.empty())
        messages << QStringLiteral("Højden kan ikke bruges i ") + m_refusedHeights.countText() + QStringLiteral(" (")
                        + m_refusedHeights.numbersText()
                        + QStringLiteral("): den skal være et tal fra %1 til %2. Punkterne er indlæst uden højde.")
                              .arg(coordinateRange.minimum, 0, 'f', 0)
                              .arg(coordinateRange.maximum, 0, 'f', 0);
}
