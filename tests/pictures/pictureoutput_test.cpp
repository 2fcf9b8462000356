// The image map and texture lines of a picture: the formats, the pixel and
// texture positions, and a page that hostile names and addresses cannot
// break out of.

#include "pictures/pictureoutput.h"

#include "platform/textfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace {

// A square area over the whole of a 100 × 100 pixel picture placed on
// internal x -100..0, y 0..100: corners in the order top left, top right,
// bottom right, bottom left (x grows towards the west).
struct OutputSquare {
    // The corners are linked by pointers into this same array, so a square must be used where it
    // was built: in a copy, next would still lead to the corners of the original.
    std::array<punkttype, 4> corners;
    // One map unit is one pixel, which lets the expected numbers be worked out by hand: column =
    // -x and row = 100 - y.
    PictureFrame frame{view_type{-100.0, 0.0, 0.0, 100.0, 0.0}, QSize(100, 100)};

    OutputSquare()
    {
        const double xy[4][2] = {{0, 100}, {-100, 100}, {-100, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            corners[i].xp = xy[i][0];
            corners[i].yp = xy[i][1];
            // The code on the last corner tells whether the object is closed, and its null next
            // ends the chain.
            corners[i].gkod = i == 3 ? gkClosedEnd : gkVertex;
            corners[i].next = i < 3 ? &corners[i + 1] : nullptr;
        }
    }
};

TEST(PictureOutput, ASquareOverTheWholePictureGivesItsCornersTheLastTwice)
{
    OutputSquare square;
    // The second corner, x -100 and y 100, gives column 100 and row 0. The last corner, 0,100, is
    // written twice.
    EXPECT_EQ(imageMapArea(&square.corners[0], square.frame, "http://kort.dk/a.html", "Hjælp"),
              "<AREA SHAPE=POLY COORDS=\"0,0,100,0,100,100,0,100,0,100\" HREF=\"http://kort.dk/a.html\"  ALT=\"Hjælp\">");
    // The last eight numbers are the corners as fractions of the picture, counted from its lower
    // left: 0 1, 1 1, 1 0 and 0 0. The space in the file name becomes #, as spaces separate the
    // fields, and the short code is padded on the left.
    EXPECT_EQ(textureMeshLine(&square.corners[0], square.frame, "K12", "/data/mit kort.png"),
              "    MESH      K12 $00000000 /data/mit#kort.png 0.00 0.00 0.00 0.00 "
              "0.00 1.00 1.00 1.00 1.00 0.00 0.00 0.00 ");
    // A long code is written whole.
    EXPECT_TRUE(textureMeshLine(&square.corners[0], square.frame, "LANGKODE12", "a.png")
                    ->startsWith("    MESH LANGKODE12 $00000000 a.png "));
}

TEST(PictureOutput, VerticesOutsideThePictureAreWrittenAsComputed)
{
    OutputSquare square;
    square.corners[0].xp = 20;    // 20 to the east of the left edge
    square.corners[0].yp = 150;   // 50 above the top
    const std::optional<QString> line = imageMapArea(&square.corners[0], square.frame, "a.html", "");
    ASSERT_TRUE(line);
    // Column -20 and row 100 - 150 = -50 are not clamped to the picture's edge, and the next
    // corner keeps its place at 100,0.
    EXPECT_TRUE(line->startsWith("<AREA SHAPE=POLY COORDS=\"-20,-50,100,0,")) << line->toStdString();
}

TEST(PictureOutput, AnOpenObjectGivesNoLine)
{
    OutputSquare square;
    // Changing only the end code is enough: both writers then return an empty optional instead of
    // closing the outline themselves.
    square.corners[3].gkod = gkOpenEnd;
    EXPECT_FALSE(imageMapArea(&square.corners[0], square.frame, "a.html", "x"));
    EXPECT_FALSE(textureMeshLine(&square.corners[0], square.frame, "K", "a.png"));
}

TEST(PictureOutput, AddressesThatRunCodeOrCarryDataAreRefused)
{
    // The scheme is judged without regard to case, and after spaces, tabs and line breaks are
    // discounted, since browsers drop tabs and line breaks inside an address. A colon after a
    // slash or question mark, as in a=b:c, does not make a scheme.
    const struct {
        const char *address;
        bool accepted;
    } cases[] = {
        {"http://kort.dk/side.html", true},
        {"HTTPS://kort.dk/", true},
        {"mailto:landinspektoer@kort.dk", true},
        {"ftp://kort.dk/fil.zip", true},
        {"side2.html", true},
        {"mappe/side.html?a=b:c", true},
        {"#omraade", true},
        {"", true},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {" java\tscript:alert(1)", false},
        {"java\nscript:alert(1)", false},
        {"vbscript:msgbox(1)", false},
        {"data:text/html;base64,PHNjcmlwdD4=", false},
        {"file:///etc/passwd", false},
    };
    OutputSquare square;
    for (const auto &entry : cases) {
        const QString address = QString::fromUtf8(entry.address);
        EXPECT_EQ(acceptableWebAddress(address), entry.accepted) << entry.address;
        // The line writer must give the same verdict as the check itself; a refused address yields
        // no line at all, not one with an empty HREF.
        EXPECT_EQ(bool(imageMapArea(&square.corners[0], square.frame, address, "x")), entry.accepted) << entry.address;
    }
}

TEST(PictureOutput, NamesAddressesAndHelpTextsCannotLeaveTheirAttributes)
{
    OutputSquare square;
    const std::optional<QString> line = imageMapArea(&square.corners[0], square.frame,
                                                     "http://kort.dk/?q=\"><script>alert(1)</script>&x='1'",
                                                     "\"><img src=x onerror=alert(1)> Ω");
    ASSERT_TRUE(line);
    // Quotes, angle brackets and ampersands are written as entities, so the text stays inside its
    // quoted attribute. The omega becomes its character number, 937, whereas the æ in the help
    // text of the first test is written as it is.
    EXPECT_EQ(*line, "<AREA SHAPE=POLY COORDS=\"0,0,100,0,100,100,0,100,0,100\" "
                     "HREF=\"http://kort.dk/?q=&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;&amp;x=&#39;1&#39;\"  "
                     "ALT=\"&quot;&gt;&lt;img src=x onerror=alert(1)&gt; &#937;\">");

    const QStringList header = imageMapHeader("/data/kort\"><b onmouseover='x'>.png");
    ASSERT_EQ(header.size(), 11);
    EXPECT_EQ(header[0], "<HTML>");
    EXPECT_EQ(header[2], "<TITLE>  Qel2000 - Tyx Image Map");
    EXPECT_EQ(header[4], "<META NAME=\"GENERATOR\" CONTENT=\"Image Map\">");
    EXPECT_EQ(header[8], "<!-- CSIM starter -->");
    // The folder is dropped from SRC, and the map name loses the extension too. USEMAP must equal
    // the NAME of the MAP line after its #, or the browser finds no areas for the image, so both
    // are escaped alike.
    EXPECT_EQ(header[9], "<IMG SRC=\"kort&quot;&gt;&lt;b onmouseover=&#39;x&#39;&gt;.png\" "
                         "USEMAP=\"#kort&quot;&gt;&lt;b onmouseover=&#39;x&#39;&gt;\" BORDER=0>");
    EXPECT_EQ(header[10], "<MAP NAME=\"kort&quot;&gt;&lt;b onmouseover=&#39;x&#39;&gt;\">");
    EXPECT_EQ(imageMapFooter(), (QStringList{"</MAP>", "<!-- CSIM slutter -->", "</BODY>", "</HTML>"}));
}

TEST(PictureOutput, TheFileIsWrittenWholeInTheSystemsEncoding)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("kort.htm");
    QString error;
    ASSERT_TRUE(writePictureOutput(file, {"<HTML>", "Æbleø"}, error)) << error.toStdString();
    QStringList back;
    ASSERT_TRUE(platform::readTextLines(file, back));
    EXPECT_EQ(back, (QStringList{"<HTML>", "Æbleø"}));
    // The folder mangler does not exist and is not created; the call returns false and puts the
    // reason in error.
    EXPECT_FALSE(writePictureOutput(dir.filePath("mangler/kort.htm"), {"x"}, error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
