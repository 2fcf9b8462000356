#pragma once
// The map cursor that belongs to a command state: setCursor, the click
// dispatcher and the periodic timer all take it from here.

// Which of the two uses asks: the periodic timer gives every sub-state of
// state 201 the measuring cursor, setCursor only 201/3.
enum class CursorUse { SetCursor, PeriodicTimer };

// The cursor number (mapcursors.h) of the state; 0 when the cursor stays as
// it is (a drawing of a kind without a cursor of its own). newType is the
// kind of object being drawn in state 2.
int stateCursorNumber(int state, int subState, int newType, CursorUse use);
