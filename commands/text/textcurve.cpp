// "&Kurve-tekst" ("Tekst på kurve", state 947): a picked object (an arc or
// spline among others) is stroked at the letter spacing asked for
// ("Bogstav afstand", the text size × 0.008 proposed), and the text asked
// for ("Indtast tekst", the label of the stroked point nearest the click
// proposed) is laid along it letter by letter from that point, in a group
// of its own, each letter turned along the curve. A text longer than the
// rest of the curve loses its last letters ("Teksten er afskåret"). Each
// text is one undo step; a cancelled text ends the command
// ("Brugerafbrydelse").

#include "commands/text/textcommands.h"

#include "calc/textplacement.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/objectpick.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/pointcodes.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "engine/objectstroking.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "windows/acceptpointwindow.h"

namespace {


void layTextAlongCurve(CommandContext &context, const MapEvent &click)
{
    punkttype *link = nullptr;
    if (!pickObject(click, link, true, true, true) || !link) {
        if (!acceptAborted)
            err_win(QStringLiteral("Objekt ikke fundet !"));
        return;
    }
    context.movePointer(click.pixel());
    getObjectCoords();
    // Above 0, at most what the document can hold.
    const std::optional<double> spacing =
        inputNumber(QStringLiteral("Bogstav afstand"), textSize * 0.008, lengthRange, 12, 3);
    if (!spacing)
        return;
    strokeObject(*spacing, 1, false);
    const int nearest = nearestStrokedPoint(pts3D, click.worldX, click.worldY);
    QString text;
    bool ok = false;
    input_win(text, pts3D.empty() ? QString() : pts3D[std::size_t(nearest)].pktnr, QStringLiteral("Indtast tekst"),
              ok);
    if (!ok) {
        err_win(QStringLiteral("Brugerafbrydelse"));
        context.endCommand();
        return;
    }
    bool cut = false;
    const std::vector<CurveLetter> letters = lettersAlongCurve(pts3D, nearest, text, cut);
    if (cut)
        err_win(QStringLiteral("Teksten er afskåret"));
    if (!letters.empty()) {
        keepUndoStep();
        maxGroup(aktGrp);
        ++aktGrp;
        QString code;
        makeKode(code, aktKode, QStringLiteral("0"), QStringLiteral("0"));
        for (const CurveLetter &letter : letters) {
            newTxt = txt_type{};
            newTxt.txt = letter.letter;
            newTxt.pkode = code;
            newTxt.xp = letter.at.x();
            newTxt.yp = letter.at.y();
            newTxt.zp = undefReal;
            newTxt.rot = letter.rot;
            newTxt.size = textSize;
            newTxt.just = textJust;
            addTxt();
        }
        aktGrp = 0;
    }
    context.redrawMap();
}

}  // namespace

void registerCurveText(CommandContext &context)
{
    CommandRow row;
    row.state = curveTextState;
    row.subState = noSubState;
    row.name = QStringLiteral("Tekst på kurve");
    row.prompt = QStringLiteral("Udpeg punkt i cirkelbue/spline");
    row.undo = UndoStep::EachClick;
    row.leftClick = [&context](const MapEvent &click) { layTextAlongCurve(context, click); };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("Kurvetekst1"), [&context] { context.startCommand(curveTextState, noSubState); });
}
