/*
 * Steps a symbol browser through picture files and checks the index, tooltip and picture it shows.
 * The spin box holds a zero-based index into the file list, and a step beyond either end leaves it
 * where it is. With nothing to list, the browser functions report through the error window, whose
 * messages outlive a test and so are reset before and after it.
 */
#include "core/errorwindow.h"
#include "windows/symbolbrowser.h"
#include "support/guilayer.h"

#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

namespace qeltest {
namespace {

class SymbolBrowser : public GuiLayerTest {
protected:
    SymbolBrowser() { resetErrorWindow(); }
    ~SymbolBrowser() override { resetErrorWindow(); }
};

TEST_F(SymbolBrowser, PagesThroughThePicturesWithinTheirRange)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        QImage image(8, 8, QImage::Format_RGB32);
        // Only the middle picture is red, so a red centre shows that index 1 is on display.
        image.fill(i == 1 ? Qt::red : Qt::blue);
        files << dir.filePath(QStringLiteral("s%1.png").arg(i));
        ASSERT_TRUE(image.save(files.last()));
    }
    // Never written to disk; as the fourth name it makes 3 the highest index.
    files << dir.filePath(QStringLiteral("mangler.png"));
    TshowSVGF browser(TshowSVGF::Source::Pictures, files);
    EXPECT_EQ(browser.windowTitle(), "Vis billede symboler");
    EXPECT_EQ(browser.SpinEdit1->maximum(), 3);
    browser.previousClick();
    EXPECT_EQ(browser.SpinEdit1->value(), 0);
    browser.nextClick();
    EXPECT_EQ(browser.SpinEdit1->value(), 1);
    EXPECT_EQ(browser.Label3->toolTip(), files[1]);
    const QImage shown = browser.Image1->pixmap().toImage();
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::red));
    browser.lastClick();
    browser.nextClick();
    EXPECT_EQ(browser.SpinEdit1->value(), 3);
    // A file that cannot be loaded leaves the picture white.
    const QImage blank = browser.Image1->pixmap().toImage();
    EXPECT_EQ(QColor(blank.pixel(blank.width() / 2, blank.height() / 2)), QColor(Qt::white));
    browser.firstClick();
    EXPECT_EQ(browser.SpinEdit1->value(), 0);
}

TEST_F(SymbolBrowser, NothingLoadedIsReported)
{
    showSvgSymbolBrowser(nullptr);
    showPictureSymbolBrowser({}, nullptr);
    EXPECT_EQ(errWinShownMessages(), QStringList({"Der er ikke indlæst SVG-symboler til liste",
                                                  "Der er ikke indlæst billede-symboler til liste"}));
}

}  // namespace
}  // namespace qeltest
