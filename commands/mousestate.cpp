/*
 * Holds the one shared mouse state; a reset assigns a fresh value.
 */
#include "commands/mousestate.h"

MouseState mouse;

void resetMouseState() { mouse = MouseState{}; }
