#pragma once
// The switches of the WFS list: "Log" (request addresses also to the
// result file and the clipboard) and "Slet før opdatering" (a fetch first
// deletes what the last fetch of the same service and feature type brought
// in). GUI thread only.

extern bool wfsLog;
extern bool wfsDeleteBefore;

// Both off. For tests.
void resetWfsState();
