/*
 * Turns a list of tiles into outlines and name texts on the map. gridfilPlacering2() reads the
 * list and passes each line to addBitmapFootprint(), which parses it completely before it adds the
 * outline and then the name. The outline takes its code from the global aktKode, so that is
 * switched for the run and put back afterwards; the name text is built in the global newTxt.
 */
#include "pictures/gridfootprints.h"

#include "commandfacets/commandstate.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <cmath>

void addGridFootprint(double left, double bottom, double right, double top)
{
    // The corners run bottom left, top left, top right, bottom right, with x negated for the
    // internal frame.
    addQuad(-left, bottom, defaultZ, -left, top, defaultZ, -right, top, defaultZ, -right, bottom, defaultZ, false);
}

void addFootprintName(const QString &fileName, double left, double bottom, double right, double top,
                      const QString &code, int size)
{
    // Starts from an empty record so that no field of an earlier text is carried over.
    newTxt = txt_type{};
    makeKode(newTxt.pkode, code, QStringLiteral("0"), QStringLiteral("0"));
    // The middle of the tile, negated: left 500 and right 600 give -550.
    newTxt.xp = -(left + right) / 2.0;
    newTxt.yp = (bottom + top) / 2.0;
    newTxt.zp = undefReal;
    newTxt.rot = 180.0;
    newTxt.size = size;
    newTxt.just = 7;
    newTxt.txt = QFileInfo(fileName).fileName();
    addTxt();
}

bool addBitmapFootprint(const QString &line, const QString &code)
{
    QString name;
    int pos = 0;
    int err = keepCase;
    getStr(line, name, pos, err);
    if (err != 0)
        return false;
    double box[4] = {}; // bottom, left, top, right
    // The line's order is bottom, left, top, right, unlike the parameters of the two functions
    // called below.
    for (double &value : box) {
        getReal(line, value, pos, err);
        if (err != 0)
            return false;
    }
    const double bottom = box[0], left = box[1], top = box[2], right = box[3];
    keepUndoStep();  // the step of the command that adds it
    addGridFootprint(left, bottom, right, top);
    // A tile 1000 high gets text size 5000.
    addFootprintName(name, left, bottom, right, top, code, int(std::nearbyint(5.0 * (top - bottom))));
    return true;
}

bool gridfilPlacering2(const QString &gname, const QString &objkode)
{
    QStringList lines;
    if (!QFileInfo(gname).isFile() || !platform::readTextLines(gname, lines)) {
        err_win(QStringLiteral("DHM parameterfil findes ikke."));
        return false;
    }
    const QString keptCode = aktKode;
    aktKode = objkode;
    UndoStepScope step(runningCommand.act_funktion);
    // Tiles added before the line that stops the loop stay, and the result is still true.
    for (const QString &line : lines)
        if (!addBitmapFootprint(line, aktKode))
            break;
    aktKode = keptCode;
    return true;
}
