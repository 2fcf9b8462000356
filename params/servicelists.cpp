#include "params/servicelists.h"

#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/projectdirs.h"
#include "core/texthelpers.h"
#include "params/parfileio.h"
#include "params/servicesecrets.h"
#include "params/zupopar.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>
#include <QHash>

#include <span>
#include <variant>

std::array<WMS_Type, numServices> wmsServices;
std::array<WFS_Type, numServices> wfsServices;
std::array<WCS_Type, numServices> wcsServices;

int wmsHigh = -1;
int wfsHigh = -1;
int wcsHigh = -1;

int wmsSelected = 0;
int wfsSelected = 0;
int wcsSelected = 0;

bool wmsListLoaded = false;
bool wfsListLoaded = false;
bool wcsListLoaded = false;

namespace {

// One field of a line: the record member it holds and the terminator that
// follows it ("; ", ";" or nothing at the end of the line).
template <class Rec>
struct Field {
    const char *name;
    std::variant<QString Rec::*, bool Rec::*, double Rec::*, int Rec::*> member;
    const char *terminator;
    const char *emptyText = nullptr;  // what an empty text field reads as
    bool secret = false;              // kept in the keyring, never in the file
};

constexpr char semiBlank[] = "; ";
constexpr char semi[] = ";";
constexpr char lineEnd[] = "";
constexpr char emptyScale[] = "0";
constexpr char emptyCellSize[] = "0.40";

using WmsField = Field<WMS_Type>;
const WmsField wmsFields[] = {
    {"Navn", &WMS_Type::Navn, semiBlank},
    {"URL", &WMS_Type::URL, semiBlank},
    {"RefSys", &WMS_Type::RefSys, semiBlank},
    {"ServiceName", &WMS_Type::ServiceName, semiBlank},
    {"Layers", &WMS_Type::Layers, semiBlank},
    {"Wmtver", &WMS_Type::Wmtver, semiBlank},
    {"maxWidth", &WMS_Type::maxWidth, semiBlank},
    {"maxHeight", &WMS_Type::maxHeight, semiBlank},
    {"Transparent", &WMS_Type::Transparent, semiBlank},
    {"Aktiv", &WMS_Type::Aktiv, semiBlank},
    {"imageType", &WMS_Type::imageType, semiBlank},
    {"minScale", &WMS_Type::minScale, semiBlank, emptyScale},
    {"maxScale", &WMS_Type::maxScale, semiBlank, emptyScale},
    {"loginString", &WMS_Type::loginString, semiBlank, nullptr, true},
    {"passwordString", &WMS_Type::passwordString, semiBlank, nullptr, true},
    {"useTiles", &WMS_Type::useTiles, semi},
    {"minx", &WMS_Type::minx, semi},
    {"miny", &WMS_Type::miny, semi},
    {"maxx", &WMS_Type::maxx, semi},
    {"maxy", &WMS_Type::maxy, semi},
    {"sepLayers", &WMS_Type::sepLayers, semi},
    {"queryable", &WMS_Type::queryable, semi},
    {"infoFormat", &WMS_Type::infoFormat, semi},
    {"Styles", &WMS_Type::Styles, semiBlank},
    // Fields added later: a file written before them ends here, and the
    // reader gives them their empty value.
    {"GetMapURL", &WMS_Type::GetMapURL, semiBlank},
};

using WfsField = Field<WFS_Type>;
const WfsField wfsFields[] = {
    {"Navn", &WFS_Type::Navn, semiBlank},
    {"URL", &WFS_Type::URL, semiBlank},
    {"RefSys", &WFS_Type::RefSys, semiBlank},
    {"ServiceName", &WFS_Type::ServiceName, semiBlank},
    {"Layers", &WFS_Type::Layers, semiBlank},
    {"Wmtver", &WFS_Type::Wmtver, semiBlank},
    {"Aktiv", &WFS_Type::Aktiv, semiBlank},
    {"minScale", &WFS_Type::minScale, semiBlank, emptyScale},
    {"maxScale", &WFS_Type::maxScale, semi, emptyScale},
    {"maxFeatures", &WFS_Type::maxFeatures, semi},
    {"GeomFields", &WFS_Type::GeomFields, semi},
    {"simpleFilter", &WFS_Type::simpleFilter, semi},
    {"d3", &WFS_Type::d3, semi},
    {"FnameToCode", &WFS_Type::FnameToCode, semi},
    {"sepLayers", &WFS_Type::sepLayers, semi},
    {"kode", &WFS_Type::kode, semi},
    {"loginString", &WFS_Type::loginString, semi, nullptr, true},
    {"passwordString", &WFS_Type::passwordString, semi, nullptr, true},
    // Fields added later (see the WMS table).
    {"GetFeatureURL", &WFS_Type::GetFeatureURL, semi},
    {"extraParams", &WFS_Type::extraParams, semi},
    {"noFilter", &WFS_Type::noFilter, lineEnd},
};

using WcsField = Field<WCS_Type>;
const WcsField wcsFields[] = {
    {"Navn", &WCS_Type::Navn, semiBlank},
    {"URL", &WCS_Type::URL, semiBlank},
    {"RefSys", &WCS_Type::RefSys, semiBlank},
    {"ServiceName", &WCS_Type::ServiceName, semiBlank},
    {"Layers", &WCS_Type::Layers, semiBlank},
    {"Wmtver", &WCS_Type::Wmtver, semiBlank},
    {"maxWidth", &WCS_Type::maxWidth, semiBlank},
    {"maxHeight", &WCS_Type::maxHeight, semiBlank},
    {"Aktiv", &WCS_Type::Aktiv, semiBlank},
    {"imageType", &WCS_Type::imageType, semiBlank},
    {"minScale", &WCS_Type::minScale, semiBlank, emptyScale},
    {"maxScale", &WCS_Type::maxScale, semiBlank, emptyScale},
    {"CellSize", &WCS_Type::CellSize, semiBlank, emptyCellSize},
    {"loginString", &WCS_Type::loginString, semiBlank, nullptr, true},
    {"passwordString", &WCS_Type::passwordString, semiBlank, nullptr, true},
    {"minx", &WCS_Type::minx, semi},
    {"miny", &WCS_Type::miny, semi},
    {"maxx", &WCS_Type::maxx, semi},
    {"maxy", &WCS_Type::maxy, semi},
};

// One list with its state. secretsPending names the file whose keyring item
// could not be read when the list was read from it: until it is, the logins
// and passwords in memory are not complete.
template <class Rec>
struct ServiceList {
    std::array<Rec, numServices> &services;
    int &high;
    int &selected;
    bool &loaded;
    std::span<const Field<Rec>> fields;
    QString &secretsPending;
};

QString wmsSecretsPending;
QString wfsSecretsPending;
QString wcsSecretsPending;

ServiceList<WMS_Type> wmsList()
{
    return {wmsServices, wmsHigh, wmsSelected, wmsListLoaded, wmsFields, wmsSecretsPending};
}
ServiceList<WFS_Type> wfsList()
{
    return {wfsServices, wfsHigh, wfsSelected, wfsListLoaded, wfsFields, wfsSecretsPending};
}
ServiceList<WCS_Type> wcsList()
{
    return {wcsServices, wcsHigh, wcsSelected, wcsListLoaded, wcsFields, wcsSecretsPending};
}

// --- reading ---------------------------------------------------------------

// The number formed by the leading sign, digits and decimals of a text that
// is not a number as a whole; 0 when there are none.
double leadingReal(const QString &text)
{
    double value = 0.0;
    if (parseParReal(text, value))
        return value;
    const QString t = trimLeft(text);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit())
            ++i;
    }
    bool ok = false;
    value = t.left(i).toDouble(&ok);
    return ok ? value : 0.0;
}

