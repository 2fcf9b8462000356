/*
 * Fills the shared service list window with what is particular to WMS: its menus, its extra
 * buttons and the commands behind them. Commands on one service start from the selected row, and
 * several copy its record into wmsCurrent, read the capabilities and then use the answer. The
 * update buttons fetch nothing themselves; they run menu items of the command frame, after setting
 * wmsSelected where a single service is meant. The window shares the service list, the picture
 * table and the WMS switches with the rest of the program through globals.
 */
#include "webservices/wmslistwindow.h"

#include "commandfacets/commandfacets.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/numberfield.h"
#include "params/servicelists.h"
#include "pictures/pictureedits.h"
#include "pictures/picturemanager.h"
#include "pictures/picturesettingsdialog.h"
#include "pictures/picturetable.h"
#include "webservices/activityindicator.h"
#include "webservices/capabilities.h"
#include "webservices/clearlogin.h"
#include "webservices/httpdownload.h"
#include "webservices/layerpicker.h"
#include "webservices/txtform.h"
#include "webservices/wmsfetch.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmssettingsdialog.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// In percent beyond the view, so the largest factor askWmsExpansion can set is 1 + 400 * 0.01 = 5.
constexpr int maxExpansionPercent = 400;

// The index is not checked: callers pass a row already tested as >= 0, or loop up to wmsHigh.
WMS_Type &service(int index) { return wmsServices[std::size_t(index)]; }

const ServiceListKind &wmsListKind()
{
    // Built on the first call and then shared. It holds the address of wmsLog, not its value, so
    // the window and the fetches work with the same switch.
    static const ServiceListKind kind{
        .objectName = "WMSListF",
        .caption = QStringLiteral("WEB Map Server (WMS)"),
        .kind = QStringLiteral("WMS"),
        .listName = QString::fromLatin1(wmsListName),
        .readList = read_wms_list,
        .writeList = write_wms_list,
        .projectListFile = wmsListFile,
        .log = &wmsLog,
        .logHint = QStringLiteral("Log WMS-kald til resultatfil (skal være aktiv)"),
        .updateText = QStringLiteral("WMS"),
        .updateHint = QStringLiteral("Opdater WMS-kort"),
        .areaHint = QStringLiteral("Opdater WMS-kort (område)"),
    };
    return kind;
}

// Whether a picture is one of the service's window maps: its file lies in
// this run's map folder and is named as the map-window requests name them,
// "wms_" + Navn + "_" + the index the service had when it was fetched + "_",
// then, with separate layers, one of its layers + "_", then the tile's
// column and row and the extension (everything made safe for a file name).
bool isWindowMapOf(const QString &fileName, const QString &folder, const WMS_Type &s)
{
    // The folder is joined straight to the name, so it must end with its separator or nothing
    // would match.
    const QString prefix = folder + safeFileNamePart(QStringLiteral("wms_") + s.Navn + QLatin1Char('_'));
    if (!fileName.startsWith(prefix))
        return false;
    // For service "Kort" the file "wms_Kort_3_12.png" leaves "3_12.png", which matches with
    // nothing captured, while "wms_Kort_3_Veje_12.png" captures "Veje". The index, here 3, is
    // matched as digits but not compared, because the service may have moved in the list since the
    // fetch.
    static const QRegularExpression tail(QStringLiteral("^\\d+_(?:(.*)_)?\\d+(?:\\.[^._]*)?$"));
    const QRegularExpressionMatch match = tail.match(fileName.mid(prefix.size()));
    if (!match.hasMatch())
        return false;
    if (!match.hasCaptured(1))
        return true;
    // A captured part must be one of the service's layers, since it may also come from another
    // service's name. The file "wms_Kort_2_3_12.png" of a service "Kort_2" also starts with
    // "wms_Kort_"; its captured "3" is no layer of "Kort", so the picture stays.
    const QStringList layers = s.Layers.split(QLatin1Char(','));
    return std::any_of(layers.begin(), layers.end(), [&match](const QString &layer) {
        // The layer as it is inside the name, not as a name of its own.
        return safeFileNamePart(QStringLiteral("wms_") + layer).mid(4) == match.captured(1);
    });
}

