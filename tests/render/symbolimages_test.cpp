// Adding one picture to the picture symbols of the code table.

#include "render/symbolimages.h"

#include "core/errorwindow.h"
#include "support/guilayer.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using SymbolImages = qeltest::GuiLayerTest;

TEST_F(SymbolImages, AReadablePictureIsAddedAsASquareSymbolAndABrokenOneIsLeftOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage wide(16, 8, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    const QString good = dir.filePath(QStringLiteral("bred.png"));
    ASSERT_TRUE(wide.save(good));
    const QString broken = dir.filePath(QStringLiteral("itu.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ikke et billede");
    file.close();

    EXPECT_TRUE(addSymbolImage(good));
    EXPECT_FALSE(addSymbolImage(broken));
    EXPECT_FALSE(errWinShownMessages().isEmpty());  // the loader said why
    ASSERT_EQ(symbolImages.size(), 1);
    EXPECT_EQ(symbolNames, QStringList{good});
    EXPECT_EQ(symbolImages[0].size(), QSize(symbolImageSide, symbolImageSide));
    // Stretched into the square: the corners are the picture's.
    EXPECT_EQ(QColor(symbolImages[0].pixel(0, symbolImageSide - 1)), QColor(Qt::red));
}

}  // namespace