// Where and why a line could not be read.
struct LineError {
    int pos = 0;           // where the reading stopped
    int field = 0;         // 0-based index of the field in the table
    QString text;          // what the field held
};

// Fills a record from a line, fields in table order. False when a field
// cannot be converted; error then says which and where.
template <class Rec>
bool parseLine(const QString &line, std::span<const Field<Rec>> fields, Rec &rec, LineError &error)
{
    int &pos = error.pos;
    pos = 0;
    for (const Field<Rec> &field : fields) {
        error.field = int(&field - fields.data());
        QString text;
        int err = keepCase;
        getStrSemi(line, text, pos, err);
        const bool converted = std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(rec.*member)>;
                if constexpr (std::is_same_v<Value, QString>) {
                    rec.*member = trimBlanks(text);
                    if ((rec.*member).isEmpty() && field.emptyText)
                        rec.*member = QString::fromLatin1(field.emptyText);
                } else if constexpr (std::is_same_v<Value, bool>) {
                    rec.*member = isJa(text);
                } else if constexpr (std::is_same_v<Value, double>) {
                    rec.*member = leadingReal(text);
                } else {
                    error.text = trimBlanks(text);
                    return parseParInt(text, rec.*member);
                }
                return true;
            },
            field.member);
        if (!converted)
            return false;
    }
    return true;
}

// A text field as the file gives it back: trimmed, and with '?' for what
// Windows-1252 cannot hold.
QString asInFile(const QString &text)
{
    return platform::decodeWindows1252(platform::encodeWindows1252(trimBlanks(text)));
}

