// "3&D" of the object menu: every pick extrudes the picked object into a
// 3D body (commands/objects/object3dextrusion.h) appended as one new group.

#include "commands/objects/object3d.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/objectpick.h"
#include "commands/objects/object3dextrusion.h"
#include "commands/objects/objectcommands.h"
#include "core/dialogbuttons.h"
#include "core/numberfield.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/groups.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "windows/acceptpointwindow.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {


// The shown vertices of the object the pick found, in list order.
std::vector<ExtrusionVertex> shownObjectVertices(punkttype *link)
{
    // Stays empty when no vertex is both visible and within its scale; the caller hands the list
    // on as it is and relies on the extruder's result being empty when there is nothing to build.
    std::vector<ExtrusionVertex> vertices;
    for (const punkttype *p : objectPoints(objectStart(link))) {
        if (p->vis && p->scaleOK)
            vertices.push_back({p->pktnr.trimmed(), p->oprind, p->xp, p->yp, p->zp, p->gkod});
    }
    return vertices;
}

// The body's points after the last point, in the active code, as one new
// group.
void appendExtrudedPoints(const std::vector<ExtrudedPoint> &points)
{
    // The group goes in through the global aktGrp, since neither the NewPoint fields filled below
    // nor insertPkt is given one. It must therefore be set before the loop: with 7 as the highest
    // group the body gets 8, and with 0 it gets 1.
    int highest = 0;
    maxGroup(highest);
    aktGrp = highest + 1;
    QString oprind;
    getOprind(oprind);
    for (const ExtrudedPoint &p : points) {
        NewPoint point = activeNewPoint();
        point.pktnr = p.pktnr;
        // Points of one body share aktKode and differ only in the digit the extrusion gave them.
        makeKode(point.kode, aktKode, QString::number(p.digit), QStringLiteral("0"));
        point.oprind = oprind;
        point.x = p.x;
        point.y = p.y;
        point.z = p.z;
        // Read again on each pass, so that every point lands behind the one inserted before it and
        // the list keeps the order of the extrusion.
        punkttype *after = pktLast;
        insertPkt(after, point);
    }
    // Back to 0, which stands for no group, so that points made later don't join this body. An
    // earlier value of aktGrp is not restored.
    aktGrp = 0;
}

void extrudePickedObject(CommandContext &context, const ExtrusionSettings &settings, const MapEvent &click)
{
    punkttype *link = nullptr;
    // A pick counts only if it both succeeds and delivers a point, so link can be used freely
    // after the check below.
    const bool found = pickObject(click, link, true, true, true) && link;
    clearWorkLine();
    context.movePointer(click.pixel());
    if (!found) {
        // When acceptAborted is set the click ends without a message, as the user broke off the
        // pick rather than missed.
        if (!acceptAborted)
            err_win(QStringLiteral("Objekt ikke fundet !"));
        return;
    }
    const std::vector<ExtrudedPoint> points = extrudeObject(shownObjectVertices(link), settings);
    if (points.empty())
        return;
    // Reached only when there are points to add, and before the first of them enters the list; a
    // missed pick or an empty body returns earlier.
    keepUndoStep();
    appendExtrudedPoints(points);
    context.redrawMap();
}

// The choices of "3D objekt"; false when cancelled.
bool askExtrusion(WindowChrome &chrome, ExtrusionSettings &settings)
{
    // Built anew each time, so it opens with its defaults and not with the previous choices. On
    // cancel the settings keep their old values.
    Textrude3DF dialog(chrome.dialogParent());
    if (platform::runModal(dialog) != QDialog::Accepted)
        return false;
    // The cast ties the order of the enumerators in ExtrusionMethod to the order of the captions
    // in the dialog; change both together.
    settings.method = static_cast<ExtrusionMethod>(dialog.methodIndex());
    settings.h = dialog.RzNumericEdit1->value();
    settings.makeTop = dialog.CheckBox1->isChecked();
    return true;
}

}  // namespace

Textrude3DF::Textrude3DF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("3D objekt"));
    auto *methods = new QGroupBox(QStringLiteral("Metode"), this);
    auto *methodLayout = new QVBoxLayout(methods);
    const char *const captions[] = {"Absolut", "Relativ", "Absolut (fra opr)", "Relativ (fra opr)", "Ortogonal"};
    for (int i = 0; i < 5; ++i) {
        // The common parent makes Qt treat the buttons as one exclusive set, so checking one
        // clears the others.
        methodButtons[i] = new QRadioButton(QString::fromUtf8(captions[i]), methods);
        methodLayout->addWidget(methodButtons[i]);
    }
    methodButtons[0]->setChecked(true);

    RzNumericEdit1 = new QDoubleSpinBox(this);
    // Set ahead of the range, because the spin box rounds its limits to the decimals in force.
    RzNumericEdit1->setDecimals(3);
    // A height or a distance either way: what the document can hold.
    RzNumericEdit1->setRange(coordinateRange.minimum, coordinateRange.maximum);
    RzNumericEdit1->setValue(10.0);
    auto *distanceRow = new QHBoxLayout;
    distanceRow->addWidget(new QLabel(QStringLiteral("Afstand / Z"), this));
    distanceRow->addWidget(RzNumericEdit1);

    CheckBox1 = new QCheckBox(QStringLiteral("Generér top på flade-objekter"), this);

    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    OKButton = okCancel.ok;
    CancelButton = okCancel.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(methods);
    layout->addLayout(distanceRow);
    layout->addWidget(CheckBox1);
    layout->addLayout(okCancel.row);
}

int Textrude3DF::methodIndex() const
{
    for (int i = 0; i < 5; ++i) {
        if (methodButtons[i]->isChecked())
            return i;
    }
    // Fallback to the first method, the one the constructor checks.
    return 0;
}

void registerObject3D(CommandContext &context)
{
    // Shared by the two lambdas below, which keep it alive after this function returns: the menu
    // item writes the choices and each click reads them.
    auto settings = std::make_shared<ExtrusionSettings>();
    CommandRow row;
    row.state = extrudeObjectState;
    row.subState = noSubState;
    row.name = QStringLiteral("3D objekt");
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context, settings](const MapEvent &click) { extrudePickedObject(context, *settings, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("N3D1"), [&context, settings] {
        // A cancelled dialog leaves whatever command ran before.
        if (context.checkDrawing() || !askExtrusion(context, *settings))
            return;
        // Started only after the dialog has filled the settings, so the first click already finds
        // the new choices.
        context.startCommand(extrudeObjectState, noSubState);
    });
}