// The window maps of the service leave the picture table (no redraw: they
// vanish with the next one).
void dropWindowMaps(const WMS_Type &s)
{
    bool anyWms = false;
    // A quick look at the flags first: without a WMS picture in use, neither the folder nor the
    // file names need be examined. Pictures are numbered from 1 to numPict.
    for (int i = 1; i <= numPict; ++i)
        anyWms = anyWms || (pictures[std::size_t(i)].Used && pictures[std::size_t(i)].wms);
    if (!anyWms)
        return;
    const QString folder = wmsImageFolder();
    if (folder.isEmpty())
        return;
    bool dropped = false;
    // Counting down keeps the indices still to be visited valid even if closing a picture moves
    // later ones forward.
    for (int i = numPict; i >= 1; --i) {
        if (pictures[std::size_t(i)].Used && isWindowMapOf(pictures[std::size_t(i)].FileName, folder, s)) {
            closePicture(i);
            dropped = true;
        }
    }
    // Once after the loop, however many pictures were closed, and not at all when none was.
    if (dropped)
        updatePictureManager();
}

// The first WMS picture whose file name holds the service's name, -1 when
// none.
int firstMapOf(const QString &navn)
{
    // The name is made safe as it is when file names are built, or a Navn with replaced characters
    // would not be found. It may stand anywhere in the file name, so window maps ("wms_Kort_...")
    // and area images ("Kort_...") both count.
    const QString part = safeFileNamePart(navn);
    for (int i = 1; i <= numPict; ++i) {
        const Picture_type &p = pictures[std::size_t(i)];
        if (p.Used && p.wms && QFileInfo(p.FileName).fileName().contains(part))
            return i;
    }
    return -1;
}

}  // namespace

// The frame, the map and the chrome are kept as references and must outlive the window.
TWMSListF::TWMSListF(CommandFrame &frame, MapView &map, WindowChrome &chrome, QWidget *parent)
    : TServiceListF(wmsListKind(),
                    std::make_unique<ServiceArrayStore<WMS_Type>>(wmsServices, wmsHigh, wmsSelected, wmsListLoaded,
                                                                  wmsCurrent),
                    parent),
      m_frame(frame),
      m_map(map),
      m_chrome(chrome)
{
    // Qt emits customContextMenuRequested only under this policy; the connection below relies on
    // it.
    CListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    SpeedButton5 = addToolButton("SpeedButton5", QStringLiteral("Valgte"), QStringLiteral("Opdatér valgte områder"));
    SpeedButton6 = addToolButton("SpeedButton6", QStringLiteral("Info"), QStringLiteral("WMS Feature Info"));
    SpeedButton7 = addToolButton("SpeedButton7", QStringLiteral("Afbryd"), QStringLiteral("Afbryd hentning"));
    CheckBox2 = addSwitch("CheckBox2", QStringLiteral("Auto opdatering"), QStringLiteral("Auto opdatér ved navigering"),
                          wmsAutoUpdate);
    // Must exist before buildMenus, which adds the pop-up items to it.
    PopupMenu1 = new QMenu(this);
    buildMenus();
    arrange(ToolPlace::AboveTheList,
            {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, ActivityIndicator1, SpeedButton7},
            {CheckBox2, CheckBox1});
    resize(420, 320);

    // Qt gives the position of a scrolling widget such as this list in viewport coordinates, hence
    // the mapping from the viewport and not from the list box.
    connect(CListBox1, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(CListBox1->viewport()->mapToGlobal(at)); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [] { cancelWebDownloads(); });

    // The state at rest: updates can be started and there is nothing to cancel.
    enableUpdateButtons(true);
    if (wmsListLoaded)
        UpdateListBox();
}

TWMSListF::~TWMSListF() = default;

