#pragma once
// Whether every record of the lists (deleted ones, the work line and texts
// too) keeps the code-table row of its own object code: the row is found
// here by walking the table, not by its search.

#include "core/codetable.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>

namespace qeltest {

// The first row, 1 to numKode, whose code is the object code of kode; 0 for none.
inline int rowWalkedTo(const QString &kode)
{
    const QString code = trimBlanks(baseKode(kode));
    for (int i = 1; i <= numKode; ++i)
        if (trimBlanks(kodeTab[std::size_t(i)].kode) == code)
            return i;
    return 0;
}

inline void expectEveryRecordOnItsOwnRow()
{
    const auto expectOwn = [](const char *what, const QString &kode, int row) {
        EXPECT_EQ(row, rowWalkedTo(kode)) << what << " " << kode.toStdString() << " is drawn by the row of "
                                          << (row >= 0 && row <= numKode ? kodeTab[std::size_t(row)].kode.toStdString()
                                                                         : std::string("(no row)"));
    };
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        expectOwn(p->slettet != 0 ? "deleted point" : "point", p->pkode, p->codeTableIdx);
    for (const punkttype *w = workFirst; w != nullptr; w = w->next)
        expectOwn("work line vertex", w->pkode, w->codeTableIdx);
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        expectOwn(t->slettet != 0 ? "deleted text" : "text", t->pkode, t->codeTableIdx);
}

}  // namespace qeltest
