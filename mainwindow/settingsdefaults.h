#pragma once
// The defaults that every setting of the editor gets before any file is
// read: what is drawn and how, how picks snap, what new objects receive,
// the options of a few dialogs and commands, and the empty views and
// extents of a new run. The project's tyx.par, the main window's creation
// and the registry then replace most of them.

// Sets every default (the views are squared to the drawing surface and the
// transform is updated for view 1; the paper sizes get their built-in
// values; the undo store is emptied).
void qelplotDefaults();
