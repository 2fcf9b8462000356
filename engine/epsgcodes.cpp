#include "engine/epsgcodes.h"

#include "core/texthelpers.h"

#include <QStringView>

namespace {

// The program's coordinate systems and their EPSG codes: the one table
// that the web requests, the conversions to geographic coordinates (the
// KML export and import among them), the GIS export and the
// system-transformation dialog all read.
struct SystemRow {
    const char *name;  // the system's name as zupo.par holds it
    const char *zone;  // for "UTM": the zone; empty otherwise
    std::int32_t code;
    // Whether PROJ knows the code. The S34 and S45 codes are those the
    // Danish map services take for the local systems; no transformation
    // knows them, and the conversions get code 0 for them.
    bool transformable;
};

constexpr SystemRow systems[] = {
    {"DKTM1", "", 4093, true},          {"DKTM2", "", 4094, true},    {"DKTM3", "", 4095, true},
    {"DKTM4", "", 4096, true},          {"FOTM", "", 5316, true},     {"S34J", "", 34003, false},
    {"S34S", "", 34005, false},         {"S45B", "", 45001, false},   {"KP2000J", "", 2196, true},
    {"KP2000S", "", 2197, true},        {"KP2000B", "", 2198, true},  {"GEO", "", 4326, true},
    {"CRT", "", 4328, true},            {"PSEUDO-MERCATOR", "", 3857, true},
    {"UTM", "31", 25831, true},         {"UTM", "32", 25832, true},   {"UTM", "33", 25833, true},
    {"UTM", "24", 32624, true},         {"UTM", "29", 32629, true},
};

struct KeyCode {
    const char *key;
    std::int32_t code;
};

constexpr KeyCode ed50Codes[] = {{"utm32", 23032}, {"utm33", 23033}, {"geo", 4230}};

// Whether key is the row's lower-case key: "utm" and the zone for UTM
// ("utm32"), else the name in lower case ("pseudo-mercator"). Compared
// character by character: the conversions ask once per position.
bool keyIs(const QString &key, const SystemRow &row)
{
    qsizetype i = 0;
    for (const char *part : {row.name, row.zone}) {
        for (const char *c = part; *c != '\0'; ++c, ++i) {
            const char lower = *c >= 'A' && *c <= 'Z' ? char(*c - 'A' + 'a') : *c;
            if (i >= key.size() || key[i] != QLatin1Char(lower))
                return false;
        }
    }
    return i == key.size();
}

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
    for (const SystemRow &row : systems) {
        if (name == QLatin1String(row.name) && (row.zone[0] == '\0' || zone == QLatin1String(row.zone)))
            return QStringLiteral("EPSG:") + QString::number(row.code);
    }
    if (name.contains(QLatin1String("EPSG")))
        return name;
    return QStringLiteral("-");
}

bool systemToEpsg(const QString &key, std::int32_t &code, const QString &datum)
{
    bool known = false;
    for (const SystemRow &row : systems) {
        if (keyIs(key, row)) {
            code = row.transformable ? row.code : 0;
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
