/*
 * Edits one coverage service in a dialog built from a table of fields, and can ask the service
 * itself for values to pick from. Coverages come from the capabilities document, while reference
 * systems and formats come from a description of the chosen coverage, so a coverage must be set
 * before those two. The dialog works on a copy of the record, and editWcsService writes it back to
 * the shared list only when the user accepts. The capabilities button is the exception: it puts
 * the address fields into wcsCurrent at once, because the callback reads them there.
 */
#include "webservices/wcssettingsdialog.h"

#include "core/errorwindow.h"
#include "params/servicelists.h"
#include "platform/dialogs.h"
#include "webservices/requestaddress.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmsstate.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <utility>

namespace {

using WcsField = ServiceSettingsField<WCS_Type>;

// A size or scale row: a whole number of at most digits digits, "0" when
// blank.
constexpr WcsField wcsSettingsWholeNumber(const char *key, QString WCS_Type::*field, int digits)
{
    // Builds the highest number with the given digits: for 3 it goes 9, 99, 999. This keeps the
    // range in step with the digit limit.
    double largest = 9.0;
    for (int i = 1; i < digits; ++i)
        largest = largest * 10.0 + 9.0;
    return {.key = key,
            .editor = SettingsEditor::Number,
            .text = field,
            .whenBlank = "0",
            .storeWhenBlank = true,
            .digits = digits,
            .number = NumberRange::wholeFrom(0, largest)};
}

// The side of a grid cell asked for, in the units of the reference
// system; blank for one the size of the map window's pixels. Above 0, the
// bound of a cell.
constexpr NumberRange wcsCellSizeRange = NumberRange::above(0.0, 100000.0);

// The keys are more than labels: pickFromService compares against "Reference system" and "Format",
// so renaming one here without changing it there leaves its picker doing nothing.
const std::vector<WcsField> wcsSettingsFields = serviceSettingsFields<WCS_Type>(
    "VERSION=1.0.0,VERSION=1.1.0", "VERSION=1.0.0",
    {
        {.key = "Reference system", .editor = SettingsEditor::Picked, .text = &WCS_Type::RefSys, .trimmed = true},
        {.key = "Cellestørrelse (m)", .text = &WCS_Type::CellSize, .trimmed = true, .number = wcsCellSizeRange},
        wcsSettingsWholeNumber("Max bredde", &WCS_Type::maxWidth, 7),
        wcsSettingsWholeNumber("Max højde", &WCS_Type::maxHeight, 7),
        wcsSettingsWholeNumber("Min skala", &WCS_Type::minScale, 7),
        wcsSettingsWholeNumber("Max skala", &WCS_Type::maxScale, 8),
        {.key = "Format", .editor = SettingsEditor::Picked, .text = &WCS_Type::imageType, .trimmed = true},
    });

// The texts once each, in their first order.
QStringList wcsOnceEach(const QStringList &texts)
{
    QStringList once;
    for (const QString &t : texts)
        if (!once.contains(t))
            once << t;
    return once;
}

}  // namespace

QString wcsDescribeCoverageUrl(const WCS_Type &s, const QString &coverage)
{
    QString address = wcsCapabilitiesUrl(s);
    const QString asked = QStringLiteral("REQUEST=GetCapabilities");
    // The last occurrence is replaced, so the same text earlier in the service's own URL is left
    // alone. The search is case-sensitive and relies on the spelling wcsCapabilitiesUrl writes.
    const qsizetype at = address.lastIndexOf(asked);
    if (at >= 0)
        address.replace(at, asked.size(), QStringLiteral("REQUEST=DescribeCoverage"));
    addQueryParam(address, QStringLiteral("COVERAGE"), coverage);
    return address;
}

QStringList TWCSF2::rowKeys() { return settingsKeysOf<WCS_Type>(wcsSettingsFields); }

