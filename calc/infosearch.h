#pragma once
// The search of "Find Inf&o" and "Find næst&e Info" through the info lines
// (engine/objectlists.h): the lines are walked from a start line, every line
// that begins a block makes that block the one found in, and the first line
// whose text holds the searched text (case-sensitive) ends the walk. The
// current block of new objects (infoBlock) is not touched. GUI thread only.

#include <QString>

struct infotype;

// From start on, the first info line that contains text (trimmed; an empty
// text is found in every line); nullptr when none. block is the block of
// start when start is inside one (the caller's, from the previous hit), and
// becomes the block of each block begun on the way.
infotype *findInfoLine(infotype *start, const QString &text, infotype *&block);
