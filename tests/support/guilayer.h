#pragma once
// The windows and commands at their start state for each test case: the
// base layer first (baselayer.h), then every reset function of the drawing
// and the main window's shared state. Only the test programs of this layer
// include it, so the base layer's programs never need its libraries.
//
// GuiLayerTest, the fixture base of these tests, resets when each case's
// fixture is built and again when it is destroyed, so that a fixture cannot
// forget it and its own members are built on a clean state.

#include "calc/commonpointtransform.h"
#include "calc/constructedpoints.h"
#include "calc/resultprotocol.h"
#include "calc/selection.h"
#include "calc/solidsizes.h"
#include "commands/drawing/drawstate.h"
#include "commands/hittests.h"
#include "gisio/gisimporttask.h"
#include "mainwindow/hoverlabels.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mousefeedback.h"
#include "mainwindow/mousestate.h"
#include "pictures/picturelistfile.h"
#include "pictures/pictureopen.h"
#include "pictures/picturetable.h"
#include "pictures/sketch.h"
#include "render/coordgrid.h"
#include "render/drawcontext.h"
#include "render/drawprimitives.h"
#include "render/fullredraw.h"
#include "render/labels.h"
#include "render/picturedraw.h"
#include "render/pointsymbols.h"
#include "render/previews.h"
#include "render/printarea.h"
#include "render/printstate.h"
#include "render/symbolimages.h"
#include "support/baselayer.h"
#include "terrain/colourscale.h"
#include "webservices/wmsstate.h"
#include "windows/acceptpointwindow.h"
#include "windows/functionwindow.h"
#include "windows/getcoordform.h"
#include "windows/selectmethodwindow.h"
#include "windows/waitform.h"

#include <gtest/gtest.h>

namespace qeltest {

inline void resetGuiLayer()
{
    resetBaseLayer();

    resetFunctionWindow();
    resetWaitWindow();
    resetAcceptPointWindow();
    resetConstructedPoints();
    resetMainState();
    resetMouseState();
    resetResultProtocol();
    resetCommonPointTransform();
    resetMouseFeedback();
    resetHitTests();
    resetHoverLabels();
    resetCoordInput();
    resetSelection();
    resetSolidSizes();
    resetSelectMethod();
    resetGisImport();

    resetFullRedraw();
    resetPreviews();
    resetDrawContext();
    resetDrawPrimitives();
    resetLabels();
    resetPointSymbolCache();
    resetSymbolImages();
    resetPrintArea();
    resetPrintState();
    resetCoordGrid();
    resetPictures();
    resetPictureOpen();
    resetPictureListFile();
    resetWmsState();
    resetPictureDraw();
    resetSketch();
    resetColourScales();
}

class GuiLayerTest : public ::testing::Test {
protected:
    GuiLayerTest() { resetGuiLayer(); }
    ~GuiLayerTest() override { resetGuiLayer(); }
};

}  // namespace qeltest
