// A bulk copy the user can stop ("&Matrix" with its progress window) makes
// all its copies or none: stopped, or short of memory, the copies made so
// far go and the document is as it was; only the shortage is told.

#include "commands/bulkcopies.h"

#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <new>

namespace {

class StoppableCopy : public qeltest::GuiLayerTest {};

TEST_F(StoppableCopy, AllCopiesOrNone)
{
    enum class Ends { Done, Stopped, Throws };
    const struct Case {
        const char *what;
        Ends ends;
        CopyEnd expected;
        int pointsAfter;
        QStringList told;
    } cases[] = {
        {"done", Ends::Done, CopyEnd::Done, 3, {}},
        {"stopped", Ends::Stopped, CopyEnd::Stopped, 1, {}},
        {"out of memory", Ends::Throws, CopyEnd::NoMemory, 1,
         {QStringLiteral("Der er ikke hukommelse nok til de 2 nye punkter og tekster: "
                         "kopieringen er ikke udført, og dokumentet er som før.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::resetGuiLayer();
        qeltest::appendPoint(QStringLiteral("1"), QStringLiteral("K1.0"), 1.0, 2.0);
        const CopyEnd end = stoppableCopyWithinMemory(2, [&c] {
            qeltest::appendPoint(QStringLiteral("2"), QStringLiteral("K1.0"), 3.0, 4.0);
            qeltest::appendPoint(QStringLiteral("3"), QStringLiteral("K1.0"), 5.0, 6.0);
            if (c.ends == Ends::Throws)
                throw std::bad_alloc();
            return c.ends == Ends::Done;
        });
        EXPECT_EQ(int(end), int(c.expected));
        EXPECT_EQ(numPkt, c.pointsAfter);
        EXPECT_EQ(pktFirst->xp, 1.0);
        EXPECT_EQ(errWinShownMessages(), c.told);
        resetErrorWindow();
    }
}

}  // namespace
