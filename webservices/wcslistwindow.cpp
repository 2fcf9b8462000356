#include "webservices/wcslistwindow.h"

#include "params/servicelists.h"
#include "webservices/activityindicator.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QToolButton>

#include <utility>

namespace {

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

TWCSListF::TWCSListF(QWidget *parent)
    : TServiceListF(wcsListKind(),
                    std::make_unique<ServiceArrayStore<WCS_Type>>(wcsServices, wcsHigh, wcsSelected, wcsListLoaded,
                                                                  wcsCurrent),
                    parent)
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

    setHooks({});
    if (wcsListLoaded)
        UpdateListBox();
}

TWCSListF::~TWCSListF() = default;

void TWCSListF::setHooks(WcsListHooks hooks)
{
    m_hooks = std::move(hooks);
    item(QStringLiteral("Egenskaber1"))->setEnabled(bool(m_hooks.showCapabilities));
    item(QStringLiteral("Redigr1"))->setEnabled(bool(m_hooks.editService));
    SpeedButton3->setEnabled(bool(m_hooks.updateMap));
    SpeedButton4->setEnabled(bool(m_hooks.updateArea));
}

bool TWCSListF::editService(int r) { return m_hooks.editService && m_hooks.editService(r); }

void TWCSListF::showProperties()
{
    if (m_hooks.showCapabilities)
        m_hooks.showCapabilities();
}

void TWCSListF::SpeedButton3Click()
{
    if (m_hooks.updateMap)
        m_hooks.updateMap();
}

void TWCSListF::SpeedButton4Click()
{
    // The area command works on wcsSelected, which the row click has set.
    if (selectedRow() < 0 || !m_hooks.updateArea)
        return;
    m_hooks.updateArea();
}
