/*
 * Holds the shared pick record; resetting it nulls the objLink pointers without freeing their
 * points.
 */
#include "commands/pickrecord.h"

PickRecord picks;

void resetPickRecord() { picks = PickRecord{}; }
