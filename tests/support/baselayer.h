#pragma once
// The base layer (core, params, engine) at its start state for each test
// case: the platform layer first, then every reset function of the three
// folders. Tests of the base layer and above use it; the windows and
// commands add their own in guilayer.h.
//
// The order: the hooks that higher layers install go first, so that nothing
// reset later calls up into them; then the small windows and the trace log;
// then the data of core, the parameters (the project folders before the
// parameter files, whose defaults name them) and the document lists of the
// engine.
//
// BaseLayerTest, the fixture base of these tests, resets when each case's
// fixture is built and again when it is destroyed, so that a fixture cannot
// forget it and its own members are built on a clean state.

#include "core/codetable.h"
#include "core/colors.h"
#include "core/conversiontables.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/fonttable.h"
#include "core/formatting.h"
#include "core/mainwindowhooks.h"
#include "core/picturecache.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/projectdirs.h"
#include "core/snapchoices.h"
#include "core/svgicons.h"
#include "core/symbolfiles.h"
#include "core/tracelog.h"
#include "core/vectorfont.h"
#include "engine/blocknumbers.h"
#include "engine/commonpointfits.h"
#include "engine/extents.h"
#include "engine/filterfile.h"
#include "engine/finding.h"
#include "engine/groups.h"
#include "engine/meridexbinding.h"
#include "engine/mesharrays.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/objectstroking.h"
#include "engine/opendata.h"
#include "engine/papersizes.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "engine/screentransform.h"
#include "engine/snapping.h"
#include "engine/spatialindex.h"
#include "engine/symbology.h"
#include "engine/terrainheight.h"
#include "engine/undo.h"
#include "engine/usedcodes.h"
#include "engine/viewwindows.h"
#include "params/colortable.h"
#include "params/programwait.h"
#include "params/qelinitpar.h"
#include "params/reloadparams.h"
#include "params/servicelists.h"
#include "params/shortcuts.h"
#include "params/splashform.h"
#include "params/startprogram.h"
#include "params/startup.h"
#include "params/tyxpar.h"
#include "params/zupo2par.h"
#include "params/zupo3par.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "support/platformlayer.h"

#include <gtest/gtest.h>

namespace qeltest {

// The tables of every parameter file in memory as before any was read; the
// project and program folders stay.
inline void resetParameterFiles()
{
    resetZupoPar();
    resetZupoAdm();
    resetZupo2Par();
    resetZupo3Par();
    resetTyxPar();
    resetQelInitPar();
    resetServiceLists();
    resetReloadParams();
}

inline void resetBaseLayer()
{
    resetPlatformLayer();

    resetMainWindowHooks();
    resetOpenData();
    resetUndoState();
    resetExtentGlobals();

    closeSplashScreen();
    resetErrorWindow();
    resetTraceLog();
    resetProgramWaits();
    resetStartProgram();

    resetPlaneCoords();
    resetPointCodes();
    resetCodeTable();
    resetColors();
    resetFixedDecimals();
    resetConversionTables();
    resetFileDialogs();
    resetFontTable();
    resetGroups();
    resetPictureCache();
    resetPointFileRead();
    resetDocumentIdentity();
    resetPointFileWrite();
    resetSnapChoices();
    resetSvgIcons();
    resetSymbolFiles();
    resetVectorFont();

    resetProjectDirs();
    resetStartup();
    resetParameterFiles();
    resetShortcuts();

    resetObjectLists();
    clearMesh();
    resetBlockNumbers();
    resetViewWindows();
    resetScreenTransform();
    resetSymbology();
    resetPaperSizes();
    resetFitArrays();
    resetMeridexBinding();
    resetSnapping();
    resetDocumentSpatialIndex();
    resetFinding();
    resetFilterFile();
    resetKodeList();
    resetObjectCreation();
    resetTerrainHeight();
    resetObjectStroking();
}

class BaseLayerTest : public ::testing::Test {
protected:
    BaseLayerTest() { resetBaseLayer(); }
    ~BaseLayerTest() override { resetBaseLayer(); }
};

}  // namespace qeltest
