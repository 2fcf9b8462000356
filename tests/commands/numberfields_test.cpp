// The number fields of the windows a surveyor meets first, driven from their
// menu items on the shown main window: each starts empty or with a value it
// can use, refuses what it cannot use with the error window naming the
// field and what it takes, and a window whose computation fails shows no
// result of the values before.

#include "measurefixture.h"

#include "windows/constructnewpoint.h"
#include "windows/radiuswindow.h"
#include "windows/getcoordform.h"
#include "support/inputanswers.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

class NumberFields : public qeltest::MeasureCommandTest {
protected:
    TTyxMainForm &numberForm()
    {
        TTyxMainForm &main = measureForm({pointAt("1", "K1.0", 200, 100), pointAt("2", "K1.0", 230, 100)});
        defaultZ = 5.0;
        return main;
    }

    // The live points after the fixture's two.
    static std::vector<const punkttype *> addedPoints()
    {
        std::vector<const punkttype *> points;
        int n = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (++n > 2 && p->slettet == 0)
                points.push_back(p);
        return points;
    }

    // The coordinate dialog of "Kasse" answered with the three sizes.
    static void boxSizes(qeltest::ScriptedDialogs &dialogs, const char *length, const char *width,
                         const char *height)
    {
        dialogs.onModal([=](QDialog &dialog) {
            auto *coords = dynamic_cast<TgetCoordF *>(&dialog);
            EXPECT_NE(coords, nullptr);
            if (!coords)
                return int(QDialog::Rejected);
            coords->Edit3->setText(QString::fromLatin1(length));
            coords->Edit4->setText(QString::fromLatin1(width));
            coords->Edit5->setText(QString::fromLatin1(height));
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(NumberFields, TheRadiusWindowStartsEmptyAndTakesOnlyARadiusThatMakesACircle)
{
    numberForm();
    start("Radius1");
    click(pixel(210, 120));  // the centre
    TradFrm &window = TradFrm::of(form.get());
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    const QString message = QStringLiteral("Radius: Der skal indtastes et tal større end 0 og højst 1000000 - Prøv igen!");
    // The design text, nothing, 0, a negative radius, an exponent and a
    // radius whose circle would not fit the point file's columns.
    for (const char *typed : {"Edit1", "", "0", "-25", "1e9", "1000000000", "12,5"}) {
        resetErrorWindow();
        window.Edit1->setText(QString::fromLatin1(typed));
        window.Button1->click();
        EXPECT_EQ(errWinShownMessages(), QStringList{message}) << typed;
        EXPECT_TRUE(addedPoints().empty()) << typed;
        EXPECT_TRUE(window.isVisible()) << typed;
        EXPECT_EQ(cmdState, pickState) << typed;
    }
    window.Edit1->setText(QStringLiteral("25"));
    {
        qeltest::ScriptedDialogs dialogs;
        answerJa(dialogs);
        window.Button1->click();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    const QPointF centre = world(pixel(210, 120));
    const std::vector<const punkttype *> circle = addedPoints();
    ASSERT_EQ(circle.size(), 3u);
    for (const punkttype *p : circle)
        EXPECT_NEAR(std::hypot(p->xp - centre.x(), p->yp - centre.y()), 25.0, 1e-9);
}

TEST_F(NumberFields, KugleAsksAgainUntilItsRadiusMakesASphere)
{
    numberForm();
    qeltest::ScriptedDialogs dialogs;
    for (const char *answer : {"-5", "0", "5"})
        qeltest::answerInputWindow(dialogs, QString::fromLatin1(answer));
    resetErrorWindow();
    start("Kugle1");
    EXPECT_TRUE(dialogs.allAnswered());
    const QString message = QStringLiteral("Radius: Der skal indtastes et tal større end 0 og højst 100000 - Prøv igen!");
    EXPECT_EQ(errWinShownMessages(), (QStringList{message, message}));
    ASSERT_EQ(cmdState, sphereState);
    click(pixel(220, 130));
    const std::vector<const punkttype *> sphere = addedPoints();
    ASSERT_FALSE(sphere.empty());
    const auto [low, high] = std::minmax_element(sphere.begin(), sphere.end(),
                                                 [](const punkttype *a, const punkttype *b) { return a->zp < b->zp; });
    EXPECT_NEAR((*high)->zp - (*low)->zp, 10.0, 1e-9) << "a sphere of radius 5, not -5";

    // Cancelled: no sphere of a radius nobody gave.
    form->Afbryd1Click();
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    start("Kugle1");
    EXPECT_EQ(cmdState, idleState);
}

TEST_F(NumberFields, KasseRefusesASizeThatMakesNoBoxByItsName)
{
    numberForm();
    qeltest::ScriptedDialogs dialogs;
    bool sensibleStart = false;
    dialogs.onModal([&sensibleStart](QDialog &dialog) {
        auto *coords = dynamic_cast<TgetCoordF *>(&dialog);
        sensibleStart = coords && coords->Edit3->text().toDouble() > 0 && coords->Edit4->text().toDouble() > 0 &&
                        coords->Edit5->text().toDouble() > 0;
        return int(QDialog::Rejected);
    });
    start("Kasse1");
    EXPECT_TRUE(sensibleStart) << "the sizes start as a box";
    EXPECT_EQ(cmdState, idleState);

    struct Case {
        const char *length, *width, *height, *field;
    } cases[] = {{"0", "0", "0", "Længde"}, {"3", "-4", "2", "Bredde"}, {"3", "4", "0", "Højde"},
                 {"3", "4", "abc", "Højde"}, {"300000", "4", "2", "Længde"}};
    for (const Case &c : cases)
        boxSizes(dialogs, c.length, c.width, c.height);
    boxSizes(dialogs, "3", "4", "2");
    resetErrorWindow();
    start("Kasse1");
    EXPECT_TRUE(dialogs.allAnswered());
    QStringList expected;
    for (const Case &c : cases)
        expected << QString::fromUtf8(c.field) +
                        QStringLiteral(": Der skal indtastes et tal større end 0 og højst 100000 - Prøv igen!");
    EXPECT_EQ(errWinShownMessages(), expected);
    ASSERT_EQ(cmdState, boxPlaceState);
    click(pixel(220, 130));
    const std::vector<const punkttype *> box = addedPoints();
    ASSERT_FALSE(box.empty());
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const punkttype *p : box) {
        minX = std::min(minX, p->xp), maxX = std::max(maxX, p->xp);
        minY = std::min(minY, p->yp), maxY = std::max(maxY, p->yp);
        minZ = std::min(minZ, p->zp), maxZ = std::max(maxZ, p->zp);
    }
    EXPECT_NEAR(maxX - minX, 4.0, 1e-9);
    EXPECT_NEAR(maxY - minY, 3.0, 1e-9);
    EXPECT_NEAR(maxZ - minZ, 2.0, 1e-9);
}

TEST_F(NumberFields, CircleIntersectionClearsItsPointAndSaysWhyWhenTheValuesGiveNone)
{
    numberForm();
    start("CirkCirk11");
    auto *window = form->findChild<TaddPktFrm *>(QStringLiteral("TaddPktFrm"));
    ASSERT_TRUE(window);
    click(pixel(200, 100));
    click(pixel(230, 100));
    ASSERT_EQ(window->P2.nr->text(), QStringLiteral("2"));
    const auto shown = [window] { return window->Pn.x->text().toDouble() != 0 && window->Button1->isEnabled(); };

    // 30 apart: 18 and 24 cut at 18 from point 1 and 24 from point 2.
    window->P1AEdit->setText(QStringLiteral("18"));
    window->P2AEdit->setText(QStringLiteral("24"));
    ASSERT_TRUE(shown());
    struct Case {
        const char *first, *second;
        QStringList messages;  // told at once, while typed
    } cases[] = {
        {"abc", "24", {QStringLiteral("Afst. 1: Der skal indtastes et tal på mindst 0 - Prøv igen!")}},
        {"18", "-24", {QStringLiteral("Afst. 2: Der skal indtastes et tal på mindst 0 - Prøv igen!")}},
        {"5", "5", {}},  // no crossing: told by "&Beregn", not at every key
    };
    for (const Case &c : cases) {
        window->P1AEdit->setText(QStringLiteral("18"));
        window->P2AEdit->setText(QStringLiteral("24"));
        ASSERT_TRUE(shown()) << c.first << " " << c.second;
        resetErrorWindow();
        window->P1AEdit->setText(QString::fromLatin1(c.first));
        window->P2AEdit->setText(QString::fromLatin1(c.second));
        EXPECT_EQ(errWinShownMessages(), c.messages) << c.first << " " << c.second;
        EXPECT_FALSE(shown()) << c.first << " " << c.second << ": the point of 18 and 24 is gone";
        EXPECT_FALSE(window->Button1->isEnabled());
    }
    resetErrorWindow();
    window->Button4->click();  // "&Beregn"
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Cirklerne skærer ikke hinanden: ingen skæring med de to afstande")});
    EXPECT_FALSE(shown());
    // A letter typed on is not told again at each key.
    resetErrorWindow();
    window->P1AEdit->setText(QStringLiteral("a"));
    window->P1AEdit->setText(QStringLiteral("ab"));
    EXPECT_EQ(errWinShownMessages().size(), 1);
    window->Button2->click();
}

}  // namespace
