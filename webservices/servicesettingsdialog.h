#pragma once
// The settings dialog of one web service (WMS, WFS, WCS): the service as a
// table of parameters and values ("Parameter", "Værdi"), one row a field of
// the record, each with its editor: free text, a password typed hidden, a
// whole number of at most so many digits, a pick list that cannot be typed
// into ("JA"/"NEJ" for a flag), the caller's codes, or a text with a button
// "..." that asks the service. "&OK" and "&Afbryd" sit at the bottom.
//
// TWMSF2, TWFSF2 and TWCSF2 derive from it and give only what is their
// own: the field table of their record (ServiceSettingsField), what the
// "..." of a row picks, and their extra buttons. OK keeps what the rows
// hold; the kind's edited() reads them back into a copy of the record.
// A number row goes through the one number check before that: a value
// that is no number the row takes is refused by the row's name and what
// it accepts, and the dialog stays open; a blank number row is none (the
// kind's default).

#include "core/numberfield.h"
#include "core/texthelpers.h"
#include "webservices/capabilities.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class QHBoxLayout;
class QTableWidget;
class QWidget;

// The editor of a row.
enum class SettingsEditor {
    Text,
    Password,     // typed hidden
    Number,       // digits only, at most ServiceSettingsRow::digits of them
    Choice,       // one of the row's choices, not typed into
    YesNo,        // "JA" or "NEJ"
    Codes,        // one of the caller's codes; the record holds its first field
    Picked,       // a text with a "..." button
    PickedFixed,  // the same, the text only through the button
};

struct ServiceSettingsRow {
    QString key;
    SettingsEditor editor = SettingsEditor::Text;
    QStringList choices;  // Choice rows
    int digits = 0;       // Number rows
    std::optional<NumberRange> number;  // a number the row takes, or blank
};

class TServiceSettingsF : public QDialog {
    Q_OBJECT
public:
    // The value shown in the row of that key.
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &text);

    QTableWidget *ValueListEditor1;

    // How the capabilities are fetched; tests may replace it.
    std::function<Capabilities(const HttpRequest &)> fetch;

protected:
    // codes: the choices of a Codes row.
    TServiceSettingsF(const QString &caption, std::vector<ServiceSettingsRow> rows, CapabilitiesKind kind,
                      const QStringList &codes, QWidget *parent);

    // The "..." of the row of that key.
    virtual void rowButtonClicked(const QString &key) = 0;
    // The answer of the service, or nothing with the reason shown.
    std::optional<Capabilities> askService(const HttpRequest &request) const;
    // Whether every number row is blank or holds a number its range takes;
    // otherwise the first that does not is told by its name in the error
    // window, gets the focus, and false.
    // Also each order of two rows (orderRows) holds; otherwise the row to
    // mend is told with the other and gets the focus, and false.
    bool numberRowsTaken();
    // The number rows of the two keys bound each other by the rule: checked
    // together by numberRowsTaken, each alone as it is left.
    void orderRows(const QString &lower, const QString &upper, NumberOrderRule rule);
    // "Min skala" at most "Max skala", the scales the service is fetched
    // at: a service shown from 1:5000 to 1:2000 is never fetched. A scale
    // of 0 is no limit.
    void orderScaleRows();
    // The row of key := one of offered, picked in a list captioned caption
    // with current preselected. The text picked; empty when cancelled.
    QString pickIntoRow(const QString &key, const QString &caption, const QStringList &offered,
                        const QString &current);

    // The bar below the table, "&OK" and "&Afbryd" first: the kind's own
    // buttons go after them.
    QHBoxLayout *bottomBar() const { return m_bottom; }

private:
    QWidget *editorOf(const QString &key) const;
    const ServiceSettingsRow *rowOf(const QString &key) const;

    std::vector<ServiceSettingsRow> m_rows;
    std::vector<NumberField> m_numberRows;  // the number rows as the one check sees them
    QHBoxLayout *m_bottom;
};

// One row of a kind's field table: the row and the field of Service it
// edits, a text, a flag ("JA"/"NEJ") or a position among the row's choices.
template <class Service>
struct ServiceSettingsField {
    const char *key;
    SettingsEditor editor = SettingsEditor::Text;
    QString Service::*text = nullptr;
    bool Service::*flag = nullptr;
    int Service::*index = nullptr;
    const char *choices = nullptr;  // comma-separated
    // Shown for a blank field; with storeWhenBlank also stored for a blank
    // row.
    const char *whenBlank = nullptr;
    bool storeWhenBlank = false;
    bool trimmed = false;  // read back without surrounding blanks
    int digits = 0;
    std::optional<NumberRange> number = std::nullopt;  // a number row: what it takes
};

// The first field of a code entry (up to a tab, blank or comma), its
// letters a-z upper-cased.
QString settingsCodeOf(const QString &entry);
// The capabilities as fetched, or nothing with the reason shown; the
// messages of what the reading skipped go to the trace log.
std::optional<Capabilities> capabilitiesOrReason(const Capabilities &caps);
// A single choice among texts ("Vælg CRS", "Vælg Format"); current is
// preselected. Empty when cancelled.
QString pickOneOf(const QString &caption, const QStringList &choices, const QString &current, QWidget *parent);

