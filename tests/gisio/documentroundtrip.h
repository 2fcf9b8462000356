#pragma once
// What an import left in the document, checked the way the user meets it
// again: every position and height a finite number, and the point file the
// document saves as reading back into the same points (geometry code and
// the texts the file writes of each value).

#include "core/document.h"
#include "core/formatting.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "params/startup.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qeltest {

struct WrittenPoint {
    int gkod;
    QString first, second, height;
    bool operator==(const WrittenPoint &) const = default;
};

inline std::vector<WrittenPoint> writtenPoints()
{
    std::vector<WrittenPoint> points;
    for (const punkttype *p = pktFirst; p; p = p->next)
        points.push_back({p->gkod, fmtXY(p->xp), fmtXY(p->yp), fmtZ(p->zp)});
    return points;
}

// No value of the document is infinite or nan.
inline void expectFiniteDocument()
{
    int n = 0;
    for (const punkttype *p = pktFirst; p; p = p->next, ++n) {
        EXPECT_TRUE(std::isfinite(p->xp) && std::isfinite(p->yp)) << "point " << n << ": " << p->xp << " " << p->yp;
        EXPECT_TRUE(std::isfinite(p->zp)) << "point " << n << ": " << p->zp;
    }
}

// Saves the document into folder as a point file, reads it back in its
// place and expects the same points.
inline void expectSaveAndLoadKeepTheDocument(const QString &folder)
{
    const std::vector<WrittenPoint> before = writtenPoints();
    dataFileName = folder + QStringLiteral("/roundtrip.pkt");
    bool ok = false;
    ASSERT_EQ(Save_win(saveMethodWhole, ok, false).result, SaveResult::Saved);
    clearDocumentLists();
    loadFileName = dataFileName;
    ASSERT_TRUE(get_data(false, true));
    const std::vector<WrittenPoint> after = writtenPoints();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "point " << i << ": " << before[i].first.toStdString() << " "
                                       << before[i].second.toStdString() << " " << before[i].height.toStdString()
                                       << " read back as " << after[i].first.toStdString() << " "
                                       << after[i].second.toStdString() << " " << after[i].height.toStdString();
}

}  // namespace qeltest
