// "Skitsér": spraying with the airbrush on the map while the left button is
// held, the sketch kept as a picture with a world file before the map is
// drawn anew (never over an existing file), and the tool window
// "Skitsering" with "Tegn", "Gem", "Farve" and "Størrelse".

#include "commands/measurefixture.h"

#include "core/colors.h"
#include "engine/viewwindows.h"
#include "params/colortableform.h"
#include "pictures/sketch.h"
#include "pictures/worldfiles.h"
#include "toolwindows/sketchtoolwindow.h"
#include "toolwindows/toolwindows.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QSpinBox>

namespace {

class SketchCommands : public qeltest::MeasureCommandTest {
protected:
    // How many pixels of the picture have the colour within the square of
    // radius r around at.
    static int sketchPixelsNear(const QImage &picture, QPoint at, int r, QRgb colour)
    {
        int found = 0;
        for (int y = at.y() - r; y <= at.y() + r; ++y)
            for (int x = at.x() - r; x <= at.x() + r; ++x)
                if (picture.rect().contains(x, y) && (picture.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu))
                    ++found;
        return found;
    }

    // A stroke from a to b with the left button held.
    void stroke(QPoint a, QPoint b)
    {
        press(a);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(&map(), a + (b - a) * i / 4);
        release(b);
    }