TWCSF2::TWCSF2(const WCS_Type &service, QWidget *parent)
    : TServiceSettingsOf<WCS_Type>(QStringLiteral("WCS Indstillinger"), wcsSettingsFields, service,
                                   CapabilitiesKind::Wcs, {}, parent)
{
    orderScaleRows();
    setSizeGripEnabled(true);
    Button1 = new QPushButton(QStringLiteral("Egenskaber"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    bottomBar()->addWidget(Button1);
    // The button stays disabled until setShowCapabilities supplies something to call.
    Button1->setEnabled(false);
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (!m_showCapabilities)
            return;
        // Takes the values as they stand in the dialog, so an address can be tried before it is
        // accepted. Just the fields copied below change; the rest of wcsCurrent is kept.
        const WCS_Type s = edited();
        wcsCurrent.URL = s.URL;
        wcsCurrent.loginString = s.loginString;
        wcsCurrent.passwordString = s.passwordString;
        wcsCurrent.ServiceName = s.ServiceName;
        wcsCurrent.Wmtver = s.Wmtver;
        m_showCapabilities();
    });
    resize(520, 520);
}

void TWCSF2::setShowCapabilities(std::function<void()> show)
{
    m_showCapabilities = std::move(show);
    // Passing an empty function disables the button again.
    Button1->setEnabled(bool(m_showCapabilities));
}

void TWCSF2::pickFromService(const QString &key)
{
    const WCS_Type s = edited();
    // Every key but "Temaer" asks about one coverage and therefore needs a name in the Layers
    // field.
    const bool describing = key != QLatin1String("Temaer");
    if (describing && s.Layers.trimmed().isEmpty()) {
        err_win(QStringLiteral("Vælg først et tema (en coverage) under \"Temaer\"."));
        return;
    }
    const QString url = describing ? wcsDescribeCoverageUrl(s, s.Layers.trimmed()) : wcsCapabilitiesUrl(s);
    const auto caps = askService(wcsHttpRequest(s, url));
    // Without an answer the row keeps its present value.
    if (!caps)
        return;
    if (key == QLatin1String("Temaer")) {
        // One entry per coverage, its label and its name; one is chosen.
        QStringList names;
        // The two lists run in parallel: entries[i] is what the user sees for names[i]. A layer
        // titled "Terrain" and named "dtm" shows as "Terrain | dtm", but "dtm" is what gets
        // stored. Unnamed layers are skipped because they could not be requested.
        QStringList entries;
        for (const CapabilityLayer &layer : caps->layers) {
            if (layer.name.isEmpty() || names.contains(layer.name))
                continue;
            names << layer.name;
            entries << (layer.title.isEmpty() ? layer.name : layer.title + QStringLiteral(" | ") + layer.name);
        }
        // A coverage the service does not list gives -1, and the picker then opens with no current
        // entry.
        const int current = int(names.indexOf(s.Layers.trimmed()));
        const QString chosen =
            pickOneOf(QStringLiteral("Vælg Temaer"), entries, current < 0 ? QString() : entries[current], this);
        // A returned text that matches no entry gives -1 and leaves the row unchanged.
        const int index = int(entries.indexOf(chosen));
        if (index >= 0)
            setValue(key, names[index]);
    } else if (key == QLatin1String("Reference system")) {
        pickReferenceSystem(*caps, wcsOnceEach(caps->crs), s.RefSys);
    } else if (key == QLatin1String("Format")) {
        pickIntoRow(key, QStringLiteral("Vælg Format"), wcsOnceEach(caps->formats), s.imageType);
    }
}

bool editWcsService(int r, QWidget *parent, std::function<void()> showCapabilities)
{
    // wcsHigh is the last valid index, not a count, so r may equal it.
    if (r < 0 || r > wcsHigh)
        return false;
    // The active flag is saved before the dialog and put back after it, so editing a service
    // cannot change which one is active.
    const bool active = wcsServices[std::size_t(r)].Aktiv;
    TWCSF2 dialog(wcsServices[std::size_t(r)], parent);
    dialog.setShowCapabilities(std::move(showCapabilities));
    if (platform::runModal(dialog) != QDialog::Accepted)
        return false;
    wcsServices[std::size_t(r)] = dialog.edited();
    wcsServices[std::size_t(r)].Aktiv = active;
    // The edited service also becomes the current and selected one, so commands that read these
    // variables use the new values.
    wcsCurrent = wcsServices[std::size_t(r)];
    wcsSelected = r;
    return true;
}
