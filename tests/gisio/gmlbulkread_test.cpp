// The GML import on files of many features, read through the block-wise
// tokenizer: point numbers going on from the list's last one (counted on
// from a whole number, made one by one from any other), coordinates and
// info lines as written out here, texts with entities, CDATA, line breaks
// and letters beyond ASCII, and a broken file's line in its message.
#include "gisio/gmlreader.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

class GmlBulkRead : public qeltest::GuiLayerTest {
protected:
    GmlBulkRead() { aktKode = QStringLiteral("200"); }

    GmlReadRequest bulkRequest(const QByteArray &body)
    {
        const QString path = bulkDir.filePath(QStringLiteral("bulk%1.gml").arg(++bulkFiles));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(body);
        GmlReadRequest r;
        r.fileName = path;
        r.typeName = QStringLiteral("ns:p");
        r.d3 = true;
        r.featureNameToCode = false;
        r.kode = QStringLiteral("300");
        r.fromWfs = true;
        r.wfsOrigin = QStringLiteral("WFS");
        return r;
    }

    // n point features, feature i at (1000 + i / 4, 2000 + i / 8, i % 5),
    // named "P<i>", each a line of its own.
    static QByteArray bulkFeatures(int n)
    {
        QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wfs:FeatureCollection "
                          "xmlns:wfs=\"urn:w\" xmlns:gml=\"urn:g\" xmlns:ns=\"urn:n\">\n";
        for (int i = 0; i < n; ++i)
            body += "<wfs:member><ns:p gml:id=\"p." + QByteArray::number(i) + "\"><ns:navn>P" +
                    QByteArray::number(i) + "</ns:navn><ns:g><gml:Point><gml:pos>" +
                    QByteArray::number(1000 + i / 4.0, 'f', 2) + " " + QByteArray::number(2000 + i / 8.0, 'f', 3) +
                    " " + QByteArray::number(i % 5) + "</gml:pos></gml:Point></ns:g></ns:p></wfs:member>\n";
        return body + "</wfs:FeatureCollection>\n";
    }

    static std::vector<QString> bulkNumbers()
    {
        std::vector<QString> numbers;
        for (const punkttype *p = pktFirst; p; p = p->next)
            numbers.push_back(p->pktnr);
        return numbers;
    }

    QTemporaryDir bulkDir;
    int bulkFiles = 0;
};

TEST_F(GmlBulkRead, ManyFeaturesAcrossBlocksKeepTheirValuesAndInfoLines)
{
    const int n = 6000;  // some 1.3 MB: many blocks of the tokenizer
    const GmlReadResult result = getGMLFile(bulkRequest(bulkFeatures(n)));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.count, n);
    int i = 0;
    for (const punkttype *p = pktFirst; p; p = p->next, ++i) {
        ASSERT_LT(i, n);
        EXPECT_EQ(p->pktnr, QString::number(i + 1));
        EXPECT_EQ(p->gkod, gkLonePoint);
        EXPECT_NEAR(p->xp, -(1000 + i / 4.0), 1e-9) << i;
        EXPECT_NEAR(p->yp, 2000 + i / 8.0, 1e-9) << i;
        EXPECT_NEAR(p->zp, i % 5, 1e-9) << i;
        EXPECT_EQ(p->oprind, QStringLiteral("WFS"));
        // The info block made before the point: its id and its name.
        ASSERT_NE(p->info, nullptr) << i;
        EXPECT_EQ(p->info->info, QStringLiteral("80 gml:id: p.%1").arg(i));
        ASSERT_NE(p->info->next, nullptr);
        EXPECT_EQ(p->info->next->info, QStringLiteral("80 NAVN: P%1").arg(i));
    }
    EXPECT_EQ(i, n);
    EXPECT_EQ(numInfo, 2 * n);
}

TEST_F(GmlBulkRead, NumbersGoOnFromTheLastPointOfTheList)
{
    struct Case {
        const char *last;  // the number of a point already in the list; none when null
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {nullptr, {"1", "2", "3", "4"}},
        {"41", {"42", "43", "44", "45"}},
        {"A7", {"A7.1", "A7.2", "A7.3", "A7.4"}},
        {"5.8", {"5.9", "5.10", "5.11", "5.12"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last ? c.last : "empty list");
        qeltest::resetGuiLayer();
        aktKode = QStringLiteral("200");
        std::vector<QString> expected = c.expected;
        if (c.last) {
            qeltest::appendPoint(QString::fromLatin1(c.last), QStringLiteral("2000"), 0.0, 0.0);
            expected.insert(expected.begin(), QString::fromLatin1(c.last));
        }
        const GmlReadResult result = getGMLFile(bulkRequest(bulkFeatures(4)));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(bulkNumbers(), expected);
    }
}

TEST_F(GmlBulkRead, TextsAreResolvedAndMadeOneLineEach)
{
    const QByteArray body =
        "<wfs:FeatureCollection xmlns:wfs=\"urn:w\" xmlns:gml=\"urn:g\" xmlns:ns=\"urn:n\"><wfs:member>"
        "<ns:p gml:id='a&amp;b'><ns:navn>\n\t S\xC3\xB8ren  &amp;\r\n Co &#x263A;</ns:navn>"
        "<ns:note><![CDATA[<i>1  2</i>]]> og <!-- ikke med -->mere</ns:note>"
        "<ns:tom>  \n </ns:tom>"
        "<ns:g><gml:Point><gml:pos>\n  1.5\t2.25 \r\n 3  </gml:pos></gml:Point></ns:g></ns:p></wfs:member>"
        "</wfs:FeatureCollection>";
    const GmlReadResult result = getGMLFile(bulkRequest(body));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QStringList info;
    for (const infotype *line = infoFirst; line; line = line->next)
        info << line->info;
    EXPECT_EQ(info, (QStringList{QStringLiteral("80 gml:id: a&b"), QStringLiteral("80 NAVN: Søren & Co ☺"),
                                 QStringLiteral("80 NOTE: <i>1 2</i> og mere")}));
    ASSERT_NE(pktFirst, nullptr);
    EXPECT_NEAR(pktFirst->xp, -1.5, 1e-9);
    EXPECT_NEAR(pktFirst->yp, 2.25, 1e-9);
    EXPECT_NEAR(pktFirst->zp, 3.0, 1e-9);
}

TEST_F(GmlBulkRead, ABrokenFileNamesTheLineOfTheFaultAndKeepsWhatCameBefore)
{
    const QByteArray body = bulkFeatures(3).replace("</ns:navn><ns:g><gml:Point><gml:pos>1000.50",
                                                    "</ns:nav><ns:g><gml:Point><gml:pos>1000.50");
    const GmlReadResult result = getGMLFile(bulkRequest(body));
    EXPECT_FALSE(result.ok);
    // Feature 2 (the third) is on line 5 of the file.
    EXPECT_TRUE(result.error.contains(QStringLiteral("linie 5"))) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(QStringLiteral("</ns:nav>"))) << result.error.toStdString();
    EXPECT_EQ(result.count, 2);
}

}  // namespace
