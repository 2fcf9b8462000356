// The start-up of the main window, in its fixed order: the defaults of
// every setting, the project's parameter files, the colour, font and code
// tables, the start-up point file with its side files, the symbol file and
// the vector font, the coordinate-transformation library Meridex, the
// registry settings, the symbol collections, the map and the idle command
// state 100.

#include "mainwindow/tyxmainform.h"

#include "core/codetablefile.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filenames.h"
#include "core/fonttable.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/projectdirs.h"
#include "core/svgicons.h"
#include "core/symbolfiles.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "core/vectorfont.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/meridexbinding.h"
#include "engine/objectlists.h"
#include "engine/opendata.h"
#include "engine/papersizes.h"
#include "engine/pointfileread.h"
#include "engine/symbolorigins.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "mainwindow/documentmessages.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mainwindowlayout.h"
#include "mainwindow/mapcursors.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/settingsdefaults.h"
#include "params/colortable.h"
#include "params/recentfiles.h"
#include "params/reloadparams.h"
#include "params/servicelists.h"
#include "params/splashform.h"
#include "params/startup.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "platform/fontmap.h"
#include "platform/paths.h"
#include "platform/windowplace.h"
#include "platform/windowstate.h"
#include "render/labels.h"
#include "render/symbolimages.h"
#include "webservices/wmsstate.h"
#include "windows/functionwindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Points beyond which the first map is drawn once the window shows.
constexpr int firstMapBeforeShowLimit = 100000;

bool fileExists(const QString &name) { return !name.isEmpty() && QFileInfo(name).isFile(); }

void traceListFile(const QString &file)
{
    if (QFileInfo::exists(file))
        traceLog(QStringLiteral("OGCFilename ") + file);
}

}  // namespace

void TTyxMainForm::FormCreate()
{
    errSuppress = false;
    const double ppi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    traceLog(QStringLiteral("170"));
    traceLog(QStringLiteral("FormCreate"));
    traceLog(QStringLiteral("Screen.PixelsPerInch = ") + QString::number(qRound(ppi)));
    AppClosing = false;
    antiAliasLines = true;
    if (isHighDpi(ppi))
        applyHighDpiLayout();

    setState(startupState, noSubState);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    hoverAllowed = false;
    Timer1->stop();
    Timer2->stop();
    cursorLocked = false;
    miniViewsOn = false;
    functionWindowOn = false;

    installHooks();

    wmsHigh = wfsHigh = wcsHigh = -1;
    wmsListLoaded = wfsListLoaded = wcsListLoaded = false;
    kodeComboList.clear();
    pointColorMode = 0;
    codePriority = false;
    loadBusy = false;
    modalBusy = false;
    coordReadout = 0;

    if (SplashScreen) {
        const QRect splash = SplashScreen->geometry();
        mainLeft = splash.left();
        mainWidth = splash.width();
        mainTop = splash.top();
        mainHeight = splash.height();
    }

    opgave.clear();
    paramsRead = false;
    saveViewExtents = true;
    aktGrp = 0;
    photosLoaded = false;

    traceLog(QStringLiteral("qelplot start"));
    qelplot();
    traceLog(QStringLiteral("qelplot slut"));
    updateCaption();

    makeLabelFont();

    ProgressBar1 = new QProgressBar(StatusBar1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; } QProgressBar::chunk { background: #C0DCC0; }"));
    ProgressBar1->setGeometry(0, 0, 1, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();

    // The place the window had when it was last closed; the map below is
    // drawn at its size.
    const bool restored = platform::restoreWindowState(*this, mainWindowStateKey,
                                                       platform::WindowKeeps::PositionSizeAndMaximised,
                                                       minRestoredWindowSize);
    fitToScreen(restored);
    // The map image takes its place in the fitted window now, so that the
    // first map is drawn at the size it is shown in.
    layout()->activate();
    formResized = false;

    wr_err(QelPrjDir);
    curView().rot = 0.0;

    resetWinBitmaps();

    loadMeridex();

    undoOn = true;
    traceLog(QStringLiteral("restoreTyxKeys"));
    RestoreTyxKeys();
    menus.setChecked(QStringLiteral("Undotilfra1"), undoOn);
    if (QAction *undo = menus.item(QStringLiteral("Undo1")))
        undo->setEnabled(undoOn);

    traceLog(QStringLiteral("updateChecks"));
    updateChecks();

    loadSymbolCollections();

    polygonEdge = true;
    rebuildBlocksIfLarge();
    // A large document is drawn once the window shows, so that the window
    // answers while its first map is drawn; until then the map shows the
    // background. The drawing begins at the first turn of the event loop
    // once the window shows, not at the periodic timer's first tick (which
    // draws it where the window was not shown yet).
    if (numPkt > firstMapBeforeShowLimit) {
        showBackgroundMap();
        mapUnfinished = true;
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                Timer2Timer();
        });
    } else {
        redrawMap();
    }

    runningCommand.cmdState = idleState;
    runningCommand.act_funktion = QStringLiteral("Info");
    wr_status(runningCommand.act_funktion);

    const std::pair<const char *, bool> checks[] = {
        {"Acceptrauto1", runningCommand.autoAcceptOn},
        {"Punktnrauto1", runningCommand.autoLabelOn},
        {"Snapauto1", runningCommand.autoSnapOn},
        {"MiniVinduer1", miniViewsOn},      {"Linjekantudjvning1", antiAliasLines},
        {"Vis2", showSelected},             {"Polygonkant1", polygonEdge},
    };
    for (const auto &[name, on] : checks)
        menus.setChecked(QLatin1String(name), on);
    dimUnselected = false;
    menus.setChecked(QStringLiteral("Fremhvvalgte1"), false);
    oprindMode = 0;
    menus.setChecked(QStringLiteral("Opgave1"), true);
    Timer2->start();
    Image1->setCursor(mapCursor(3));
    QApplication::restoreOverrideCursor();
    useBlocks = true;
    menus.setChecked(QStringLiteral("Benytblokke1"), true);

    checkGridSnap();

    solidDims = {10.0, 10.0, 10.0};
    strokeDist = 5.0;
    strokeCount = 1;
    strokeOptions = {};
    stroke3D = false;
    Shape1->hide();
    crossHairOn = false;
    wmsExtendFactor = 1.0;
    runningCommand.grpLock = false;
    menus.setChecked(QStringLiteral("Gruppels1"), false);
    resetUndo();

    ComboBox2->view()->setMinimumWidth(250);
    connectCommands();
    ComboBox2->setFocus();
}

