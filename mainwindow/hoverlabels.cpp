// The hover timer's scan: the points under the resting cursor named in the
// label beside them, the hover menu and cursor, and the held snap of
// automatic snapping while drawing.

#include "mainwindow/hoverlabels.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "commands/objects/infocommands.h"
#include "core/colors.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/records.h"
#include "engine/coordtexts.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapcursors.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mousestate.h"
#include "mainwindow/tyxmainform.h"
#include "params/tyxpar.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <algorithm>

std::array<punkttype *, hoverLabelMax + 1> hoverPkts{};
punkttype *hoverPkt = nullptr;

namespace {

constexpr int pointCursor = 20;  // "PNTRED"
constexpr int snapCursor = 21;   // "SNAPRED"

bool inState(std::initializer_list<int> states)
{
    return std::find(states.begin(), states.end(), runningCommand.cmdState) != states.end();
}

// The label's font colour becomes yellow when it was blue, else blue, when
// it equals the background colour, so that it stays readable.
void keepLabelReadable(QLabel &label)
{
    QPalette palette = label.palette();
    const QColor font = palette.color(QPalette::WindowText);
    if (font.rgb() != QColor::fromRgba(getColorPlain(bgColorNr)).rgb())
        return;
    palette.setColor(QPalette::WindowText, font == QColor(Qt::blue) ? QColor(Qt::yellow) : QColor(Qt::blue));
    label.setPalette(palette);
}

// "[" number "] [" code "] [" first " , " second " , " height "]": north
// before east unless the axis order is "EN".
QString snappedPointText(const punkttype &p)
{
    QString north, east, height;
    fmtKoord(north, p.yp, 1);
    fmtKoord(east, p.xp, 2);
    fmtKoord(height, p.zp, 3);
    const bool eastFirst = axisOrder == QLatin1String("EN");
    return QStringLiteral("[") + p.pktnr.trimmed() + QStringLiteral("] [") + p.pkode.trimmed() + QStringLiteral("] [") +
           (eastFirst ? east : north) + QStringLiteral(" , ") + (eastFirst ? north : east) + QStringLiteral(" , ") +
           height + QStringLiteral("]");
}

}  // namespace

QString hoverLabelText(const std::array<punkttype *, hoverLabelMax + 1> &points, int count)
{
    QStringList lines;
    for (int i = 1; i <= std::min(count, hoverLabelMax); ++i)
        lines << points[std::size_t(i)]->pktnr + QLatin1Char(',') + points[std::size_t(i)]->pkode;
    if (count > hoverLabelMax)
        lines << QStringLiteral("Flere ....");
    return lines.join(QLatin1Char('\n'));
}

void Timer1Timer(TTyxMainForm &form)
{
    if (modalBusy)
        return;
    // The view commands pick on the map itself.
    if ((runningCommand.cmdState == rectangleState && runningCommand.cmdSubState == rectangleSub::zoomWindow) ||
        (runningCommand.cmdState == dragState && runningCommand.cmdSubState == dragSub::pan) ||
        runningCommand.cmdState == zoomOutState) {
        form.Timer1->stop();
        return;
    }
    QLabel &label = *form.Label1;
    label.hide();
    if (runningCommand.cmdState == idleState)
        form.showScaleText();
    if (inState({idleState, redrawPendingState}) && !crossHairOn)
        form.Image1->setCursor(mapCursor(3));
    else
        form.setCursor();
    label.clear();
    keepLabelReadable(label);
    cursorLocked = false;
    if (inState({idleState, redrawPendingState}))
        form.setMapPopup(MapPopup::PopupMenu1);
    else if (inState({selectPointState, selectObjectState}))
        form.setMapPopup(MapPopup::None);

    hoverPkts.fill(nullptr);
    int found = 0;
    punkttype *held = nullptr;
    for (punkttype *p : pointsAtPixel(mouse.mouseX, mouse.mouseY)) {
        int px = 0, py = 0;
        worldToScreen(p->xp, p->yp, px, py);
        ++found;
        if (found <= hoverLabelMax)
            hoverPkts[std::size_t(found)] = p;
        label.move(px + 15, py - 10);
        if (inState({idleState, selectPointState, selectObjectState, redrawPendingState}))
            form.setMapPopup(MapPopup::PopupMenu3);
        if (!crossHairOn) {
            if (snapPkts && runningCommand.cmdState != idleState && snapsWhenMoved(p))
                form.Image1->setCursor(mapCursor(snapCursor));
            else if (inState({idleState, redrawPendingState}))
                form.Image1->setCursor(mapCursor(pointCursor));
        }
        cursorLocked = true;
        if (runningCommand.autoSnapOn &&
            (runningCommand.cmdState == drawState || runningCommand.cmdState == measureState) && snapsWhenMoved(p)) {
            held = p;
            form.wr_coord(snappedPointText(*p));
            form.ImageGotoXY(px + 1, py + 1);
            break;
        }
    }
    label.setText(hoverLabelText(hoverPkts, found));
    label.adjustSize();
    if (found > 0 && runningCommand.autoLabelOn)
        label.show();
    hoverPkt = held;
    // With a point held under the cursor the scan runs again on the next
    // tick, so that the cursor stays on it while the mouse rests.
    if (!held)
        form.Timer1->stop();
}

void installHoverLabels(TTyxMainForm &form)
{
    // The named points are records of the list: forgotten when records are
    // freed.
    static const int registered = addListCursorReset([] { resetHoverLabels(); });
    (void)registered;
    form.Label1 = new QLabel(form.Image1);
    form.Label1->setObjectName(QStringLiteral("Label1"));
    QPalette palette = form.Label1->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    form.Label1->setPalette(palette);
    form.Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    form.Label1->hide();
    QObject::connect(form.Timer1, &QTimer::timeout, &form, [&form] { Timer1Timer(form); });

    // The hover menu: one item per point of the label, "SM1" to "SM9", each
    // opening the point dialog.
    QObject::connect(form.popups.PopupMenu3, &QMenu::aboutToShow, &form, [&form] {
        QMenu *menu = form.popups.PopupMenu3;
        menu->clear();
        for (int i = 1; i <= hoverLabelMax && hoverPkts[std::size_t(i)]; ++i) {
            punkttype *point = hoverPkts[std::size_t(i)];
            QAction *item = menu->addAction(point->pktnr + QLatin1Char(',') + point->pkode);
            item->setObjectName(QStringLiteral("SM") + QString::number(i));
            // As for a click: the periodic timer must not reload the data
            // under the point while its dialog is open.
            QObject::connect(item, &QAction::triggered, &form, [&form, point] {
                CommandContext &context = form.commandContext();
                context.holdPeriodicTimer(true);
                editPoint(context, point);
                context.holdPeriodicTimer(false);
            });
        }
    });
}

void resetHoverLabels()
{
    hoverPkts.fill(nullptr);
    hoverPkt = nullptr;
}
