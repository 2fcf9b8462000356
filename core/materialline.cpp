#include "core/materialline.h"

#include "core/fieldreaders.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"

#include <QStringList>

#include <cmath>

namespace {

// The fields of one material line, one after the other.
class MaterialFields {
public:
    explicit MaterialFields(const QString &line) : m_line(line) {}

    // The next field; false (and traced) when the line has no more.
    bool next(QString &field)
    {
        int err = 0;
        getStr(m_line, field, m_pos, err);
        if (err != 0) {
            traceFailure();
            return false;
        }
        return true;
    }
    bool nextReal(float &value)
    {
        QString field;
        if (!next(field))
            return false;
        // "nan", "inf" and a number past a float's range are none.
        const std::optional<double> number = finiteNumber(field);
        if (!number || !std::isfinite(float(*number)))
            return false;
        value = float(*number);
        return true;
    }
    void traceFailure() const { traceLog(QStringLiteral("col ") + QString::number(m_pos)); }

private:
    const QString &m_line;
    int m_pos = 0;
};

// An integer text as the colour field holds it: decimal, or hexadecimal
// after a leading "$".
bool parseColorValue(const QString &text, int &value)
{
    bool converted = false;
    if (text.startsWith(u'$')) {
        const uint hex = text.mid(1).toUInt(&converted, 16);
        if (converted)
            value = int(hex);
        return converted;
    }
    const int number = text.toInt(&converted, 10);
    if (converted)
        value = number;
    return converted;
}

// Fixed notation with the given decimals after rounding to the significant
// digits; exponent notation when the integer part needs more digits.
QString fixedSignificant(float value, int significant, int decimals)
{
    const double x = value;
    if (x != 0.0 && std::floor(std::log10(std::fabs(x))) + 1 > significant)
        return QString::number(x, 'E', significant - 1);
    const double rounded = QString::number(x, 'g', significant).toDouble();
    const QString text = QString::number(rounded, 'f', decimals);
    // No "-0.00".
    return text.toDouble() == 0.0 ? QString::number(0.0, 'f', decimals) : text;
}

}  // namespace

void get3DKodeLine(const QString &line, table_data_3d &mat, bool &ok)
{
    ok = false;
    MaterialFields fields(line);
    QString field;
    if (!fields.next(field))
        return;
    mat.mat_type = field;
    if (!fields.next(field))
        return;
    mat.mat_code = field;
    if (!fields.next(field))
        return;
    if (!parseColorValue(field, mat.mat_color)) {
        fields.traceFailure();
        return;
    }
    if (!fields.next(field))
        return;
    mat.mat_filename = field.replace(u'#', u' ');
    if (!fields.nextReal(mat.mat_scale))
        return;
    for (float &direction : mat.mat_direction) {
        if (!fields.nextReal(direction))
            return;
    }
    for (int i = 0; i < 8; ++i) {
        if (!fields.nextReal(mat.mat_txtCoord[size_t(i)]))
            return;
    }
    if (!fields.next(field))
        return;
    mat.mat_pickable = field != QLatin1String("0");
    ok = true;
    if (fields.next(field))
        mat.mat_theme = field;
}

QString put3DKodeLine(const table_data_3d &mat)
{
    QStringList parts;
    parts << alignRight(mat.mat_type, 8) << alignRight(mat.mat_code, 8)
          << QStringLiteral("$") + QStringLiteral("%1").arg(uint(mat.mat_color), 8, 16, QLatin1Char('0')).toUpper()
          << lowerDK(QString(mat.mat_filename).replace(u' ', u'#')) << fixedSignificant(mat.mat_scale, 8, 3);
    for (const float direction : mat.mat_direction)
        parts << fixedSignificant(direction, 5, 2);
    for (int i = 0; i < 8; ++i)
        parts << fixedSignificant(mat.mat_txtCoord[size_t(i)], 5, 2);
    parts << (mat.mat_pickable ? QStringLiteral("1") : QStringLiteral("0")) << alignRight(mat.mat_theme, 10);
    return parts.join(u' ');
}