void TWMSListF::buildMenus()
{
    const QString editHint = QStringLiteral("Redigér indstillinger for WMS-kilde");
    addItems(MainMenu1->addMenu(QStringLiteral("&Liste")),
             {{QStringLiteral("HentListe1"), QStringLiteral("&Hent liste"), [this] { HentListe1Click(); }, {}},
              {QStringLiteral("GemListe1"), QStringLiteral("&Gem liste"), [this] { GemListe1Click(); }, {}}});

    QMenu *functions = MainMenu1->addMenu(QStringLiteral("&Funktioner"));
    functions->setToolTipsVisible(true);
    addItems(functions,
             {{QStringLiteral("Ny1"), QStringLiteral("&Ny"), [this] { Ny1Click(); },
               QStringLiteral("Angiv ny WMS-kilde")},
              {QStringLiteral("Redigr1"), QStringLiteral("&Redigér"), [this] { Redigr1Click(); }, editHint},
              {QStringLiteral("Kopir1"), QStringLiteral("&Kopiér"), [this] { Kopir1Click(); },
               QStringLiteral("Kopiér WMS-kilde")},
              {},
              {QStringLiteral("Fravlgalle1"), QStringLiteral("&Fravælg alle"), [this] { Fravlgalle1Click(); },
               QStringLiteral("Fravælg visning fra alle WMS-kilder")},
              {},
              {QStringLiteral("Tilpas1"), QStringLiteral("&Tilpas"), [this] { Tilpas1Click(); }, {}},
              {},
              {QStringLiteral("Slet1"), QStringLiteral("&Slet"), [this] { Slet1Click(); },
               QStringLiteral("Slet WMS-kilde fra listen")},
              {QStringLiteral("Egenskaber1"), QStringLiteral("&Egenskaber"), [this] { Egenskaber1Click(); },
               QStringLiteral("Vis Capability-dokument for WMS-kilde")},
              {},
              {QStringLiteral("UdvidWMS1"), QStringLiteral("&Udvid WMS"), [] { askWmsExpansion(); },
               QStringLiteral("Hent data i buffer")}});

    PopupMenu1->setToolTipsVisible(true);
    addItems(PopupMenu1,
             {{QStringLiteral("Temaer1"), QStringLiteral("&Temaer"), [this] { Temaer1Click(); },
               QStringLiteral("Vælg temaer")},
              {QStringLiteral("Redigr2"), QStringLiteral("&Redigér"), [this] { Redigr1Click(); }, editHint},
              {QStringLiteral("Billedeparametre1"), QStringLiteral("&Billede parametre"),
               [this] { Billedeparametre1Click(); }, {}},
              {QStringLiteral("LoginHttp1"), QStringLiteral("Tillad &login over http"),
               [this] {
                   // Qt flips a checkable action before it reports the click, so isChecked() is
                   // already the new choice. The permission belongs to the service's base address,
                   // so services with the same address share it.
                   if (const int r = selectedRow(); r >= 0)
                       setLoginInClearAllowed(wmsBaseAddress(service(r)),
                                              item(QStringLiteral("LoginHttp1"))->isChecked());
               },
               QStringLiteral("Login og adgangskode må sendes ukrypteret til tjenesten")}});
    QAction *clearLogin = item(QStringLiteral("LoginHttp1"));
    clearLogin->setCheckable(true);
    // Read afresh at each opening, because the selected row may have changed since the last one.
    // Without a row the item is greyed and unticked, and service(r) is not reached.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this, clearLogin] {
        const int r = selectedRow();
        clearLogin->setEnabled(r >= 0);
        clearLogin->setChecked(r >= 0 && loginInClearAllowed(wmsBaseAddress(service(r))));
    });
}

void TWMSListF::enableUpdateButtons(bool enabled)
{
    SpeedButton3->setEnabled(enabled);
    SpeedButton4->setEnabled(enabled);
    SpeedButton5->setEnabled(enabled);
    SpeedButton6->setEnabled(enabled);
    // The opposite of the others: cancelling is possible just while updates are not.
    SpeedButton7->setEnabled(!enabled);
}

void TWMSListF::activeSwitched(int r, bool on)
{
    // Ticking a service needs nothing here; its maps come with the next update.
    if (!on)
        dropWindowMaps(service(r));
}

void TWMSListF::Fravlgalle1Click()
{
    for (int i = 0; i <= wmsHigh; ++i)
        service(i).Aktiv = false;
    UpdateListBox();
}

void TWMSListF::showProperties()
{
    showWmsCapabilities();
}

void showWmsCapabilities()
{
    if (!wmsListLoaded)
        return;
    HttpRequest request = wmsHttpRequest(wmsCurrent, wmsCapabilitiesUrl(wmsCurrent));
    // The answer is a document, not a map image, so the service's image type does not belong in
    // this request.
    request.imageType.clear();
    TxtForm().showAddress(QStringLiteral("WMS Info"), request);
}

