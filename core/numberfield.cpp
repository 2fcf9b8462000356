#include "core/numberfield.h"

#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/records.h"
#include "core/texthelpers.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

QString shownBound(double value) { return QString::number(value, 'g', 15); }

}  // namespace

bool numberWithin(double value, const NumberRange &range)
{
    if (isUndef(value) || !std::isfinite(value))
        return false;
    if (range.whole && std::abs(value - std::round(value)) > 1e-9 * std::max(1.0, std::abs(value)))
        return false;
    // The field reader makes a value 1e-13 larger than its text: a bound
    // typed exactly is the bound.
    const double tolerance = 1e-9 * std::max(1.0, std::abs(value));
    if (range.aboveMinimum ? value <= range.minimum + tolerance : value < range.minimum - tolerance)
        return false;
    return value <= range.maximum + tolerance;
}

std::optional<double> numberInRange(const QString &text, const NumberRange &range)
{
    const QString trimmed = text.trimmed();
    double value = undefReal;
    int pos = 0, err = 0;
    getReal(trimmed, value, pos, err);
    if (err != 0 || pos != trimmed.size() || !numberWithin(value, range))
        return std::nullopt;
    return value;
}

QString numberFieldMessage(const QString &field, const NumberRange &range)
{
    const bool low = std::isfinite(range.minimum);
    const bool high = std::isfinite(range.maximum);
    QString accepts;
    if (low && high && !range.aboveMinimum)
        accepts = QStringLiteral(" fra ") + shownBound(range.minimum) + QStringLiteral(" til ") +
                  shownBound(range.maximum);
    else if (low && high)
        accepts = QStringLiteral(" større end ") + shownBound(range.minimum) + QStringLiteral(" og højst ") +
                  shownBound(range.maximum);
    else if (low)
        accepts = (range.aboveMinimum ? QStringLiteral(" større end ") : QStringLiteral(" på mindst ")) +
                  shownBound(range.minimum);
    else if (high)
        accepts = QStringLiteral(" på højst ") + shownBound(range.maximum);
    const QString number = range.whole ? QStringLiteral("et helt tal") : QStringLiteral("et tal");
    return field + QStringLiteral(": Der skal indtastes ") + number + accepts + QStringLiteral(" - Prøv igen!");
}

QString numberFieldName(const QString &label)
{
    QString name = label.trimmed();
    name.remove(QLatin1Char('&'));
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

bool isNoValueText(const QString &text)
{
    // An undefined value is shown as a run of dashes.
    const QString trimmed = text.trimmed();
    return trimmed.count(QLatin1Char('-')) == trimmed.size();
}

bool checkNumberFields(std::initializer_list<NumberField> fields)
{
    for (const NumberField &field : fields) {
        if (field.optional && isNoValueText(field.edit->text()))
            continue;
        if (!readNumberField(*field.edit, field.name, field.range))
            return false;
    }
    return true;
}

std::optional<double> readNumberField(QLineEdit &edit, const QString &field, const NumberRange &range)
{
    const std::optional<double> value = numberInRange(edit.text(), range);
    if (value)
        return value;
    err_win(numberFieldMessage(field, range));
    edit.setFocus();
    return std::nullopt;
}
