#pragma once
// The height window of "Midtpunkt" and "Center linie": "Aktuel kote",
// "Kote fra 1. punkt", "Kote fra 2. punkt", "Middelkote", "Mindste",
// "Største", the first preselected, over the main window. Its choice is the
// one chosenMidpointHeight takes (calc/centreline.h); false when cancelled.

class WindowChrome;

bool askMidpointHeight(WindowChrome &chrome, int &choice);
