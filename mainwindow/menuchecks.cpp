// updateChecks: the check marks of the menus and the states of the tool
// buttons, brought into line with the settings.

#include "mainwindow/tyxmainform.h"

#include "engine/blocknumbers.h"
#include "mainwindow/mainstate.h"
#include "params/tyxpar.h"
#include "render/areafill.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <cmath>

namespace {

// The grid distances of the grid menu, tags 1 to 10.
constexpr double checkGridDistances[10] = {0.01, 0.1, 1, 10, 100, 500, 1000, 5000, 10000, 50000};

// Whether the grid distance is the one of tag 1 to 10: 0.01 and 0.1 are
// recognised by rounding the distance times 100 and times 10 to 1, the
// others by rounding the distance (halves to even).
bool isGridDistance(double distance, int tag)
{
    // Unscaled, a distance of 0.01 would round to 0 and match no tag. Scaled, 0.014 becomes 1.4
    // and rounds to 1, so it still counts as 0.01, while 0.02 gives 2 and does not.
    if (tag == 1)
        return std::rint(distance * 100.0) == 1.0;
    if (tag == 2)
        return std::rint(distance * 10.0) == 1.0;
    // Tags 3 to 10 are whole numbers, so comparing the rounded value exactly is sound: 1.4 rounds
    // to 1 and matches tag 3, 250 matches none.
    return std::rint(distance) == checkGridDistances[tag - 1];
}

// The place of a letter here is also the place of its action in the menu of PunktteksterButton, so
// the two orders must change together.
const char *const labelTypes = "PKLZOI";

}  // namespace

void TTyxMainForm::updateChecks()
{
    // The final 1 is added after arg because "%11" would be read as place marker 11. For n = 3 the
    // names are Punktstrrelse31 and LinjeBredde31.
    for (int n = 1; n <= 6; ++n) {
        menus.setChecked(QStringLiteral("Punktstrrelse%1").arg(n) + QLatin1Char('1'), pointSize == n);
        menus.setChecked(QStringLiteral("LinjeBredde%1").arg(n) + QLatin1Char('1'), lineWidthScale == n);
    }

    // The index is -1 unless labelType is exactly one character from the list; "L" gives 2. With
    // -1 the button keeps its text and its marks.
    const int labelIndex = labelType.size() == 1 ? int(QByteArray(labelTypes).indexOf(labelType.at(0).toLatin1())) : -1;
    if (QToolButton *button = toolButtons.value(QStringLiteral("PunktteksterButton")); button && labelIndex >= 0) {
        const QList<QAction *> items = button->menu()->actions();
        button->setText(items.at(labelIndex)->text());
        for (int i = 0; i < items.size(); ++i)
            items.at(i)->setChecked(i == labelIndex);
    }

    menus.setChecked(QStringLiteral("Fladeudfyldning1"), fillAreas == QLatin1String("J"));
    menus.setChecked(QStringLiteral("Linjerflader1"), showLines == QLatin1String("J"));
    // Every value but "N" counts as on here, while the two settings above need exactly "J".
    menus.setChecked(QStringLiteral("Spline2"), showSplines != QLatin1String("N"));

    // Same order as checkGridDistances: tag 4 is N101 here and 10 there.
    static const char *const gridItems[10] = {"N0011", "N011",   "N11",    "N101",    "N1001",
                                              "N5001", "N10001", "N50001", "N100001", "N500001"};
    QMenu *gridPopup = toolButtons.value(QStringLiteral("NetButton"))->menu();
    // A distance that matches no tag leaves all ten items unchecked, in the menu and in the
    // button's popup alike.
    for (int tag = 1; tag <= 10; ++tag) {
        const bool checked = isGridDistance(gridDist, tag);
        menus.setChecked(QLatin1String(gridItems[tag - 1]), checked);
        if (QAction *item = gridPopup->findChild<QAction *>(QStringLiteral("NetPop%1").arg(tag)))
            item->setChecked(checked);
    }

    // Ordered by fillMode, which counts from 1, hence the index mode - 1.
    static const char *const fillItems[9] = {"Solid1",           "Diagonalkryds1",   "Kryds1",
                                             "Diagonal1",        "N100Gennemsigtig1", "N75Gennemsigtig1",
                                             "N50Gennemsigtig1", "N25Gennemsigtig1", "Ingenudfyldning1"};
    for (int mode = 1; mode <= 9; ++mode)
        menus.setChecked(QLatin1String(fillItems[mode - 1]), fillMode == mode);
    // The one setting written here rather than shown: the brush follows the fill mode, and keeps
    // its style when the mode has no pattern.
    fillBrushStyle = fillPatternOf(fillMode).value_or(fillBrushStyle);

    // Not static, unlike the name tables above: the values are read anew at each call, and a
    // static table would keep those of the first.
    const std::pair<const char *, bool> switches[] = {
        {"Symboler1", showSymbols},      {"Tekster1", showTexts},          {"Snappunkt1", snapPkts},
        {"Snaplinje1", snapLines},       {"Linjetyper1", showLineTypes},   {"Linjebredder1", showLineWidths},
        {"Visafhafskala1", scaleCheck},  {"Snapvedflyt1", snapOnMove},     {"SnapZ1", snapZ},
        {"Retvinkels1", runningCommand.retVinkel},      {"Visnet1", gridShow},            {"Netlinjer1", gridAsLines},
        {"Billeder1", showPictures},     {"Fremhv1", textFrames},          {"Snaptilnet1", gridSnap == "J"},
        {"Farver1", colorsOn == "J"},    {"Punktfarver1", pointColorMode == 1},
        {"Punktmarkering1", showPointMarks}, {"Linjekantudjvning1", antiAliasLines},
        {"Fremhvvalgte1", dimUnselected},    {"Punktnrauto1", runningCommand.autoLabelOn},   {"Tal1", gridValues},
        {"Polygonkant1", polygonEdge},       {"SnapDTM1", snapDTM},           {"Gruppels1", runningCommand.grpLock},
        {"Acceptrauto1", runningCommand.autoAcceptOn}, {"Snapauto1", runningCommand.autoSnapOn},
        {"Benytblokke1", useBlocks},
        {"MiniVinduer1", miniViewsOn},
    };
    for (const auto &[name, on] : switches)
        menus.setChecked(QLatin1String(name), on);
    // The popup has its own grid switch, fed from the same gridShow as Visnet1 so that the two
    // agree.
    if (QAction *item = gridPopup->findChild<QAction *>(QStringLiteral("Visnet2")))
        item->setChecked(gridShow);

    // These four buttons repeat settings already checked in the menus above, so a new switch of
    // this kind needs both entries.
    setSwitchButton(toolButtons.value(QStringLiteral("SnapPunktButton")), snapPkts);
    setSwitchButton(toolButtons.value(QStringLiteral("SnapLinjeButton")), snapLines);
    setSwitchButton(toolButtons.value(QStringLiteral("SnapNetButton")), gridSnap == QLatin1String("J"));
    setSwitchButton(toolButtons.value(QStringLiteral("GruppeLasButton")), runningCommand.grpLock);
}

void TTyxMainForm::setSwitchButton(QToolButton *button, bool on)
{
    // A button name that is not in toolButtons comes here as null and is skipped.
    if (!button)
        return;
    button->setChecked(on);
    // The picture is chosen through this property apart from the checked state, so both are set
    // together.
    button->setProperty("imageIndex", on ? switchOnImage : switchOffImage);
}
