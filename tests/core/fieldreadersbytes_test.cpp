// The byte readers of file lines against the text readers: the same fields,
// positions and errors, and numbers equal to the last bit.
#include "core/fieldreaders.h"

#include "core/recordlines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Compares the stored bytes, so 0.0 and -0.0 count as different, which == would not tell.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string bytesOf(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

// Lines of every kind of field: numbers with and without signs, points and
// decimals, bad numbers, lone signs, quoted fields with separators and
// doubled quotes, runs of separators, lower case.
std::vector<QString> lines()
{
    // These lines are all ASCII, as are the generated ones below. The tests compare a text
    // position with a byte position, which needs one byte per character; a letter such as Æ takes
    // two in UTF-8.
    std::vector<QString> result = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral(" 6 1001 K1.0 6100000.123 500000.456 12.3 GPS 1 2 3 4 5 6 7"),
        QStringLiteral("6,\"a b\",\"x\"\"y\",-0.5,+.25,--1,-,+ 3"),
        QStringLiteral("\t12,,, 3.14159265358979 -999.999 1e5 12a 0.000000000000001"),
        QStringLiteral("\"unclosed, quote"),
        QStringLiteral("99999999999 -2147483647 2147483648 ."),
        QStringLiteral("10008888888888886880404181509443684401152 -9007199254740993.5 ") + QString(400, u'9'),
        QStringLiteral("abc Def \"\" \"\"\"\" end"),
    };
    std::mt19937 random(4);
    // The point and the minus stand twice, which gives each 2 chances in 21 and makes bad numbers
    // more frequent. The "sizeof alphabet - 1" below keeps the string's ending zero out of the
    // draw.
    const char alphabet[] = "0123456789..--+ ,\t\"aZ";
    for (int i = 0; i < 3000; ++i) {
        QString line;
        const int length = int(random() % 40);
        for (int k = 0; k < length; ++k)
            line += QLatin1Char(alphabet[random() % (sizeof alphabet - 1)]);
        result.push_back(line);
    }
    // Numbers as survey files hold them.
    std::uniform_real_distribution<double> coordinate(-7e6, 7e6);
    // Fixed notation with 0 to 8 decimals, because an exponent would make the number bad for the
    // real reader.
    for (int i = 0; i < 20000; ++i)
        result.push_back(QString::number(coordinate(random), 'f', int(random() % 9)));
    return result;
}

TEST(FieldReadersBytes, EveryFieldReadsAsFromTheText)
{
    for (const QString &line : lines()) {
        const std::string bytes = bytesOf(line);
        // Starts 1 and 3 can land inside a field or a quoted part, or past the end of a short
        // line, and the readers must agree there too.
        for (int start : {0, 1, 3}) {
            int textPos = start, bytePos = start;
            // Twelve reads take the string, real and integer readers in turn. They run past the
            // end of short lines, so the answer for nothing left is compared as well.
            for (int field = 0; field < 12; ++field) {
                SCOPED_TRACE(line.toStdString() + " field " + std::to_string(field));
                const int which = field % 3;
                int textErr = 0, byteErr = 0;
                if (which == 0) {
                    QString text;
                    std::string fieldBytes;
                    getStr(line, text, textPos, textErr);
                    getStr(ByteLine(bytes), fieldBytes, bytePos, byteErr);
                    EXPECT_EQ(bytesOf(text), fieldBytes);
                } else if (which == 1) {
                    double a = 0.0, b = 0.0;
                    getReal(line, a, textPos, textErr);
                    getReal(ByteLine(bytes), b, bytePos, byteErr);
                    EXPECT_TRUE(sameBits(a, b)) << a << " " << b;
                } else {
                    int a = 0, b = 0;
                    getInt(line, a, textPos, textErr);
                    getInt(ByteLine(bytes), b, bytePos, byteErr);
                    EXPECT_EQ(a, b);
                }
                // An assertion that ends the test, because from unequal positions the later fields
                // would differ too and hide the first cause.
                ASSERT_EQ(textPos, bytePos);
                ASSERT_EQ(textErr, byteErr);
            }
        }
    }
}

TEST(FieldReadersBytes, PointLinesReadAsFromTheText)
{
    // The lines are, in order, columns set apart by blanks, commas with a quoted field and lone
    // minus signs, letters among the values, and a short line that begins with 5 instead of 6.
    for (const QString &line : {QStringLiteral(" 6 1001         K1.0        6100000.123   500000.456      12.300 GPS"),
                                QStringLiteral("6,\"P 1\",K2,1.5,-2.25,-,-,3,4,5,6,7,8,9.5"),
                                QStringLiteral(" 6 x y 1 bad"), QStringLiteral(" 5 1 K 2")}) {
        QString pktnr, kode, oprind;
        std::string pktnrBytes, kodeBytes, oprindBytes;
        // Both sides start from the same zeros, so an output left unwritten on a bad line still
        // compares equal.
        double t[7] = {}, b[7] = {};
        int ti[3] = {}, bi[3] = {};
        bool textOk = false, byteOk = false;
        const std::string bytes = bytesOf(line);
        getPunktLine(line, pktnr, kode, t[0], t[1], t[2], oprind, t[3], t[4], t[5], ti[0], ti[1], ti[2], t[6],
                     textOk);
        getPunktLine(ByteLine(bytes), pktnrBytes, kodeBytes, b[0], b[1], b[2], oprindBytes, b[3], b[4], b[5], bi[0],
                     bi[1], bi[2], b[6], byteOk);
        // Asks only that both readers give the same verdict; which lines are accepted is not
        // stated here.
        EXPECT_EQ(textOk, byteOk) << line.toStdString();
        EXPECT_EQ(bytesOf(pktnr), pktnrBytes);
        EXPECT_EQ(bytesOf(kode), kodeBytes);
        EXPECT_EQ(bytesOf(oprind), oprindBytes);
        for (int k = 0; k < 7; ++k)
            EXPECT_TRUE(sameBits(t[k], b[k])) << line.toStdString() << " value " << k;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(ti[k], bi[k]);
    }
}

}  // namespace
