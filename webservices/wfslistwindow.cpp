/*
 * Fits the shared list window to the WFS services. A fixed ServiceListKind supplies texts, file
 * functions and the log switch, and a ServiceArrayStore ties the base class to the global service
 * array, its bounds and wfsCurrent. The menu items call the WFS names of the commands, which
 * forward to the base; editing comes back through editService, properties through showProperties.
 * The window downloads no map data itself: its update buttons run menu items of the main frame,
 * and showWfsBatchRunning reports back when a fetch starts or ends.
 */
#include "webservices/wfslistwindow.h"

#include "commandfacets/commandfacets.h"
#include "params/servicelists.h"
#include "platform/keyboardhandover.h"
#include "webservices/activityindicator.h"
#include "webservices/txtform.h"
#include "webservices/wfssettingsdialog.h"
#include "webservices/wfsstate.h"

#include <QCheckBox>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>

#include <utility>

WFS_Type wfsCurrent;

namespace {

// A QPointer turns null by itself when the window is deleted, also when its parent deletes it, so
// the functions below can test it at any time.
QPointer<TWFSListF> theWfsListWindow;

const ServiceListKind &wfsListKind()
{
    // Static, so the reference handed to the base class stays valid for the rest of the program.
    static const ServiceListKind kind{
        .objectName = "WFSListF",
        .caption = QStringLiteral("Web Feature Service (WFS)"),
        .kind = QStringLiteral("WFS"),
        .listName = QString::fromLatin1(wfsListName),
        .readList = read_wfs_list,
        .writeList = write_wfs_list,
        .projectListFile = wfsListFile,
        .log = &wfsLog,
        .logHint = {},
        .updateText = QStringLiteral("WFS"),
        .updateHint = QStringLiteral("Opdater WFS"),
        .areaHint = QStringLiteral("Opdater WFS-data (område)"),
        .newFromPrevious = true,
        .refillAfterCancelledEdit = true,
    };
    return kind;
}

}  // namespace

TWFSListF::TWFSListF(CommandFrame &frame, WindowChrome &chrome, QWidget *parent)
    : TServiceListF(wfsListKind(),
                    std::make_unique<ServiceArrayStore<WFS_Type>>(wfsServices, wfsHigh, wfsSelected, wfsListLoaded,
                                                                  wfsCurrent),
                    parent),
      m_frame(frame),
      m_chrome(chrome)
{
    CheckBox3 = addSwitch("CheckBox3", QStringLiteral("Slet før opdatering"), {}, wfsDeleteBefore);
    addItems(MainMenu1->addMenu(QStringLiteral("&Liste")),
             {{QStringLiteral("Hentliste1"), QStringLiteral("&Hent liste"), [this] { Hentliste1Click(); }, {}},
              {QStringLiteral("Gemliste1"), QStringLiteral("&Gem liste"), [this] { Gemliste1Click(); }, {}}});
    addItems(MainMenu1->addMenu(QStringLiteral("&Funktioner")),
             {{QStringLiteral("Ny1"), QStringLiteral("&Ny"), [this] { Ny1Click(); }, {}},
              {QStringLiteral("Ret21"), QStringLiteral("&Redigér ..."), [this] { Ret21Click(); }, {}},
              {QStringLiteral("kopir1"), QStringLiteral("&Kopiér"), [this] { kopir1Click(); }, {}},
              {QStringLiteral("Slet1"), QStringLiteral("&Slet"), [this] { Slet1Click(); }, {}},
              {QStringLiteral("Egenskabeber1"), QStringLiteral("&Egenskaber"), [this] { Egenskabeber1Click(); }, {}}});
    // The box made by addSwitch above is passed on here, so it has to exist before this call.
    arrange(ToolPlace::InTheBottomBar, {SpeedButton3, SpeedButton4, ActivityIndicator1}, {CheckBox3, CheckBox1});
    resize(460, 300);

    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });

    enableWfsFunctions(true);
    if (wfsListLoaded)
        UpdateListBox();
}

TWFSListF::~TWFSListF() = default;

// The move buttons go along with the update buttons: the entries of a running fetch carry the
// index their service had at the start.
void TWFSListF::enableWfsFunctions(bool enabled)
{
    SpeedButton3->setEnabled(enabled);
    SpeedButton4->setEnabled(enabled);
    SpeedButton1->setEnabled(enabled);
    SpeedButton2->setEnabled(enabled);
}

bool TWFSListF::editService(int r)
{
    return editWfsService(r, m_chrome.codeBoxCodes(), this);
}

void TWFSListF::showProperties()
{
    // The address is built from wfsCurrent, the service last clicked, and wfsHttpRequest adds its
    // login.
    if (wfsListLoaded)
        TxtForm().showAddress(QStringLiteral("WFS Info"), wfsHttpRequest(wfsCurrent, wfsCapabilitiesUrl(wfsCurrent)));
}

void TWFSListF::SpeedButton3Click()
{
    m_frame.runMenuItem(QStringLiteral("WFSUpdate1"));
}

void TWFSListF::SpeedButton4Click()
{
    m_frame.runMenuItem(QStringLiteral("WFSOpdatromrde1"));
}

TWFSListF &showWfsListWindow(CommandFrame &frame, WindowChrome &chrome, QWidget *parent)
{
    // The arguments count only when the window is made; later calls get the existing one. It keeps
    // references to frame and chrome, so both must outlive it.
    if (!theWfsListWindow)
        theWfsListWindow = new TWFSListF(frame, chrome, parent);
    theWfsListWindow->enableWfsFunctions(true);
    theWfsListWindow->UpdateListBox();
    platform::showWithKeyboard(*theWfsListWindow);
    return *theWfsListWindow;
}

TWFSListF *wfsListWindow() { return theWfsListWindow; }

void showWfsBatchRunning(bool running)
{
    if (!theWfsListWindow)
        return;
    theWfsListWindow->enableWfsFunctions(!running);
    theWfsListWindow->ActivityIndicator1->setAnimate(running);
}

// Deleting null does nothing, and the QPointer is null afterwards, so the next showWfsListWindow
// makes a new window.
void resetWfsListWindow() { delete theWfsListWindow.data(); }
