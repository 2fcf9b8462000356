/*
 * Linear search through linked info lines that also tracks the block of the hit.
 */
#include "calc/infosearch.h"

#include "core/records.h"

infotype *findInfoLine(infotype *start, const QString &text, infotype *&block)
{
    const QString wanted = text.trimmed();
    for (infotype *line = start; line; line = line->next) {
        // Precedes the text test, so a hit in a block's first line reports that block.
        if (line->seqStart)
            block = line;
        if (line->info.contains(wanted, Qt::CaseSensitive))
            return line;
    }
    return nullptr;
}
