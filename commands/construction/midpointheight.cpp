/*
 * Offers the six height rules for a midpoint in a radio window and returns the zero-based choice
 * through a reference.
 */
#include "commands/construction/midpointheight.h"

#include "commandfacets/commandfacets.h"
#include "core/radioform.h"

#include <QString>

bool askMidpointHeight(WindowChrome &chrome, int &choice)
{
    // Set beforehand because radio_win takes this value as the preselected entry.
    choice = 0;
    return TradioFrm::radio_win({QStringLiteral("Aktuel kote"), QStringLiteral("Kote fra 1. punkt"),
                                 QStringLiteral("Kote fra 2. punkt"), QStringLiteral("Middelkote"),
                                 QStringLiteral("Mindste"), QStringLiteral("Største")},
                                choice, chrome.dialogParent());
}
