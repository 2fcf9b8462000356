// SVG drawings rendered into transparent bitmaps: at a given size, at their
// own size times the factor the user types, and refused when unreadable.

#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"
#include "pictures/svgpicture.h"
#include "pictures/worldfiles.h"
#include "render/drawcontext.h"
#include "render/picturedraw.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

class SvgPicture : public qeltest::GuiLayerTest {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A 40 × 20 drawing: a red square on the left half, a blue one on the
    // right half's lower part, nothing elsewhere.
    QString drawing()
    {
        const QString file = dir.filePath(QStringLiteral("drawing.svg"));
        QFile svg(file);
        EXPECT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write("<?xml version=\"1.0\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">\n"
                  "  <rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>\n"
                  "  <rect x=\"30\" y=\"10\" width=\"10\" height=\"10\" fill=\"#0000ff\"/>\n"
                  "</svg>\n");
        return file;
    }

    static void expectDrawing(const QImage &bitmap, int scale)
    {
        ASSERT_EQ(bitmap.size(), QSize(40 * scale, 20 * scale));
        EXPECT_EQ(bitmap.pixel(5 * scale, 10 * scale), qRgba(255, 0, 0, 255));
        EXPECT_EQ(bitmap.pixel(35 * scale, 15 * scale), qRgba(0, 0, 255, 255));
        EXPECT_EQ(qAlpha(bitmap.pixel(25 * scale, 5 * scale)), 0);  // transparent where nothing is drawn
        EXPECT_EQ(qAlpha(bitmap.pixel(35 * scale, 5 * scale)), 0);
    }

    QTemporaryDir dir;
};

TEST_F(SvgPicture, DrawnAtTheSizeAsked)
{
    QImage bitmap;
    ASSERT_TRUE(svgToBitmap(drawing(), 80, 40, bitmap));
    expectDrawing(bitmap, 2);
}

TEST_F(SvgPicture, DrawnAtItsOwnSizeTimesTheFactorTyped)
{
    const QString file = drawing();
    struct Case {
        const char *typed;
        bool ok;
        int scale;
    } cases[] = {{"3", true, 3}, {"1", true, 1}, {"-", false, 0}, {"0", false, 0}};
    for (const Case &c : cases) {
        QImage bitmap;
        QString prompt;
        {
            qeltest::ScriptedDialogs dialogs;
            dialogs.onModal([&](QDialog &dialog) {
                auto *window = qobject_cast<TinputFrm *>(&dialog);
                EXPECT_NE(window, nullptr);
                if (!window)
                    return int(QDialog::Rejected);
                prompt = window->Label1->text();
                window->RzMRUComboBox1->setEditText(QString::fromLatin1(c.typed));
                window->Button1->click();
                return dialog.result();
            });
            EXPECT_EQ(svgToBitmap(file, 0, 0, bitmap), c.ok) << c.typed;
            EXPECT_TRUE(dialogs.allAnswered());
        }
        EXPECT_EQ(prompt, QStringLiteral("Indtast skaleringsfaktor for SVG (40,20)"));
        if (c.ok)
            expectDrawing(bitmap, c.scale);
        else
            EXPECT_TRUE(bitmap.isNull());
    }
}

TEST_F(SvgPicture, WhatIsNoPlainReadableSvgIsRefused)
{
    const QString broken = dir.filePath(QStringLiteral("broken.svg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg");
    file.close();
    for (const QString &name : {broken, dir.filePath(QStringLiteral("missing.svg")),
                                QStringLiteral("http://x/drawing.svg"), QStringLiteral("/vsicurl/x.svg")}) {
        QImage bitmap(1, 1, QImage::Format_ARGB32);
        EXPECT_FALSE(svgToBitmap(name, 10, 10, bitmap)) << name.toStdString();
        EXPECT_TRUE(bitmap.isNull());
    }
    QImage bitmap;
    EXPECT_FALSE(svgToBitmap(drawing(), 20000, 10, bitmap));  // beyond the largest picture
}

TEST_F(SvgPicture, OpenedAsABackgroundPictureAndDrawnOnTheMap)
{
    // The 40 × 20 drawing placed by its world file at one map unit a pixel.
    const QString file = drawing();
    QString error;
    ASSERT_TRUE(writeWorldFile(file, 40, 0, EastNorthBox{60.0, 50.0, 100.0, 50.0}, &error)) << error.toStdString();
    bool located = false;
    ASSERT_EQ(openPicture(file, PictureOpenOptions{}, located), pictOk);
    EXPECT_TRUE(located);
    ASSERT_GE(curPict, 1);
    const Picture_type &entry = pictures[curPict];
    EXPECT_EQ(entry.Bitmap.size(), QSize(40, 20));
    EXPECT_EQ(entry.Bitmap.format(), pictureBitmapFormat);
    const view_type rect = entry.Rect;
    EXPECT_NEAR(rect.xmax - rect.xmin, 40.0, 1e-9);
    EXPECT_NEAR(rect.ymax - rect.ymin, 20.0, 1e-9);

    // A 100 × 100 pixel view with the picture in its middle.
    showPictures = true;
    curView() = view_type{rect.xmin - 30, rect.ymin - 40, rect.xmax + 30, rect.ymax + 40, 0};
    viewPixW = viewPixH = 100;
    updateView();
    const QRgb background = qRgb(10, 20, 30);
    QImage target(100, 100, QImage::Format_RGB32);
    target.fill(background);
    DrawCanvas canvas;
    ASSERT_TRUE(canvas.begin(target));
    show_pict(canvas, 0, true);
    show_pict(canvas, 0, false);
    canvas.end();
    // The map pixel of the drawing's pixel (u, v): its left edge is the
    // rectangle's largest x, its top the largest y.
    const auto shownAt = [&](double u, double v) {
        int px = 0, py = 0;
        worldToScreen(rect.xmax - u, rect.ymax - v, px, py);
        return target.pixel(px, py);
    };
    EXPECT_EQ(shownAt(5.5, 10.5), qRgb(255, 0, 0));   // the red square
    EXPECT_EQ(shownAt(35.5, 15.5), qRgb(0, 0, 255));  // the blue square
    EXPECT_EQ(shownAt(35.5, 4.5), background);        // nothing drawn: the map shows through
    EXPECT_EQ(shownAt(25.5, 10.5), background);
    EXPECT_EQ(shownAt(-5.5, 10.5), background);       // beside the picture
}

}  // namespace
