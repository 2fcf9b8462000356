/*
 * Sets up the coverage service list window and opens a service's capabilities from it. The base
 * class gets a description of the WCS kind and a store built on the program-wide WCS variables,
 * and the constructor then adds menus and buttons to it. The update buttons pass fixed command
 * names to the main frame, which runs the actual work. Properties start from wcsCurrent, not from
 * a row number, so wcsCurrent must already hold the wanted service when they are asked for.
 */
#include "webservices/wcslistwindow.h"

#include "commandfacets/commandfacets.h"
#include "core/tracelog.h"
#include "params/servicelists.h"
#include "webservices/activityindicator.h"
#include "webservices/requestaddress.h"
#include "webservices/txtform.h"
#include "webservices/wcssettingsdialog.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QToolButton>

#include <utility>

namespace {

// The description is built on the first call and lives until the program ends, so the reference
// handed to the base class stays valid for as long as a window exists.
const ServiceListKind &wcsListKind()
{
    static const ServiceListKind kind{
        .objectName = "WCSListF",
        .caption = QStringLiteral("WEB Coverage Server (DHM)"),
        .kind = QStringLiteral("WCS"),
        .listName = QString::fromLatin1(wcsListName),
        .readList = read_wcs_list,
        .writeList = write_wcs_list,
        .projectListFile = wcsListFile,
        .log = &wcsLog,
        .logHint = QStringLiteral("Log request til resultatfil"),
        .updateText = QStringLiteral("WCS"),
        .updateHint = QStringLiteral("Opdater WCS"),
        .areaHint = QStringLiteral("Opdater WCS-kort (område)"),
        .oneActive = true,
    };
    return kind;
}

}  // namespace

TWCSListF::TWCSListF(CommandFrame &frame, QWidget *parent)
    : TServiceListF(wcsListKind(),
                    std::make_unique<ServiceArrayStore<WCS_Type>>(wcsServices, wcsHigh, wcsSelected, wcsListLoaded,
                                                                  wcsCurrent),
                    parent),
      m_frame(frame)
{
    addItems(MainMenu1->addMenu(QStringLiteral("&Liste")),
             {{QStringLiteral("HentListe1"), QStringLiteral("&Hent liste"), [this] { HentListe1Click(); }, {}},
              {QStringLiteral("GemListe1"), QStringLiteral("&Gem liste"), [this] { GemListe1Click(); }, {}}});
    addItems(MainMenu1->addMenu(QStringLiteral("&Funktioner")),
             {{QStringLiteral("Ny1"), QStringLiteral("&Ny"), [this] { Ny1Click(); }, {}},
              {QStringLiteral("Redigr1"), QStringLiteral("Redigér ..."), [this] { Redigr1Click(); }, {}},
              {QStringLiteral("Kopir1"), QStringLiteral("&Kopiér"), [this] { Kopir1Click(); }, {}},
              {},
              {QStringLiteral("Slet1"), QStringLiteral("&Slet"), [this] { Slet1Click(); }, {}},
              {QStringLiteral("Egenskaber1"), QStringLiteral("&Egenskaber"), [this] { Egenskaber1Click(); }, {}}});
    arrange(ToolPlace::AboveTheList, {SpeedButton3, SpeedButton4, ActivityIndicator1}, {CheckBox1});
    resize(420, 260);

    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });

    // A list read before this window was created is displayed at once; otherwise nothing is filled
    // in here.
    if (wcsListLoaded)
        UpdateListBox();
}

TWCSListF::~TWCSListF() = default;

// The dialog receives the capabilities display as a callback, so it can open the info window
// without knowing this list window.
bool TWCSListF::editService(int r) { return editWcsService(r, this, [] { showWcsCapabilities(); }); }

void TWCSListF::showProperties() { showWcsCapabilities(); }

void TWCSListF::SpeedButton3Click() { m_frame.runMenuItem(QLatin1String(wcsUpdateMapCommand)); }

void TWCSListF::SpeedButton4Click()
{
    // The area command works on wcsSelected, which the row click has set.
    if (selectedRow() < 0)
        return;
    m_frame.runMenuItem(QLatin1String(wcsAreaCommand));
}

void showWcsCapabilities()
{
    if (!wcsListLoaded)
        return;
    const QString address = wcsCapabilitiesUrl(wcsCurrent);
    // The trace gets the masked form of the address, while the request below is made from the
    // unmasked one.
    traceLog(QStringLiteral("WCSIndhold1Click url: ") +
             shownAddress(address, wcsCurrent.loginString, wcsCurrent.passwordString));
    HttpRequest request = wcsHttpRequest(wcsCurrent, address);
    // The answer expected here is a capabilities document, so the picture format taken from the
    // service record must not be stated for it.
    request.imageType.clear();
    TxtForm().showAddress(QStringLiteral("WCS Info"), request);
}
