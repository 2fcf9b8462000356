// A GIS export that cannot be written whole (a full disk, here a file-size
// limit on this process) keeps the old files byte for byte, leaves nothing
// beside them and says why, for every format and for a layer written into
// or appended to an existing file; without the limit the same export
// replaces them and reads back whole.

#include "gisio/ogrwriter.h"

#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "gisio/ogrreader.h"
#include "support/appendpoint.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/guilayer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace {

// Appends selected lone points of code 100 along a row.
void selectedPointsOf100(int count)
{
    for (int i = 0; i < count; ++i) {
        QString kode;
        makeKode(kode, QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0"));
        insAfter = qeltest::appendPoint(QString::number(i + 1), kode, -(700000.0 + i), 6200000.0, 10.0,
                                        QStringLiteral("opr"));
        pktNew->selected = true;
        ++numSel;
    }
}

class OgrWriterFullDisk : public qeltest::GuiLayerTest {
protected:
    ShapeWriteRequest exportOf(const char *driver, const char *extension) const
    {
        ShapeWriteRequest r;
        r.code = QStringLiteral("100");
        r.kind = slkPoints;
        r.layerName = QStringLiteral("lag");
        r.dsName = dir.filePath(QStringLiteral("lag") + QLatin1String(extension));
        r.driver = QLatin1String(driver);
        r.pnrField = true;
        r.oprField = true;
        return r;
    }

    // Every file of the folder with its bytes.
    std::map<QString, QByteArray> folderBytes() const
    {
        std::map<QString, QByteArray> files;
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            files[name] = qeltest::fileBytes(dir.filePath(name));
        return files;
    }

    QTemporaryDir dir;
};

TEST_F(OgrWriterFullDisk, TheOldFilesStayAndTheMessageSaysWhy)
{
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    struct Case {
        const char *what;
        const char *driver;
        const char *extension;
        bool append;
    };
    const Case cases[] = {
        {"GML", "GML", ".gml", false},
        {"shapefile", "ESRI Shapefile", ".shp", false},
        {"GeoPackage, the layer replaced in it", "GPKG", ".gpkg", false},
        {"shapefile, appended to", "ESRI Shapefile", ".shp", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::resetGuiLayer();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        // The old export: a few points.
        selectedPointsOf100(3);
        ShapeWriteRequest r = exportOf(c.driver, c.extension);
        ASSERT_TRUE(putShapeFile(r).ok);
        const std::map<QString, QByteArray> before = folderBytes();
        ASSERT_FALSE(before.empty());

        // Now many more, on a disk with room for 4 KiB per file.
        selectedPointsOf100(400);
        r.append = c.append;
        resetErrorWindow();
        ShapeWriteResult result;
        {
            qeltest::FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.ok());
            result = putShapeFile(r);
        }
        EXPECT_FALSE(result.ok) << "a cut-short export was reported as written";
        EXPECT_EQ(folderBytes(), before);
        // Nor is the folder the new files were made in left behind.
        EXPECT_TRUE(QDir(dir.path()).entryList({".qelgis-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
        ASSERT_EQ(errWinShownMessages().size(), 1);
        const QString message = errWinShownMessages().front();
        EXPECT_TRUE(message.contains(r.dsName)) << message.toStdString();
        EXPECT_TRUE(message.contains(reason)) << message.toStdString();

        // With room, the export replaces the old files and reads back whole.
        resetErrorWindow();
        result = putShapeFile(r);
        ASSERT_TRUE(result.ok) << errWinShownMessages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(result.features, 403);
        QStringList layers;
        ASSERT_TRUE(getShapeLayers(r.dsName, layers));
        resetObjectLists();
        ShapeReadRequest back;
        back.dsName = r.dsName;
        back.layerName = QStringLiteral("lag");
        back.code = QStringLiteral("100");
        back.dataType = QLatin1String(c.driver);
        ASSERT_TRUE(getShapeFile(back));
        EXPECT_EQ(numPkt, c.append ? 3 + 403 : 403);  // appended: the first three again after the old three
    }
}

}  // namespace
