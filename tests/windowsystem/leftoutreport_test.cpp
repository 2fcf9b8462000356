// A reading that leaves part of its data out tells it in a window that
// waits until the user closes it, on a screen wide enough for the report to
// fit one line: there the error window would close by itself after a
// moment, while the closing "Konvertering afsluttet..." stays, and the user
// would never learn that part of his data is not in the document. It takes
// the keyboard, and gives it back to the main window as it closes.

#include "windowsystem/programwindowfixture.h"

#include "commands/exchange/giscommands.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "gisio/gisimportdialog.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LeftOutReport : public qeltest::ProgramWindowTest {};

TEST_F(LeftOutReport, TheGisImportTellsThePointsLeftOutInAWindowThatStaysUntilClosed)
{
    TTyxMainForm &main = shownForm();
    expectFramed(main);
    // Four points, the second and the third of no number.
    const QString file = path(QStringLiteral("pts.gml"));
    QByteArray gml = R"(<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
)";
    const char *positions[] = {"700000 6200000", "nan 6200010", "700020 nan", "700030 6200030"};
    for (const char *position : positions)
        gml += QByteArray("  <gml:featureMember><ogr:pts><ogr:geometryProperty><gml:Point><gml:pos>") + position +
               "</gml:pos></gml:Point></ogr:geometryProperty></ogr:pts></gml:featureMember>\n";
    qeltest::writeBytes(file, gml + "</ogr:FeatureCollection>\n");

    openGisImport(main.commandContext());
    Tqel3shpF *dialog = gisImportDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->listFiles({file}));
    const int pointsBefore = numPkt;
    resetErrorWindow();
    // A report that closed by itself would be gone long before the wait
    // below ends.
    errWinCloseDelayMs = 100;
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &d) {
            auto *info = qobject_cast<TinfoFrm *>(&d);
            EXPECT_NE(info, nullptr);
            if (info) {
                EXPECT_EQ(info->Memo1->toPlainText(), QStringLiteral("Konvertering afsluttet..."));
            }
            return int(QDialog::Accepted);
        });
        dialog->Button1Click();
        ASSERT_TRUE(dialog->waitForImport(30000));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    dialog->close();
    EXPECT_EQ(numPkt, pointsBefore + 2);

    ASSERT_TRUE(QTest::qWaitFor([] { return TerrFrm::current() != nullptr; }, waitMs));
    QPointer<TerrFrm> report(TerrFrm::current());
    ASSERT_TRUE(framed(*report));
    const QString told = QStringLiteral("Lag pts: 2 koordinater udenfor det tilladte område (fra -100000000 til "
                                        "100000000) er udeladt: objekt 2: nan, objekt 3: nan.");
    EXPECT_EQ(report->lastMessage(), told);
    // One line, read whole on this screen.
    EXPECT_EQ(report->lines(), QStringList{told});
    EXPECT_EQ(report->Memo1->verticalScrollBar()->maximum(), 0);
    QTest::qWait(10 * errWinCloseDelayMs);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(TerrFrm::current(), report.data());

    // It waits with the keyboard: Enter closes it, and the keyboard goes
    // back to the main window.
    ASSERT_TRUE(keyboardIn(*report));
    desktop.key(returnKey);
    EXPECT_TRUE(QTest::qWaitFor([&report] { return !report || !report->isVisible(); }, waitMs));
    EXPECT_TRUE(keyboardStaysIn(main));
}

}  // namespace
