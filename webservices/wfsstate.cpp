/*
 * Holds the two switches, both off until something sets them.
 */
#include "webservices/wfsstate.h"

bool wfsLog = false;
bool wfsDeleteBefore = false;

void resetWfsState()
{
    wfsLog = false;
    wfsDeleteBefore = false;
}
