#include "terrain/triangulation.h"

#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/groups.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/undo.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "terrain/triangulationdialog.h"
#include "terrain/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>

#include <cmath>

namespace {

bool definedPlane(const punkttype &p) { return !isUndef(p.xp) && !isUndef(p.yp); }

}  // namespace

TinInput collectTinInput(const QString &boundaryCode, const QString &breakCode, bool jitter)
{
    TinInput input;
    QRandomGenerator random(jitter ? QRandomGenerator::global()->generate() : 0u);
    bool inRun = false;  // the point before was taken into the last barrier
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->selected || !definedPlane(*p)) {
            inRun = false;
            continue;
        }
        const double j = jitter ? (random.generateDouble() - 0.5) * 0.0001 : 0.0;
        input.points.push_back({p->xp + j, p->yp + j, p->zp});
        const QString code = baseKode(p->pkode);
        if (code != boundaryCode && code != breakCode) {
            inRun = false;
            continue;
        }
        if (!inRun)
            input.barriers.emplace_back();
        input.barriers.back().vertices.push_back({p->xp, p->yp, p->zp});
        input.barriers.back().gkods.push_back(p->gkod);
        inRun = !endsObject(p->gkod);
    }
    return input;
}

double defaultMaxSide()
{
    const punkttype *first = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->selected || !definedPlane(*p))
            continue;
        if (first == nullptr) {
            first = p;
            continue;
        }
        return std::round(2.0 * std::hypot(p->xp - first->xp, p->yp - first->yp));
    }
    return 0.0;
}

int writeTinTriangles(const TinModel &model, const QString &triangleCode, const QString &centroidCode)
{
    int group = 0;
    maxGroup(group);
    aktGrp = group + 1;
    getOprind(curOprind);
    QString corner, closing, centroid;
    makeKode(corner, triangleCode, QStringLiteral("1"), QStringLiteral("0"));
    makeKode(closing, triangleCode, QStringLiteral("8"), QStringLiteral("0"));
    makeKode(centroid, centroidCode, QStringLiteral("0"), QStringLiteral("0"));
    NewPoint point = activeNewPoint();
    point.oprind = curOprind;
    const auto append = [&point](double x, double y, double z, const QString &kode) {
        point.kode = kode;
        point.x = x;
        point.y = y;
        point.z = z;
        appendNumberedPoint(point);
    };
    for (const auto &t : model.triangles) {
        const TinVertex &a = model.vertices[t[0]];
        const TinVertex &b = model.vertices[t[1]];
        const TinVertex &c = model.vertices[t[2]];
        append(a.x, a.y, a.z, corner);
        append(b.x, b.y, b.z, corner);
        append(c.x, c.y, c.z, corner);
        append(a.x, a.y, a.z, closing);
        if (!centroidCode.isEmpty())
            append((a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0, (a.z + b.z + c.z) / 3.0, centroid);
    }
    return static_cast<int>(model.triangles.size());
}

int triangulateSelection(QWidget *parent)
{
    TqelTrekantF dialog(parent);
    const QStringList codes = usedKoderList(false, false);
    for (QComboBox *box : {dialog.ComboBox1, dialog.ComboBox2}) {
        box->addItems(codes);
        box->setEditText(aktKode);
    }
    dialog.Edit4->setText(fmtReal9(defaultMaxSide()));
    if (platform::runModal(dialog) != QDialog::Accepted)
        return 0;

    UndoStepScope step(QStringLiteral("Dan trekanter"));
    TinSettings settings;
    int pos = 0;
    int err = 0;
    getReal(dialog.Edit4->text(), settings.maxSide, pos, err);
    if (err != 0 || isUndef(settings.maxSide) || settings.maxSide <= 0.0) {
        err_win(QStringLiteral("Max. sidelængde er for lille..."), true);
        return 0;
    }
    settings.useBarriers = dialog.CheckBox2->isChecked();
    settings.useBoundary = dialog.CheckBox3->isChecked();
    const QString boundaryCode = trimBlanks(dialog.ComboBox1->currentText());
    const QString breakCode = trimBlanks(dialog.ComboBox2->currentText());

    WaitCursor wait;
    const TinInput input = collectTinInput(boundaryCode, breakCode, dialog.CheckBox1->isChecked());
    const TinModel model = buildTin(input.points, input.barriers, settings);
    if (model.vertices.size() < 3) {
        msgBox(QStringLiteral("Ikke nok punkter til triangulering"));
        return 0;
    }
    if (model.duplicates > 0)
        err_win(QStringLiteral("%1 punkter lå under %2 fra et tidligere valgt punkt og er slået sammen med det.")
                    .arg(model.duplicates)
                    .arg(tinDuplicateDistance));
    if (model.triangles.empty()) {
        if (model.triangulated > 0 && !settings.useBoundary)
            err_win(QStringLiteral("Max. sidelængde er for lille..."), true);
        msgBox(QStringLiteral("0 trekanter"));
        return 0;
    }
    keepUndoStep();
    return writeTinTriangles(model, trimBlanks(dialog.Edit2->text()),
                             dialog.CheckBox4->isChecked() ? trimBlanks(dialog.Edit1->text()) : QString());
}
