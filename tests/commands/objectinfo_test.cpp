// "Find Inf&o" and "Find næst&e Info" through the info lines of a point
// file, and the origin that the modes of "&Oprindelse" give a new point.

#include "commands/measurefixture.h"

#include "core/formatting.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "params/zupoadm.h"

#include <QAction>

namespace {

class ObjectInfo : public qeltest::MeasureCommandTest {
protected:
    // Point 1 (200, 80) after the info line "Skovvej 3", point 2 (240, 120)
    // after "Vej 3", point 3 (170, 140) after "Skovvej 9".
    TTyxMainForm &infoForm()
    {
        return measureForm({QStringLiteral("90 Skovvej 3"), pointAt("1", "K1.0", 200, 80), QStringLiteral("90 Vej 3"),
                            pointAt("2", "K1.0", 240, 120), QStringLiteral("90 Skovvej 9"),
                            pointAt("3", "K1.0", 170, 140)});
    }

    static QPointF viewCentre()
    {
        const view_type &view = curView();
        return {(view.xmin + view.xmax) / 2, (view.ymin + view.ymax) / 2};
    }

    void findInfo(const QString &text)
    {
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, text);
        start("FindInfo1");
        EXPECT_TRUE(dialogs.allAnswered());
    }

    // A lone point drawn at (250, 60); its origin.
    QString originOfNewPoint()
    {
        start("Punkt1");
        click(pixel(250, 60));
        form->Afbryd1Click();
        return pktLast->oprind;
    }
};

TEST_F(ObjectInfo, FindInfoCentresOnTheBlockThatHoldsTheTextCaseSensitively)
{
    infoForm();
    const infotype *currentBlock = infoBlock;
    findInfo(QStringLiteral("vej"));
    EXPECT_EQ(runningCommand.act_funktion, QStringLiteral("Find Info"));
    EXPECT_NEAR(viewCentre().x(), 200, 1e-6);
    EXPECT_NEAR(viewCentre().y(), 80, 1e-6);
    // "Vej 3" does not hold "vej": the next hit is "Skovvej 9".
    start("FindnsteInfo1");
    EXPECT_NEAR(viewCentre().x(), 170, 1e-6);
    EXPECT_NEAR(viewCentre().y(), 140, 1e-6);
    // No further line: the view stays.
    start("FindnsteInfo1");
    EXPECT_NEAR(viewCentre().x(), 170, 1e-6);
    // New objects still join the block they joined before.
    EXPECT_EQ(infoBlock, currentBlock);
}

TEST_F(ObjectInfo, ATextNoLineHoldsLeavesTheView)
{
    infoForm();
    const QPointF before = viewCentre();
    findInfo(QStringLiteral("Torv"));
    EXPECT_EQ(viewCentre(), before);
    start("FindnsteInfo1");
    EXPECT_EQ(viewCentre(), before);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(ObjectInfo, TheOriginModesGiveNewPointsTheirOrigin)
{
    infoForm();
    admLines[admInitialsLine] = QStringLiteral("ABC");
    struct Case {
        const char *item;
        const char *special;  // typed for "&Speciel"; nullptr: cancelled
        QString origin;
    } cases[] = {
        {"Dato1", nullptr, dateStr()},
        {"Speciel1", "Mark 12", QStringLiteral("Mark 12")},
        {"Initialer1", nullptr, QStringLiteral("ABC")},
        {"Speciel1", nullptr, QStringLiteral("Mark 12")},  // cancelled: the mode still switches
        {"Opgave1", nullptr, opgave},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        qeltest::ScriptedDialogs dialogs;
        if (QLatin1String(c.item) == QLatin1String("Speciel1")) {
            if (c.special)
                qeltest::answerInputWindow(dialogs, QString::fromUtf8(c.special));
            else
                dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
        }
        start(c.item);
        EXPECT_TRUE(dialogs.allAnswered());
        for (const char *item : {"Opgave1", "Initialer1", "Dato1", "Speciel1"})
            EXPECT_EQ(form->menus.isChecked(QLatin1String(item)), QLatin1String(item) == QLatin1String(c.item)) << item;
        EXPECT_EQ(originOfNewPoint(), c.origin);
    }
}

}  // namespace