bool TWMSListF::editService(int r) { return editWmsService(r, this); }

namespace {

// The capabilities of a service, or nothing with the reason shown.
std::optional<Capabilities> wmsListCapabilities(const WMS_Type &s, QWidget *parent)
{
    // An empty result means the user has already been told why, so callers just return.
    return capabilitiesOrReason(
        fetchCapabilitiesShowingProgress(wmsHttpRequest(s, wmsCapabilitiesUrl(s)), CapabilitiesKind::Wms, parent));
}

}  // namespace

void TWMSListF::Temaer1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    // The picker works on this copy. A failed request or a cancelled choice therefore leaves the
    // record in the list as it was.
    wmsCurrent = service(r);
    const auto caps = wmsListCapabilities(wmsCurrent, this);
    if (!caps)
        return;
    if (!pickWmsLayers(*caps, wmsCurrent.Layers, wmsCurrent.Styles, this))
        return;
    // Layers and styles are picked together and go back together; no other field of the record is
    // written.
    wmsServices[std::size_t(r)].Layers = wmsCurrent.Layers;
    wmsServices[std::size_t(r)].Styles = wmsCurrent.Styles;
}

void TWMSListF::Tilpas1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    wmsCurrent = service(r);
    wmsSelected = r;
    // From here the list counts as read, which is what showWmsCapabilities, firstActiveWmsService
    // and WMSUpdateArea test.
    wmsListLoaded = true;
    const auto caps = wmsListCapabilities(wmsCurrent, this);
    if (!caps)
        return;
    // The box of the service's reference system, else of the one its
    // requests send (the project's).
    const CapabilityBox *box = caps->box(wmsCurrent.RefSys);
    // The second lookup is made only when the document has no box for RefSys.
    if (!box)
        box = caps->box(wmsCrs(wmsCurrent, currentWmsProjection()));
    // With neither box wmsCurrent stays as copied from the list, and the view is fitted all the
    // same.
    if (box)
        takeCapabilityBox(wmsCurrent, *box);
    m_map.fitMapToWmsService(r);
}

void TWMSListF::Billedeparametre1Click()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    const int index = firstMapOf(service(r).Navn);
    if (index < 0) {
        // With no map of this service in the table, no picture is left as the current one either.
        curPict = -1;
        return;
    }
    // The callback lets the settings redraw the map while they are being changed; the call after
    // it redraws once more when showPictureSettings has returned, whatever its outcome.
    showPictureSettings(index, [this] { m_map.redrawMap(); }, this);
    m_map.redrawMap();
}

// Needs no selected row, since this update goes by the Aktiv flags.
void TWMSListF::SpeedButton3Click() { m_frame.runMenuItem(QStringLiteral("WMSUpdate1")); }

void TWMSListF::SpeedButton4Click() { startOnSelected(QStringLiteral("WMSOpdatromrde1")); }

void TWMSListF::SpeedButton5Click() { startOnSelected(QStringLiteral("Opdatrvalgteomrder1")); }

void TWMSListF::SpeedButton6Click() { m_frame.runMenuItem(QStringLiteral("WMSInfo1")); }

void TWMSListF::startOnSelected(const QString &menuItem)
{
    const int r = selectedRow();
    if (r < 0)
        return;
    // Set before the menu item runs, because the area commands take their service from wmsSelected
    // and not from the row in this window.
    wmsSelected = r;
    m_frame.runMenuItem(menuItem);
}

void TWMSListF::logSwitchedOn() { m_chrome.resultFileOn(); }

void askWmsExpansion()
{
    // Rounded, not cut off: a factor of 1.15 gives slightly less than 15 in floating point, and
    // truncation would offer 14.
    const std::optional<int> percent =
        inputWholeNumber(QStringLiteral("Udvidelse i %"), int(std::lround((wmsExtendFactor - 1.0) * 100.0)),
                         NumberRange::wholeFrom(0, maxExpansionPercent));
    if (!percent)
        return;
    // An answer of 25 gives 1.25, and 0 gives 1.0, the view without a margin.
    wmsExtendFactor = 1.0 + *percent * 0.01;
}
