/*
 * Holds the snap choices as plain globals, each starting off or at zero; resetSnapChoices lists
 * them all again, so a choice added here must be added there too.
 */
#include "core/snapchoices.h"

#include "core/planecoords.h"

bool snapSamePktnr = false;
bool snapOffsetOn = false;
double snapOffY = 0.0;
double snapOffX = 0.0;
double snapOffZ = 0.0;
bool splitLine = false;
bool snapMid = false;
bool snapAngleOn = false;
double snapAngle = 0.0;
bool orthoDistOn = false;
double orthoDist = 0.0;
bool snapLinExtended = false;
bool snapLinAcceptOnly = false;

// The typed values stay as they are; only dx and dy depend on the axis order.
void snapOffsetInternal(double &dx, double &dy) { fileToInternal(axisOrder, snapOffY, snapOffX, dx, dy); }

void resetSnapChoices()
{
    snapSamePktnr = snapOffsetOn = false;
    snapOffY = snapOffX = snapOffZ = 0.0;
    splitLine = snapMid = snapAngleOn = orthoDistOn = false;
    snapAngle = orthoDist = 0.0;
    snapLinExtended = snapLinAcceptOnly = false;
}
