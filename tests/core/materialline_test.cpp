/*
 * Checks that a material's text line and its record convert into each other, and how a read fails.
 * The first tests go through get3DKodeLine and put3DKodeLine alone; the last also turns on the
 * trace log in a temporary directory, to see which failures leave a line there.
 */
#include "core/materialline.h"

#include "core/tracelog.h"
#include "support/baselayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The columns are padded as the writer pads them, since the encoded line must match this text
// exactly. A # stands for a space in the file name, which is upper case in the record and lower
// case in the line.
const QString sampleLine = QStringLiteral(
    "     3DS     4100 $00FF00FF mit#hus.3ds 1.500 0.00 0.00 1.00 0.00 0.00 1.00 0.00 1.00 1.00 0.00 1.00 1 "
    "   BYGNING");

TEST(MaterialLine, ALineDecodesAndEncodesBack)
{
    table_data_3d mat;
    bool ok = false;
    get3DKodeLine(sampleLine, mat, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(mat.mat_type, QStringLiteral("3DS"));
    EXPECT_EQ(mat.mat_code, QStringLiteral("4100"));
    // $00FF00FF is hexadecimal: 255 * 65536 + 255 = 16711935.
    EXPECT_EQ(mat.mat_color, 16711935);
    EXPECT_EQ(mat.mat_filename, QStringLiteral("MIT HUS.3DS"));
    EXPECT_FLOAT_EQ(mat.mat_scale, 1.5f);
    EXPECT_FLOAT_EQ(mat.mat_direction[2], 1.0f);
    EXPECT_FLOAT_EQ(mat.mat_txtCoord[3], 0.0f);
    EXPECT_FLOAT_EQ(mat.mat_txtCoord[7], 1.0f);
    EXPECT_TRUE(mat.mat_pickable);
    EXPECT_EQ(mat.mat_theme, QStringLiteral("BYGNING"));
    EXPECT_EQ(put3DKodeLine(mat), sampleLine);
}

TEST(MaterialLine, NumbersAreWrittenWithTheirSignificantDigits)
{
    table_data_3d mat;
    mat.mat_type = QStringLiteral("TEX");
    mat.mat_code = QStringLiteral("K1");
    mat.mat_color = 255;
    mat.mat_filename = QStringLiteral("Tegl Rød.png");
    // The scale keeps eight significant digits but is padded to three decimals, so 123456.789 is
    // written as 123456.790.
    mat.mat_scale = 123456.789f;
    // Directions keep five significant digits: 12345.6 becomes 12346.00, and 123456 needs an
    // exponent. -0.004 rounds to zero and loses its sign.
    mat.mat_direction = {-0.004f, 12345.6f, 123456.0f};
    mat.mat_pickable = false;
    const QString line = put3DKodeLine(mat);
    EXPECT_TRUE(line.startsWith(QStringLiteral("     TEX       K1 $000000FF tegl#rød.png 123456.790 0.00 12346.00 1.2346E+05 ")))
        << line.toStdString();
    // An empty theme is still written as ten blanks, and reads back as empty.
    EXPECT_TRUE(line.endsWith(QStringLiteral(" 0 ") + QString(10, u' ')));

    table_data_3d back;
    bool ok = false;
    get3DKodeLine(line, back, ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(back.mat_direction[2], 123460.0f, 0.5f);
    EXPECT_FALSE(back.mat_pickable);
    EXPECT_EQ(back.mat_theme, QString());
}

class MaterialLineTrace : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The marker must exist before openTraceLog is called; the trace is then read back from
        // this same file.
        QFile marker(m_dir.filePath(QStringLiteral("tyx_debug.txt")));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        ASSERT_EQ(openTraceLog(QStringLiteral("tyx_debug.txt"), m_dir.path()), TraceStart::On);
    }
    QStringList traced() const
    {
        QFile file(m_dir.filePath(QStringLiteral("tyx_debug.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        for (const QByteArray &line : file.readAll().split('\n')) {
            // Only the text after the first " * " counts; lines without it are skipped.
            const qsizetype star = line.indexOf(" * ");
            if (star >= 0)
                texts << QString::fromLatin1(line.mid(star + 3)).trimmed();
        }
        return texts;
    }

    QTemporaryDir m_dir;
};

TEST_F(MaterialLineTrace, ReadingStopsAtTheFirstMissingOrBadField)
{
    struct Case {
        QString line;
        bool ok;
        const char *filename;  // as left by the read
        bool traced;
    };
    // Fields are stored as they are read, so a bad colour leaves the old file name while a bad
    // scale comes after the new one. Missing fields and a bad colour are traced; a bad, non-finite
    // or too large number (1e39 exceeds a float) fails silently. A missing theme is traced, yet
    // the read succeeds.
    const Case cases[] = {
        {QStringLiteral("3DS 4100 $00FF00FF hus.3ds"), false, "HUS.3DS", true},
        {QStringLiteral("3DS 4100 grøn hus.3ds 1 0 0 0 0 0 0 0 0 0 0 0 1 T"), false, "gammel", true},
        {QStringLiteral("3DS 4100 $FF hus.3ds x 0 0 0 0 0 0 0 0 0 0 0 1 T"), false, "HUS.3DS", false},
        {QStringLiteral("3DS 4100 $FF hus.3ds nan 0 0 0 0 0 0 0 0 0 0 0 1 T"), false, "HUS.3DS", false},
        {QStringLiteral("3DS 4100 $FF hus.3ds 1 inf 0 0 0 0 0 0 0 0 0 0 1 T"), false, "HUS.3DS", false},
        {QStringLiteral("3DS 4100 $FF hus.3ds 1 0 0 0 -Infinity 0 0 0 0 0 0 0 1 T"), false, "HUS.3DS", false},
        {QStringLiteral("3DS 4100 $FF hus.3ds 1e39 0 0 0 0 0 0 0 0 0 0 0 1 T"), false, "HUS.3DS", false},
        {QStringLiteral("3DS 4100 $FF hus.3ds 1 0 0 0 0 0 0 0 0 0 0 0 0"), true, "HUS.3DS", true},
    };
    for (const Case &c : cases) {
        table_data_3d mat;
        mat.mat_filename = QStringLiteral("gammel");
        const qsizetype tracedBefore = traced().size();
        // Starts as the opposite of what is expected, so a read that never sets it fails the test.
        bool ok = !c.ok;
        get3DKodeLine(c.line, mat, ok);
        EXPECT_EQ(ok, c.ok) << c.line.toStdString();
        EXPECT_EQ(mat.mat_filename, QString::fromUtf8(c.filename)) << c.line.toStdString();
        const QStringList now = traced();
        // The log grows from case to case, so a new trace shows as a higher count.
        EXPECT_EQ(now.size() > tracedBefore, c.traced) << c.line.toStdString();
        if (c.traced && !now.isEmpty()) {
            EXPECT_TRUE(now.last().startsWith(QStringLiteral("col "))) << c.line.toStdString();
        }
    }
}

}  // namespace
