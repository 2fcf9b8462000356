/*
 * Turns chosen data of the selected points into strings, puts blanks before them and appends them
 * as texts through the shared newTxt record. The questions come before the undo snapshot and the
 * snapshot before the first text, so cancelling leaves the text list as it was.
 */
#include "calc/textsfrompoints.h"

#include "core/inputwindow.h"
#include "core/mainwindowhooks.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/selectedpoints.h"
#include "engine/undo.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"

namespace {

// The longest attribute value a text takes.
constexpr int maxInfoValue = 256;

// The number of blanks before each text, asked until it is a whole number
// from 0 to the longest value; false when cancelled.
bool askLeadingBlanks(int &blanks)
{
    const std::optional<int> answer =
        inputWholeNumber(QStringLiteral("Antal blanke før: "), 0, NumberRange::wholeFrom(0, maxInfoValue));
    blanks = answer.value_or(0);
    return answer.has_value();
}

// Only a height below -999 counts as missing; -999 itself is printed as a number.
QString heightText(double z)
{
    if (z < -999.0)
        return QStringLiteral(" ");
    return QString::number(z, 'f', heightDecimals).trimmed();
}

}  // namespace

bool infoValue(const infotype *block, const QString &name, QString &value)
{
    if (name.isEmpty())
        return false;
    for (const infotype *line = block; line; line = line->next) {
        // The block's first line may carry seqStart itself; on a later line it marks the next
        // block, whose attributes must not be read here.
        if (line != block && line->seqStart)
            break;
        const int colon = int(line->info.indexOf(QLatin1Char(':')));
        if (colon < 0)
            continue;
        const int at = int(line->info.indexOf(name));
        // Part of a name is enough: "dyb" is found at 1 in "#dybde:12", before the colon at 6, and
        // gives "12".
        if (at >= 1 && at < colon) {
            value = line->info.mid(colon + 1, maxInfoValue);
            return true;
        }
    }
    return false;
}

int texts_from_points(PointTextKind kind)
{
    if (numSel == 0 || numPkt <= 0)
        return 0;
    QString attribute;
    bool ok = false;
    if (kind == PointTextKind::Info) {
        input_win(attribute, QString(), QStringLiteral("Info: "), ok);
        if (!ok)
            return 0;
    }
    UndoStepScope step(mainwin::act_funktion());
    int blanks = 0;
    if (!askLeadingBlanks(blanks))
        return 0;
    keepUndoStep();
    const QString prefix(blanks, QLatin1Char(' '));
    QString code;
    makeKode(code, aktKode, QStringLiteral("0"), QStringLiteral("0"));

    int made = 0;
    for (const punkttype *p : selectedPoints()) {
        if (p->pktnr.startsWith(QLatin1Char('-')))
            continue;
        QString text;
        switch (kind) {
        case PointTextKind::Number: text = p->pktnr; break;
        case PointTextKind::Height: text = heightText(p->zp); break;
        case PointTextKind::Origin: text = p->oprind; break;
        case PointTextKind::Code: text = p->pkode; break;
        case PointTextKind::Info:
            // Goes on to the next point, not just out of the switch, so no text of blanks alone is
            // made.
            if (!infoValue(p->info, attribute, text))
                continue;
            break;
        }
        newTxt = txt_type{};
        newTxt.txt = prefix + text;
        newTxt.pkode = code;
        newTxt.xp = p->xp;
        newTxt.yp = p->yp;
        newTxt.zp = p->zp;
        newTxt.size = textSize;
        newTxt.rot = textRot;
        newTxt.just = textJust;
        addTxt();
        txtNew->info = nullptr;  // a new text has no info lines of its own
        ++made;
    }
    // Set even when every point was skipped and made is 0.
    dataChanged = true;
    return made;
}
