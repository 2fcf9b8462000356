#include "commandfacets/commandstate.h"

int cmdState;
int cmdSubState;
bool drawingOpen;
QString act_funktion;
int konsCommand;
int new_type;

bool autoAcceptOn;
bool autoSnapOn;
bool autoLabelOn;
bool grpLock;
bool retVinkel;

int selNavIdx;

void resetCommandState()
{
    cmdState = startupState;
    cmdSubState = noSubState;
    drawingOpen = false;
    act_funktion.clear();
    konsCommand = 0;
    new_type = 0;

    autoAcceptOn = false;
    autoSnapOn = false;
    autoLabelOn = false;
    grpLock = false;
    retVinkel = false;

    selNavIdx = 0;
}

namespace {

// The start values of a run are those of the reset.
[[maybe_unused]] const bool commandStartValuesSet = (resetCommandState(), true);

}  // namespace