// Logins and passwords from the keyring for the services that have none (a
// value in the file, or typed since, wins). Entries are named as the file
// names the services.
template <class Rec>
void takeSecrets(std::array<Rec, numServices> &services, int high, const QList<ServiceSecret> &entries)
{
    QHash<QString, int> seen;
    for (int i = 0; i <= high; ++i) {
        Rec &rec = services[i];
        const QString name = asInFile(rec.Navn);
        int nth = seen[name]++;
        for (const ServiceSecret &entry : entries) {
            if (entry.Navn != name || nth-- > 0)
                continue;
            if (rec.loginString.isEmpty())
                rec.loginString = entry.loginString;
            if (rec.passwordString.isEmpty())
                rec.passwordString = entry.passwordString;
            break;
        }
    }
}

void reportReadError(const QString &fileName) { parFileMessage(QStringLiteral("Fejl ved filen: ") + fileName); }

// The message of a line that cannot be read: the file, the line, the
// service and what is wrong, in words.
template <class Rec>
void lineError(const QString &fileName, const ServiceList<Rec> &list, int index, const QString &line,
               const Rec &rec, const LineError &error)
{
    QString where = QStringLiteral("Linje %1").arg(index + 1);
    if (!trimBlanks(line).isEmpty() && error.field > 0 && !rec.Navn.isEmpty())
        where += QStringLiteral(" (tjenesten \"%1\")").arg(rec.Navn);
    QString what;
    if (trimBlanks(line).isEmpty()) {
        what = QStringLiteral("linjen er tom. En tom linje må kun stå først i filen, for en tom liste.");
    } else {
        const QString field = QStringLiteral("feltet %1 (felt %2 af %3)")
                                  .arg(QLatin1String(list.fields[error.field].name))
                                  .arg(error.field + 1)
                                  .arg(list.fields.size());
        if (error.text.isEmpty())
            what = field + QStringLiteral(" mangler: linjen har for få felter adskilt af \";\".");
        else
            what = field + QStringLiteral(" skal være et helt tal, men er \"%1\".").arg(error.text);
    }
    parFileMessage(QStringLiteral("Fejl ved filen: ") + fileName + QLatin1Char('\n') + where + QStringLiteral(": ") +
                   what + QStringLiteral(" (tegn %1 i linjen)").arg(error.pos + 1));
}

template <class Rec>
void readList(const ServiceList<Rec> &list, const QString &fileName, bool &ok)
{
    ok = false;
    if (!QFileInfo(fileName).isFile())
        return;
    platform::TextFileReader reader;
    if (!reader.open(fileName)) {
        reportReadError(fileName);
        return;
    }

    // The list changes only when the whole file could be read.
    std::array<Rec, numServices> services = list.services;
    int index = -1;
    QString line;
    if (reader.readLine(line) && !trimBlanks(line).isEmpty()) {
        do {
            if (index + 1 >= numServices)
                break;
            ++index;
            Rec rec{};
            LineError error;
            if (!parseLine(line, list.fields, rec, error)) {
                lineError(fileName, list, index, line, rec, error);
                return;
            }
            services[index] = rec;
        } while (reader.readLine(line));
    }

    list.secretsPending.clear();
    if (index >= 0) {
        QList<ServiceSecret> entries;
        if (loadServiceSecrets(fileName, entries))
            takeSecrets(services, index, entries);
        else
            list.secretsPending = fileName;
    }

    list.services = services;
    list.high = index;
    list.selected = 0;
    list.loaded = true;
    ok = true;
}

// --- writing ---------------------------------------------------------------

template <class Rec>
QString fieldText(const Rec &rec, const Field<Rec> &field)
{
    if (field.secret)
        return QString();
    return std::visit(
        [&](auto member) -> QString {
            using Value = std::remove_cvref_t<decltype(rec.*member)>;
            if constexpr (std::is_same_v<Value, QString>)
                return trimBlanks(rec.*member);
            else if constexpr (std::is_same_v<Value, bool>)
                return QLatin1String(rec.*member ? "1" : "0");
            else if constexpr (std::is_same_v<Value, double>)
                return trimBlanks(fmtXY(rec.*member));
            else
                return QString::number(rec.*member);
        },
        field.member);
}

template <class Rec>
QString formatLine(const Rec &rec, std::span<const Field<Rec>> fields)
{
    QString line;
    for (const Field<Rec> &field : fields) {
        QString text = fieldText(rec, field);
        // The reader skips every run of ';': an empty field must not put
        // one right after another, nor first on the line.
        if (text.isEmpty() && *field.terminator && (line.isEmpty() || line.endsWith(u';')))
            text = QStringLiteral(" ");
        line += text;
        line += QLatin1String(field.terminator);
    }
    return line;
}