// A kind's field table: the rows every kind starts with ("Navn", "Adresse -
// URL", "Login", "Password", "Servicename", "Versions-tekst" offering
// versions, comma-separated, and showing defaultVersion when blank, and
// "Temaer"), then the kind's own rows.
template <class Service>
std::vector<ServiceSettingsField<Service>> serviceSettingsFields(
    const char *versions, const char *defaultVersion, std::initializer_list<ServiceSettingsField<Service>> own)
{
    std::vector<ServiceSettingsField<Service>> fields = {
        {.key = "Navn", .text = &Service::Navn},
        {.key = "Adresse - URL", .text = &Service::URL, .trimmed = true},
        {.key = "Login", .text = &Service::loginString},
        {.key = "Password", .editor = SettingsEditor::Password, .text = &Service::passwordString},
        {.key = "Servicename", .text = &Service::ServiceName},
        {.key = "Versions-tekst",
         .editor = SettingsEditor::Choice,
         .text = &Service::Wmtver,
         .choices = versions,
         .whenBlank = defaultVersion},
        {.key = "Temaer", .editor = SettingsEditor::PickedFixed, .text = &Service::Layers},
    };
    fields.insert(fields.end(), own);
    return fields;
}

template <class Service>
std::vector<ServiceSettingsRow> settingsRowsOf(std::span<const ServiceSettingsField<Service>> fields)
{
    std::vector<ServiceSettingsRow> rows;
    for (const ServiceSettingsField<Service> &f : fields) {
        ServiceSettingsRow row{QString::fromUtf8(f.key), f.editor, {}, f.digits, f.number};
        if (f.choices)
            row.choices = QString::fromUtf8(f.choices).split(QLatin1Char(','));
        rows.push_back(std::move(row));
    }
    return rows;
}

template <class Service>
QStringList settingsKeysOf(std::span<const ServiceSettingsField<Service>> fields)
{
    QStringList keys;
    for (const ServiceSettingsField<Service> &f : fields)
        keys << QString::fromUtf8(f.key);
    return keys;
}

// The rows filled from the record.
template <class Service>
void showSettingsFields(TServiceSettingsF &dialog, std::span<const ServiceSettingsField<Service>> fields,
                        const Service &s)
{
    for (const ServiceSettingsField<Service> &f : fields) {
        const QString key = QString::fromUtf8(f.key);
        if (f.flag) {
            dialog.setValue(key, jaNejStr(s.*f.flag));
        } else if (f.index) {
            const QStringList choices = QString::fromUtf8(f.choices).split(QLatin1Char(','));
            dialog.setValue(key, choices.value(s.*f.index, choices.first()));
        } else if (f.text) {
            const QString text = s.*f.text;
            dialog.setValue(key, f.whenBlank && text.trimmed().isEmpty() ? QString::fromUtf8(f.whenBlank) : text);
        }
    }
}

// The record's fields as the rows give them.
template <class Service>
void readSettingsFields(const TServiceSettingsF &dialog, std::span<const ServiceSettingsField<Service>> fields,
                        Service &s)
{
    for (const ServiceSettingsField<Service> &f : fields) {
        QString text = dialog.value(QString::fromUtf8(f.key));
        if (f.flag) {
            s.*f.flag = isJa(text);
        } else if (f.index) {
            s.*f.index = std::max(0, int(QString::fromUtf8(f.choices).split(QLatin1Char(',')).indexOf(text)));
        } else if (f.text) {
            if (f.editor == SettingsEditor::Codes)
                text = settingsCodeOf(text);
            if (f.trimmed)
                text = text.trimmed();
            if (f.storeWhenBlank && text.trimmed().isEmpty())
                text = QString::fromUtf8(f.whenBlank);
            s.*f.text = text;
        }
    }
}

// The box a reference system brought, as the service's.
template <class Service>
void takeCapabilityBox(Service &s, const CapabilityBox &box)
{
    s.minx = box.minx;
    s.miny = box.miny;
    s.maxx = box.maxx;
    s.maxy = box.maxy;
}

// The dialog on one record of Service, its rows those of fields (which
// outlive it).
template <class Service>
class TServiceSettingsOf : public TServiceSettingsF {
public:
    // The record as the rows give it now (with what the pickers brought
    // beside the rows, such as the box of a reference system).
    Service edited() const
    {
        Service s = m_service;
        readSettingsFields<Service>(*this, m_fields, s);
        return s;
    }

protected:
    TServiceSettingsOf(const QString &caption, std::span<const ServiceSettingsField<Service>> fields,
                       const Service &service, CapabilitiesKind kind, const QStringList &codes, QWidget *parent)
        : TServiceSettingsF(caption, settingsRowsOf<Service>(fields), kind, codes, parent), m_service(service),
          m_fields(fields)
    {
        showSettingsFields<Service>(*this, fields, service);
    }

    // "Reference system" := one of offered ("Vælg CRS"); the service takes
    // the box caps gives for it.
    void pickReferenceSystem(const Capabilities &caps, const QStringList &offered, const QString &current)
    {
        const QString crs =
            pickIntoRow(QStringLiteral("Reference system"), QStringLiteral("Vælg CRS"), offered, current);
        if (const CapabilityBox *box = crs.isEmpty() ? nullptr : caps.box(crs))
            takeCapabilityBox(m_service, *box);
    }

    // The record the dialog was opened on, with what the pickers brought.
    Service m_service;

private:
    std::span<const ServiceSettingsField<Service>> m_fields;
};

