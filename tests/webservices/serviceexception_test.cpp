/*
 * Feeds server answers to serviceExceptionText and checks that error reports are told from real
 * data, and which text is taken from them. The table mixes reports of several dialects with
 * capabilities, GML, an image and plain text.
 */
#include "webservices/serviceexception.h"

#include <gtest/gtest.h>

namespace {

struct ReportCase {
    const char *name;
    const char *body;
    bool isReport;
    const char *text;  // nullptr: any text
};

TEST(ServiceException, ReportsAreToldFromAnswers)
{
    // The "ows" row starts with a byte order mark, has prefixed names and a double space that
    // shrinks to one. A report without any text gives its element name instead. The "png" row
    // contains a report tag, but after the image signature, so it is no report. A report that is
    // cut off still counts as one.
    const ReportCase cases[] = {
        {"wms 1.1.1",
         "<?xml version='1.0' encoding=\"UTF-8\" standalone=\"no\" ?>\n<!DOCTYPE ServiceExceptionReport SYSTEM "
         "\"http://schemas.opengis.net/wms/1.1.1/exception_1_1_1.dtd\">\n<ServiceExceptionReport version=\"1.1.1\">\n"
         "<ServiceException code=\"LayerNotDefined\">\nmsWMSLoadGetMapParams(): WMS server error. Invalid layer(s) given "
         "in the LAYERS parameter.\n</ServiceException>\n</ServiceExceptionReport>",
         true, "msWMSLoadGetMapParams(): WMS server error. Invalid layer(s) given in the LAYERS parameter."},
        {"ows", "\xEF\xBB\xBF<ows:ExceptionReport xmlns:ows=\"http://www.opengis.net/ows\"><ows:Exception exceptionCode=\"x\">"
                "<ows:ExceptionText>Bad  typename</ows:ExceptionText></ows:Exception></ows:ExceptionReport>",
         true, "Bad typename"},
        {"bare", "  <ServiceException>kaput</ServiceException>", true, "kaput"},
        {"empty report", "<ServiceExceptionReport/>", true, "ServiceExceptionReport"},
        {"capabilities", "<?xml version='1.0'?><WMS_Capabilities><Service/></WMS_Capabilities>", false, ""},
        {"gml", "<wfs:FeatureCollection xmlns:wfs=\"http://www.opengis.net/wfs\"/>", false, ""},
        {"png", "\x89PNG\r\n\x1a\n<ServiceExceptionReport/>", false, ""},
        {"text", "ncols 100\nnrows 100\n", false, ""},
        {"empty", "", false, ""},
        {"cut off", "<ServiceExceptionReport><ServiceException>half", true, nullptr},
    };
    for (const ReportCase &c : cases) {
        const auto text = serviceExceptionText(QByteArray(c.body));
        EXPECT_EQ(text.has_value(), c.isReport) << c.name;
        // The text is compared only when there is one and the row asks for it; nullptr leaves the
        // wording open.
        if (text && c.text) {
            EXPECT_EQ(*text, QString::fromUtf8(c.text)) << c.name;
        }
    }
}

}  // namespace
