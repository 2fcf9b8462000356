#pragma once
// A small document for the redraw tests: a code table with one row per kind
// of object (area, line, mass point, lone point, translucent area, text),
// points and texts added in list order, and a 200 x 200 screen picture of
// the view 0..100 x 0..100 (2 pixels per map unit, white background). The
// redraw gets the fixture's settings and, as in the main window, hooks that
// keep the window's flags around it.

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/symbology.h"
#include "mainwindow/rendersettings.h"
#include "render/fullredraw.h"
#include "render/outlinebuffers.h"
#include "render/previews.h"
#include "rendertestsupport.h"

namespace redrawtest {

using namespace rendertest;

enum Row : int { rowArea = 1, rowLine, rowMass, rowPoint, rowTransluc, rowText, numRows = rowText };

inline bool isRedish(QRgb c) { return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90; }
inline bool isGreenish(QRgb c) { return qGreen(c) > 90 && qRed(c) < 60 && qBlue(c) < 60; }

class RedrawFixture : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        bgColorNr = whiteColorNr;
        settings.antialias = false;
        setRedrawHooks(windowFlagHooks());
        // The coordinate grid has tests of its own.
        gridShow = false;
        const char *codes[] = {"", "ARE", "LIN", "MAS", "PKT", "TRA", "TXT"};
        for (int i = 1; i <= numRows; ++i) {
            table_type &r = kodeTab[std::size_t(i)];
            r.kode = QString::fromLatin1(codes[i]);
            r.vis = true;
            r.minScale = 0;
            r.maxScale = 1e9;
            r.symbColor = 3;
            r.lineColor1 = 2;
            r.lineWidth1 = 1;
            r.shapeLineColor = 1;
            r.shapeLineWidth = 1;
            r.shapeFillColor = 3;
            r.shapeFillStyle = 1;
            r.textColor = 1;
            r.symbType = 0;
        }
        kodeTab[rowMass].geomType = 5;
        kodeTab[rowMass].symbColor = 1;
        kodeTab[rowTransluc].shapeFillStyle = 5;
        numKode = numRows;
        views[1] = view_type{0.0, 0.0, 100.0, 100.0, 0.0};
        viewIdx = 1;
        image = QImage(mapSide, mapSide, QImage::Format_RGB32);
    }
    // A point of the row's code with the geometry digit, at (x, y).
    punkttype *addPoint(Row row, int gkod, double x, double y)
    {
        punkttype *p = newPktRecord();
        p->pktnr = QString::number(++m_numbered);
        p->pkode = kodeTab[std::size_t(row)].kode + QLatin1Char('.') + QString::number(gkod);
        p->gkod = gkod;
        p->codeTableIdx = row;
        p->xp = x;
        p->yp = y;
        p->zp = 10.0;
        appendPktRecord(p);
        return p;
    }
    txt_type *addText(double x, double y, int just, const QString &text)
    {
        txt_type *t = newTxtRecord();
        t->pkode = QStringLiteral("TXT");
        t->codeTableIdx = rowText;
        t->xp = x;
        t->yp = y;
        t->rot = 180;
        t->size = 800;
        t->just = just;
        t->txt = text;
        appendTxtRecord(t);
        return t;
    }

    const QImage &redraw(int type = 0)
    {
        redrawImage(image, type, settings);
        return image;
    }
    // The main window's flags around a redraw (busy, hover); once a redraw
    // is done the block keys are current, for the settings of the next one
    // too.
    RedrawHooks windowFlagHooks()
    {
        RedrawHooks hooks;
        hooks.begin = redrawStarts;
        hooks.finish = [this](bool) {
            redrawEnds();
            settings.rebuildBlocks = false;
        };
        return hooks;
    }
    // The pixel of a map position in the test view.
    static QPoint px(double x, double y) { return QPoint(int((100 - x) * 2), int((100 - y) * 2)); }
    QRgb at(double x, double y) const { return image.pixel(px(x, y)) | 0xFF000000u; }

    QImage image;
    RedrawSettings settings;

private:
    int m_numbered = 0;
};

}  // namespace redrawtest
