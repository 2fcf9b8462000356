#include "engine/epsgcodes.h"

#include "core/texthelpers.h"

#include <QStringView>

namespace {

struct NamedCode {
    const char *name;
    const char *text;
};

// Tried in this order; the first match wins.
constexpr NamedCode epsgTexts[] = {
    {"DKTM1", "EPSG:4093"},   {"DKTM2", "EPSG:4094"},   {"DKTM3", "EPSG:4095"}, {"DKTM4", "EPSG:4096"},
    {"FOTM", "EPSG:5316"},    {"S34J", "EPSG:34003"},   {"S34S", "EPSG:34005"}, {"S45B", "EPSG:45001"},
    {"KP2000J", "EPSG:2196"}, {"KP2000S", "EPSG:2197"}, {"KP2000B", "EPSG:2198"}, {"GEO", "EPSG:4326"},
};

struct KeyCode {
    const char *key;
    std::int32_t code;
};

constexpr KeyCode systemCodes[] = {
    {"s34j", 0},         {"s34s", 0},         {"s45b", 0},         {"geo", 4326},       {"crt", 4328},
    {"epsg:3857", 3857}, {"dktm1", 4093},     {"dktm2", 4094},     {"dktm3", 4095},     {"dktm4", 4096},
    {"utm31", 25831},    {"utm32", 25832},    {"utm33", 25833},    {"utm24", 32624},    {"utm29", 32629},
    {"kp2000j", 2196},   {"kp2000s", 2197},   {"kp2000b", 2198},   {"epsg:5598", 5598},
};

constexpr KeyCode ed50Codes[] = {{"utm32", 23032}, {"utm33", 23033}, {"geo", 4230}};

// The number after the first ":" when only digits follow it and it fits.
bool numberAfterColon(const QString &key, std::int32_t &code)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QStringView digits = QStringView(key).mid(colon + 1);
    if (digits.isEmpty() || digits.size() > 9)
        return false;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    code = digits.toInt();
    return true;
}

}  // namespace

QString getEpsgStr(const QString &systemName, const QString &zone)
{
    const QString name = upperDK(systemName);
    for (const NamedCode &row : epsgTexts) {
        if (name == QLatin1String(row.name))
            return QLatin1String(row.text);
    }
    if (name == QLatin1String("UTM")) {
        if (zone == QLatin1String("31") || zone == QLatin1String("32") || zone == QLatin1String("33"))
            return QStringLiteral("EPSG:258") + zone;
        if (zone == QLatin1String("24") || zone == QLatin1String("29"))
            return QStringLiteral("EPSG:326") + zone;
    }
    if (name == QLatin1String("CRT"))
        return QStringLiteral("EPSG:4328");
    if (name == QLatin1String("PSEUDO-MERCATOR"))
        return QStringLiteral("EPSG:3857");
    if (name.contains(QLatin1String("EPSG")))
        return name;
    return QStringLiteral("-");
}

bool systemToEpsg(const QString &key, std::int32_t &code, const QString &datum)
{
    bool known = false;
    for (const KeyCode &row : systemCodes) {
        if (key == QLatin1String(row.key)) {
            code = row.code;
            known = true;
            break;
        }
    }
    if (!known && key.contains(QLatin1String("epsg")))
        known = numberAfterColon(key, code);
    if (datum == QLatin1String("ed50")) {
        for (const KeyCode &row : ed50Codes) {
            if (key == QLatin1String(row.key))
                code = row.code;
        }
    }
    return known;
}
