/*
 * Holds the shared pick record and resets it to defaults.
 */
#include "mainwindow/pickrecord.h"

PickRecord picks;

void resetPickRecord() { picks = PickRecord{}; }