void TTyxMainForm::qelplot()
{
    qelplotDefaults();
    traceLog(QStringLiteral("readparameters"));
    ReadParameters();

    axisOrder = getAxisOrder(systemName);
    fontTabFile = defaultFontTabFile();
    read_font_table();
    readPaperSizeTable(parameterFile(paperTabFile));

    traceLog(QStringLiteral("read_code_table"));
    if (!trimBlanks(kodeTabFile).isEmpty())
        read_code_table(kodeTabFile);
    updateCodeCombo();

    loadStartupFile();
    // A start-up file that was loaded has set its views as "Å&bn..." does;
    // without one, the empty, unnamed document shows the default extents.
    if (numPkt == 0 && numTxt == 0 && isUnnamedDocument(dataFileName)) {
        defaultExtents();
        extentsToAllViews();
    }
    copyViewExtent(curView(), views[prevViewIdx]);
    copyViewExtent(curView(), views[nextViewIdx]);

    traceLog(QStringLiteral("symboler"));
    if (readSymbolFile(parameterFile(symbolFile)))
        symbOrigins();
    loadVectorFont(tyxFontOn);
}

void TTyxMainForm::ReadParameters()
{
    traceLog(QStringLiteral("ReadParameters"));
    read_param_files();
    if (!paramsRead)
        return;
    traceListFile(wmsListFile());
    traceListFile(wfsListFile());
    traceListFile(wcsListFile());
    if (trimBlanks(fileDirs[0]).isEmpty()) {
        fileDirs[0] = platform::withSlash(QelPrjDir);
        zupoPar[51].value = fileDirs[0];
        write_zupo_par_file();
    }
}

void TTyxMainForm::loadStartupFile()
{
    const QString file = platform::findFileNoCase(loadFileName);
    if (loadFileName.isEmpty() || !QFileInfo(file).isFile())
        return;
    RecentFileList2->AddFile(loadFileName);
    resetExtents();
    useBloknr = false;
    traceLog(QStringLiteral("get_data"));
    showDocumentLoad(*this, openDocumentFile(file, noSaveQuestion));
    updateCaption();
}

void TTyxMainForm::loadSymbolCollections()
{
    traceLog(QStringLiteral("pre ImageListSym"));
    resetSymbolImages();
    const QString pngList = parameterFile(pictSymbListFile);
    if (fileExists(pngList) && !loadSymbolImages(pngList))
        TinfoFrm::info_win(QStringLiteral("Fejl ved indlæsning af png-symboler !"), false);
    traceLog(QStringLiteral("post ImageListSym"));

    traceLog(QStringLiteral("pre svgSymbListFile"));
    const QString svgList = parameterFile(svgSymbListFile);
    if (fileExists(svgList) && !loadSvgIcons(svgList))
        TinfoFrm::info_win(QStringLiteral("Fejl ved indlæsning af svg-symboler !"), false);
    traceLog(QStringLiteral("post svgSymbListFile"));
}

void TTyxMainForm::updateCaption() { setWindowTitle(mainCaptionPrefix + dataFileName); }

void TTyxMainForm::applyHighDpiLayout()
{
    ToolBar1->setIconSize(QSize(56, 56));
    for (QLabel *preview : symbImages)
        preview->setFixedSize(50, 50);
    ComboBox2->setMinimumWidth(240);
    QFont font = ComboBox2->font();
    font.setPointSize(11);
    ComboBox2->setFont(font);
    StatusBar1->setFixedHeight(50);
    setStatusPanelWidths({600, 600, 800});
}

void TTyxMainForm::fitToScreen(bool restored)
{
    const QScreen *where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return;
    setGeometry(fitWindowToScreen(geometry(), where->availableGeometry(), where->availableVirtualGeometry()));
    // The first start opens in the middle of the screen, with the title bar
    // on it (a place given to the window is that of its frame); a kept
    // place came back whole on its screen as it was restored.
    if (!restored)
        platform::placeCentredOn(*this, nullptr);
}

void TTyxMainForm::checkGridSnap()
{
    const bool on = gridSnapAfterStartCheck(gridSnap, gridDist, curView());
    if (!on)
        gridSnap = QStringLiteral("N");
    menus.setChecked(QStringLiteral("Snaptilnet1"), on);
    setSwitchButton(toolButtons.value(QStringLiteral("SnapNetButton")), on);
}
