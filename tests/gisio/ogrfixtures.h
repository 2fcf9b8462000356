#pragma once
// Small vector files for the GIS tests, written through GDAL from WKT:
// one layer of string fields per call. GUI-thread free; any driver that
// creates files.

#include "gisio/ogrsource.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ogr_srs_api.h>

namespace qeltest {

struct FixtureFeature {
    QString wkt;                // empty: no geometry
    QList<QByteArray> values;   // raw bytes, one per field
};

// Writes a new data source with one layer; options are layer-creation
// options ("ENCODING=").
inline void writeOgrLayer(const QString &path, const char *driverName, const QString &layerName,
                          const QStringList &fields, const QList<FixtureFeature> &features,
                          OGRwkbGeometryType type = wkbUnknown, const QStringList &options = {})
{
    registerOgrDrivers();
    GDALDriverH driver = GDALGetDriverByName(driverName);
    ASSERT_NE(driver, nullptr);
    GDALDatasetH dataset = GDALCreate(driver, path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr);
    ASSERT_NE(dataset, nullptr) << path.toStdString();
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, 25832);
    std::vector<QByteArray> optionBytes;
    std::vector<char *> optionList;
    for (const QString &option : options)
        optionBytes.push_back(option.toUtf8());
    for (QByteArray &bytes : optionBytes)
        optionList.push_back(bytes.data());
    optionList.push_back(nullptr);
    OGRLayerH layer = GDALDatasetCreateLayer(dataset, layerName.toUtf8().constData(), srs, type, optionList.data());
    OSRDestroySpatialReference(srs);
    ASSERT_NE(layer, nullptr);
    for (const QString &name : fields) {
        OGRFieldDefnH field = OGR_Fld_Create(name.toUtf8().constData(), OFTString);
        OGR_Fld_SetWidth(field, 40);
        OGR_L_CreateField(layer, field, 0);
        OGR_Fld_Destroy(field);
    }
    for (const FixtureFeature &f : features) {
        OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
        for (int i = 0; i < f.values.size(); ++i)
            OGR_F_SetFieldString(feature, i, f.values[i].constData());
        if (!f.wkt.isEmpty()) {
            QByteArray wkt = f.wkt.toUtf8();
            char *text = wkt.data();
            OGRGeometryH geometry = nullptr;
            ASSERT_EQ(OGR_G_CreateFromWkt(&text, nullptr, &geometry), OGRERR_NONE) << f.wkt.toStdString();
            OGR_F_SetGeometryDirectly(feature, geometry);
        }
        ASSERT_EQ(OGR_L_CreateFeature(layer, feature), OGRERR_NONE);
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
}

// What `ogrinfo -ro -al -q` prints for the source, without the lines that
// name the file.
inline QString ogrinfoAll(const QString &path, const QStringList &extra = {})
{
    QProcess process;
    process.start(QStringLiteral("ogrinfo"), QStringList{QStringLiteral("-ro"), QStringLiteral("-al"),
                                                         QStringLiteral("-q"), path} + extra);
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace qeltest
