/*
 * Holds the one shared set of box and pyramid sizes.
 */
#include "calc/solidsizes.h"

SolidSizes solidSizes;

void resetSolidSizes() { solidSizes = SolidSizes{}; }