// A text field with ';' or a line break would shift the fields of its line.
template <class Rec>
bool checkWritable(const ServiceList<Rec> &list, const QString &fileName)
{
    for (int i = 0; i <= list.high; ++i) {
        for (const Field<Rec> &field : list.fields) {
            const auto *member = std::get_if<QString Rec::*>(&field.member);
            if (!member || field.secret)
                continue;
            const QString &text = list.services[i].**member;
            if (!text.contains(u';') && !text.contains(u'\r') && !text.contains(u'\n'))
                continue;
            parFileMessage(QStringLiteral("Filen ") + fileName + QStringLiteral(" kan ikke gemmes !\n\n") +
                           QStringLiteral("Feltet ") + QLatin1String(field.name) + QStringLiteral(" i \"") +
                           list.services[i].Navn + QStringLiteral("\" må ikke indeholde ';' eller linjeskift."));
            return false;
        }
    }
    return true;
}

// Stores the logins and passwords of the list under the file's key. What the
// keyring could not give when the list was read is taken first, so that
// storing never drops a secret that memory did not hold; until that
// succeeds, the stored item is left alone.
template <class Rec>
void storeSecrets(const ServiceList<Rec> &list, const QString &fileName)
{
    bool reachable = true;
    if (!list.secretsPending.isEmpty()) {
        QList<ServiceSecret> stored;
        reachable = loadServiceSecrets(list.secretsPending, stored);
        if (reachable) {
            takeSecrets(list.services, list.high, stored);
            list.secretsPending.clear();
        }
    }

    QList<ServiceSecret> entries;
    bool anySecret = false;
    for (int i = 0; i <= list.high; ++i) {
        const Rec &rec = list.services[i];
        // The name as the reader will find it in the file; the secrets
        // trimmed as they were read when the file held them.
        const ServiceSecret entry{asInFile(rec.Navn), trimBlanks(rec.loginString),
                                  trimBlanks(rec.passwordString)};
        anySecret = anySecret || !entry.loginString.isEmpty() || !entry.passwordString.isEmpty();
        entries.append(entry);
    }
    if (reachable)
        reachable = storeServiceSecrets(fileName, entries);
    if (!reachable && anySecret)
        secretsNotStoredMessage();
}

template <class Rec>
void writeList(const ServiceList<Rec> &list, const QString &fileName, bool &ok)
{
    ok = false;
    if (!checkWritable(list, fileName))
        return;
    platform::TextFileWriter writer(fileName);
    bool written = writer.open();
    if (written) {
        for (int i = 0; i <= list.high; ++i)
            writer.writeLine(formatLine(list.services[i], list.fields));
        written = writer.commit();
    }
    if (!written) {
        cannotSaveParFile(fileName, writer.errorString());
        return;
    }
    storeSecrets(list, fileName);
    ok = true;
}

// The project folder's file when it exists, else the one in ogcDir.
QString projectFirst(const QString &name)
{
    const QString projectOne = platform::findFileNoCase(projectFile(name));
    if (QFileInfo(projectOne).isFile())
        return projectOne;
    return parFileIn(ogcDir, name);
}

template <class Rec>
void resetList(const ServiceList<Rec> &list)
{
    list.services.fill(Rec{});
    list.high = -1;
    list.selected = 0;
    list.loaded = false;
    list.secretsPending.clear();
}

}  // namespace

void read_wms_list(const QString &fileName, bool &ok) { readList(wmsList(), fileName, ok); }
void read_wfs_list(const QString &fileName, bool &ok) { readList(wfsList(), fileName, ok); }
void read_wcs_list(const QString &fileName, bool &ok) { readList(wcsList(), fileName, ok); }

void write_wms_list(const QString &fileName, bool &ok) { writeList(wmsList(), fileName, ok); }
void write_wfs_list(const QString &fileName, bool &ok) { writeList(wfsList(), fileName, ok); }
void write_wcs_list(const QString &fileName, bool &ok) { writeList(wcsList(), fileName, ok); }

QString wmsListFile() { return projectFirst(QString::fromLatin1(wmsListName)); }
QString wfsListFile() { return projectFirst(QString::fromLatin1(wfsListName)); }
QString wcsListFile() { return parFileIn(ogcDir, QString::fromLatin1(wcsListName)); }

void resetServiceLists()
{
    resetList(wmsList());
    resetList(wfsList());
    resetList(wcsList());
    resetServiceSecrets();
}
