// The code box of the tool bar ("Vælg aktuel kode") with the three previews
// of the active code's point, line and area symbology.

#include "mainwindow/tyxmainform.h"

#include "core/codetable.h"
#include "core/colors.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/coderows.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>

#include <set>

namespace {

// The object codes of the live points and texts, sorted.
QStringList codesInData()
{
    // The set sorts and drops duplicates, so a code carried by many objects comes out once.
    std::set<QString> codes;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet == 0)
            codes.insert(trimBlanks(baseKode(p->pkode)));
    }
    for (const txt_type *t = txtFirst; t; t = t->next) {
        if (t->slettet == 0)
            codes.insert(trimBlanks(baseKode(t->pkode)));
    }
    // Objects without a code put an empty string in the set; left there, it would become a blank
    // entry in the box.
    codes.erase(QString());
    return QStringList(codes.begin(), codes.end());
}

// A code-table row for the active code, a copy of the default row.
void addKodeRow(const QString &code)
{
    // A full table takes no further row; the box still lists the code, but without a row there is
    // nothing to preview.
    if (numKode >= maxKodeRows)
        return;
    table_type row = kodeTab[0];
    row.kode = code;
    row.vis = true;
    addCodeRow(std::move(row));
}

Qt::BrushStyle previewBrush(int fillStyle)
{
    switch (fillStyle) {
    case 2: return Qt::DiagCrossPattern;
    case 3: return Qt::CrossPattern;
    case 4: return Qt::BDiagPattern;
    case 9: return Qt::NoBrush;
    default: return Qt::SolidPattern;
    }
}

QColor drawColor(int number) { return QColor::fromRgba(getColor(number)); }

}  // namespace

void TTyxMainForm::updateCodeCombo()
{
    // The box and kodeComboList are filled in step: entry i of one is entry i of the other, and
    // the final setCurrentIndex relies on it. Add to both or to neither.
    ComboBox2->clear();
    kodeComboList.clear();
    const QStringList used = codesInData();
    if (numKode == 0 && used.isEmpty())
        return;
    // Row 0 is the default row and is not offered, so the rows run from 1 up to and including
    // numKode.
    for (int i = 1; i <= numKode; ++i) {
        const QString code = trimBlanks(kodeTab[size_t(i)].kode);
        ComboBox2->addItem(code + QStringLiteral(" | ") + kodeTab[size_t(i)].beskriv);
        kodeComboList << code;
    }
    // Codes in the data that the table lacks follow its rows, without a description: rows A and B
    // with data codes B and C list A, B, C.
    for (const QString &code : used) {
        if (!kodeComboList.contains(code)) {
            ComboBox2->addItem(code);
            kodeComboList << code;
        }
    }
    const QString active = trimBlanks(aktKode);
    if (!active.isEmpty() && !kodeComboList.contains(active)) {
        ComboBox2->addItem(active);
        kodeComboList << active;
        addKodeRow(active);
    }
    // A blank active code that is not listed gives index -1, which leaves the box with no
    // selection.
    ComboBox2->setCurrentIndex(int(kodeComboList.indexOf(active)));
    ComboBoxEx1Change();
}

void TTyxMainForm::ComboBoxEx1Change()
{
    if (numKode == 0)
        return;
    int row = 0;
    bool found = false;
    findKode(aktKode, row, found);
    if (!found)
        return;
    ComboBox2->setToolTip(QStringLiteral("Objekt-kode\n\r") + trimBlanks(aktKode) + QStringLiteral(" - ") +
                          kodeTab[size_t(row)].beskriv);
    updateSymbImg(row);
}

void TTyxMainForm::updateSymbImg(int row)
{
    const table_type &k = kodeTab[size_t(row)];
    for (int i = 0; i < 3; ++i) {
        QLabel *preview = symbImages[size_t(i)];
        // A label not yet laid out can have an empty content area; the 18 by 18 minimum keeps the
        // pixmap valid for the painter.
        QPixmap pixmap(preview->contentsRect().size().expandedTo(QSize(18, 18)));
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        const qreal w = pixmap.width(), h = pixmap.height();
        if (i == 0) {
            painter.setPen(drawColor(k.symbColor));
            painter.setBrush(drawColor(k.symbColor));
            painter.drawRect(QRectF(w / 3, h / 3, w / 3, h / 3));
        } else if (i == 1) {
            painter.setPen(QPen(drawColor(k.lineColor1), 2));
            const qreal sw = w / 6, sh = h / 6;
            // In a 60 by 60 pixmap the zigzag runs through (10,50), (30,10), (40,40) and (50,10).
            const QPointF line[4] = {{sw, h - sh}, {3 * sw, h - 5 * sh}, {4 * sw, h - 2 * sh}, {w - sw, sh}};
            painter.drawPolyline(line, 4);
        } else {
            painter.setPen(QPen(drawColor(k.shapeLineColor), qMax(1, k.shapeLineWidth)));
            painter.setBrush(QBrush(drawColor(k.shapeFillColor), previewBrush(k.shapeFillStyle)));
            painter.drawRect(QRectF(w / 4, h / 4, w / 2, h / 2));
        }
        painter.end();
        preview->setPixmap(pixmap);
    }
}
