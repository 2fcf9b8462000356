/*
 * Holds the one mouse state its users share, and resets it.
 */
#include "mainwindow/mousestate.h"

MouseState mouse;

void resetMouseState() { mouse = MouseState{}; }
