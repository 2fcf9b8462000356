/*
 * Shows one WMS service for editing and puts the result back into the service list. The rows come
 * from a table, wmsSettingsFields, that ties row keys to members of WMS_Type. pickFromCapabilities
 * asks the service with the values now in the rows and writes the choice back into them.
 * editWmsService opens the dialog on a list entry and replaces that entry only after OK.
 */
#include "webservices/wmssettingsdialog.h"

#include "params/servicelists.h"
#include "platform/dialogs.h"
#include "webservices/layerpicker.h"
#include "webservices/wmsrequests.h"

namespace {

using WmsField = ServiceSettingsField<WMS_Type>;

// The largest picture a request may ask for, in pixels a side (0 for no
// limit), and a scale (0 for none): the bounds of a picture a service
// sends and of a scale denominator.
constexpr NumberRange wmsSizeRange = NumberRange::wholeFrom(0, 1000000);
constexpr NumberRange wmsScaleRange = NumberRange::wholeFrom(0, 100000000);

// The keys are more than labels: pickFromCapabilities compares against them, so a renamed row
// needs the same change there. The version choices are whole parameters, because the address
// builders append them unchanged. The order of the "Info format" choices gives the number that
// wmsInfoFormat turns back into a media type.
const std::vector<WmsField> wmsSettingsFields = serviceSettingsFields<WMS_Type>(
    "WMTVER=1.0.0,VERSION=1.1.1,VERSION=1.3.0", "VERSION=1.1.1",
    {
        {.key = "Separat request for hvert tema.", .editor = SettingsEditor::YesNo, .flag = &WMS_Type::sepLayers},
        {.key = "Reference system", .editor = SettingsEditor::Picked, .text = &WMS_Type::RefSys, .trimmed = true},
        {.key = "Max bredde", .text = &WMS_Type::maxWidth, .whenBlank = "0", .number = wmsSizeRange},
        {.key = "Max højde", .text = &WMS_Type::maxHeight, .whenBlank = "0", .number = wmsSizeRange},
        {.key = "Min skala", .text = &WMS_Type::minScale, .whenBlank = "0", .number = wmsScaleRange},
        {.key = "Max skala", .text = &WMS_Type::maxScale, .whenBlank = "0", .number = wmsScaleRange},
        {.key = "Transparent", .editor = SettingsEditor::YesNo, .flag = &WMS_Type::Transparent},
        {.key = "Tiles", .editor = SettingsEditor::YesNo, .flag = &WMS_Type::useTiles},
        {.key = "Format", .editor = SettingsEditor::PickedFixed, .text = &WMS_Type::imageType},
        {.key = "Info", .editor = SettingsEditor::YesNo, .flag = &WMS_Type::queryable},
        {.key = "Info format",
         .editor = SettingsEditor::Choice,
         .index = &WMS_Type::infoFormat,
         .choices = "text/plain,text/xml,text/html,application/vnd.ogc.gml"},
        {.key = "GetMap - URL", .editor = SettingsEditor::Picked, .text = &WMS_Type::GetMapURL, .trimmed = true},
    });

}  // namespace

QStringList TWMSF2::rowKeys() { return settingsKeysOf<WMS_Type>(wmsSettingsFields); }

TWMSF2::TWMSF2(const WMS_Type &service, QWidget *parent)
    : TServiceSettingsOf<WMS_Type>(QStringLiteral("WMS Indstillinger"), wmsSettingsFields, service,
                                   CapabilitiesKind::Wms, {}, parent)
{
    orderScaleRows();
    resize(560, 640);
}

void TWMSF2::pickFromCapabilities(const QString &key)
{
    const WMS_Type s = edited();
    const auto caps = askService(wmsHttpRequest(s, wmsCapabilitiesUrl(s)));
    // Without an answer the rows stay as they are.
    if (!caps)
        return;
    if (key == QLatin1String("Temaer")) {
        // The picker works on local copies of both lists. Layers and styles are stored together
        // and only when it returns true, so a cancelled pick cannot leave styles that belong to
        // other layers.
        QString layers = s.Layers;
        QString styles = m_service.Styles;
        if (pickWmsLayers(*caps, layers, styles, this)) {
            setValue(key, layers);
            m_service.Styles = styles;
        }
    } else if (key == QLatin1String("Reference system")) {
        pickReferenceSystem(*caps, caps->crs, s.RefSys);
    } else if (key == QLatin1String("Format")) {
        pickIntoRow(key, QStringLiteral("Vælg Format"), caps->formats, s.imageType);
    } else if (key == QLatin1String("GetMap - URL")) {
        // There is nothing to choose from here: the address in the capabilities replaces the row's
        // value directly.
        setValue(key, caps->getMapHref);
    }
}

bool editWmsService(int r, QWidget *parent)
{
    // wmsHigh is the last valid index and not a count, so r may equal it.
    if (r < 0 || r > wmsHigh)
        return false;
    TWMSF2 dialog(wmsServices[std::size_t(r)], parent);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return false;
    wmsServices[std::size_t(r)] = dialog.edited();
    wmsSelected = r;
    return true;
}