    QString sketchFile(int n) const { return path(QStringLiteral("data_%1.bmp").arg(n)); }
};

TEST_F(SketchCommands, TheAirbrushSpraysWithinItsSizeOnly)
{
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const Airbrush brush{20, qRgb(0, 0, 255)};
    sprayAirbrush(picture, QPoint(30, 30), brush, 7);
    int inside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (picture.pixel(x, y) == brush.colour) {
                EXPECT_LE((x - 30) * (x - 30) + (y - 30) * (y - 30), 100) << x << ',' << y;
                ++inside;
            }
    EXPECT_EQ(picture.pixel(30, 30), brush.colour);
    EXPECT_GT(inside, 30);   // a spray, not a dot
    EXPECT_LT(inside, 314);  // and not a filled disc
    sprayAirbrush(picture, QPoint(-100, 5), brush, 8);  // beside the picture: nothing
}

TEST_F(SketchCommands, ASketchIsKeptUnderAFreeNameBeforeTheMapIsDrawnAgain)
{
    measureForm({qeltest::CommandMachineTest::pointAt("1", "K1.0", 200, 100)});
    // A picture of the user's under the first name the sketch would take.
    QImage users(4, 4, QImage::Format_RGB32);
    users.fill(Qt::green);
    ASSERT_TRUE(users.save(sketchFile(1)));
    const QByteArray usersBytes = [&] {
        QFile file(sketchFile(1));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    start("Skitser1");
    EXPECT_EQ(runningCommand.cmdState, sketchState);
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Tegn med mus"));
    airbrush = Airbrush{10, qRgb(0, 0, 255)};
    const QPoint from(300, 200), to(360, 200);
    EXPECT_EQ(sketchPixelsNear(map().picture(), to, 5, airbrush.colour), 0);
    QTest::mouseMove(&map(), QPoint(500, 300));  // no button: nothing sprayed
    EXPECT_FALSE(sketchPending());
    stroke(from, to);
    EXPECT_TRUE(sketchPending());
    EXPECT_GT(sketchPixelsNear(map().picture(), from, 5, airbrush.colour), 5);
    EXPECT_GT(sketchPixelsNear(map().picture(), to, 5, airbrush.colour), 5);
    QTest::mouseMove(&map(), QPoint(500, 300));  // released: nothing more
    EXPECT_EQ(sketchPixelsNear(map().picture(), QPoint(500, 300), 5, airbrush.colour), 0);

    // Zooming in: the sketch is saved, placed on the view it was painted on.
    double left = 0, top = 0, right = 0, bottom = 0;
    screenToWorld(0, 0, left, top);
    screenToWorld(drawXMax, drawYMax, right, bottom);
    const int width = map().picture().width(), height = map().picture().height();
    curView() = view_type{200.0, 80.0, 230.0, 110.0, 0.0};
    updateView();
    QString shown;
    {
        qeltest::ScriptedDialogs dialogs;
        answerInfo(dialogs, shown);
        form->redrawMap();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(shown.trimmed(), QStringLiteral("Skitsering gemt i: ") + sketchFile(2));
    EXPECT_FALSE(sketchPending());
    QFile kept(sketchFile(1));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), usersBytes);  // never replaced
    const QImage saved(sketchFile(2));
    ASSERT_EQ(saved.size(), QSize(width, height));
    EXPECT_GT(sketchPixelsNear(saved, from, 5, airbrush.colour), 5);
    const QString world = findWorldFile(sketchFile(2));
    ASSERT_FALSE(world.isEmpty());
    view_type placed;
    ASSERT_EQ(readWorldFile(world, width, height, placed), WorldFileRead::Placed);
    // Within a hundredth of a pixel (the world file's decimals).
    const double tolerance = std::abs(right - left) / width / 100;
    EXPECT_NEAR(std::min(placed.xmin, placed.xmax), std::min(left, right), tolerance);
    EXPECT_NEAR(std::max(placed.xmin, placed.xmax), std::max(left, right), tolerance);
    EXPECT_NEAR(placed.ymax, top, tolerance);

    // A redraw without a new stroke saves nothing more.
    form->redrawMap();
    EXPECT_FALSE(QFileInfo::exists(sketchFile(3)));
    // The sketch mode stays: the next stroke is the next sketch.
    EXPECT_EQ(runningCommand.cmdState, sketchState);
    stroke(from, to);
    {
        qeltest::ScriptedDialogs dialogs;
        answerInfo(dialogs, shown);
        form->redrawMap();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(QFileInfo::exists(sketchFile(3)));
}

TEST_F(SketchCommands, TheToolWindowDrawsChoosesAndSaves)
{
    measureForm({qeltest::CommandMachineTest::pointAt("1", "K1.0", 200, 100)});
    auto *window = dynamic_cast<TskiterparTFrm *>(createToolWindow(QStringLiteral("TskiterparTFrm"), *form));
    ASSERT_NE(window, nullptr);
    for (QWidget *control : std::initializer_list<QWidget *>{window->TegnButton, window->GemButton,
                                                              window->FarveShape, window->StorrelseEdit})
        EXPECT_TRUE(control->isEnabled());
    window->StorrelseEdit->setValue(35);
    EXPECT_EQ(airbrush.size, 35);
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *picker = qobject_cast<TedtcolF *>(&dialog);
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return int(QDialog::Rejected);
            EXPECT_EQ(picker->windowTitle(), QStringLiteral("Vælg farve"));
            picker->swatchClick(4);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(window->FarveShape, Qt::LeftButton);
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(airbrush.colour, getColor(4));
    EXPECT_EQ(window->FarveShape->palette().color(QPalette::Window).rgb(), getColor(4));

    window->TegnButton->click();
    EXPECT_EQ(runningCommand.cmdState, sketchState);
    const QPoint at(320, 240);
    stroke(at, at + QPoint(20, 0));

    // A file that cannot be written: the reason, no "gemt...", the sketch given up.
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({path(QStringLiteral("no/such/folder/s.png"))});
        window->GemButton->click();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    ASSERT_FALSE(errWinShownMessages().isEmpty());
    EXPECT_TRUE(errWinShownMessages().last().startsWith(QStringLiteral("Skitsen "))) << errWinShownMessages().last().toStdString();
    EXPECT_FALSE(form->statusPanelText(1).endsWith(QStringLiteral(" gemt...")));
    EXPECT_FALSE(sketchPending());

    stroke(at, at + QPoint(20, 0));
    const QString chosen = path(QStringLiteral("skitse.png"));
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onFile([&](const platform::FileDialogRequest &request) {
            EXPECT_EQ(request.caption, QStringLiteral("Gem Billede"));
            return platform::FileDialogAnswer{{chosen}, request.selectedFilter};
        });
        window->GemButton->click();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(form->statusPanelText(1), chosen + QStringLiteral(" gemt..."));
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_FALSE(sketchPending());
    const QImage saved(chosen);
    EXPECT_GT(sketchPixelsNear(saved, at, 8, airbrush.colour), 5);
    EXPECT_FALSE(findWorldFile(chosen).isEmpty());
    form->redrawMap();  // nothing pending: no information window
}

}  // namespace
