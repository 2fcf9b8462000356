// "Asc grid (pkt)" given a grid file it cannot read: no point, and the
// error window says that nothing was read, with the grid reader's reason,
// and waits for the user.

#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "support/filebytes.h"
#include "support/mainwindowfixture.h"
#include "support/scripteddialogs.h"
#include "terrain/elevationgrid.h"

#include <QAction>

namespace {

class GridNothingRead : public qeltest::MainWindowTest {};

TEST_F(GridNothingRead, AGridFileThatCannotBeReadSaysSo)
{
    TTyxMainForm &main = createForm();
    const QString file = path(QStringLiteral("tom.asc"));
    qeltest::writeBytes(file, "ncols 0\n");
    QString why;
    try {
        TGrd().Loadfromfile(file);
    } catch (const GridFileError &error) {
        why = QString::fromStdString(error.what());
    }
    ASSERT_FALSE(why.isEmpty());
    const int before = numPkt;
    resetErrorWindow();
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({file});
    main.menus.item(QStringLiteral("Ascgridpkt1"))->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(numPkt, before);
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Intet er indlæst fra ") + file + QStringLiteral(": ") + why});
    // The message waits for the user, however short it is.
    ASSERT_NE(TerrFrm::current(), nullptr);
    EXPECT_TRUE(TerrFrm::current()->waitsForUser());
}

}  // namespace
