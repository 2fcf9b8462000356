#pragma once
// The four stored views (commands/view/storedviews.cpp): "&1" to "&4" of
// "&Udsnit" (Ctrl+1 to Ctrl+4) and the tool buttons "Udsnit 1" to
// "Udsnit 4" switch the view shown.

#include "engine/viewwindows.h"

class CommandContext;

// The tool button and the menu item of each stored view, view 1 first.
inline constexpr const char *storedViewButtons[numUserViews] = {"ToolButton26", "ToolButton27", "ToolButton28",
                                                                "ToolButton29"};
inline constexpr const char *storedViewItems[numUserViews] = {"Udsnit11", "Udsnit21", "Udsnit31", "Udsnit41"};

void registerStoredViews(CommandContext &context);
// Stored view number (1 to 4) shown, its button down, the map redrawn;
// nothing for another number.
void showStoredView(CommandContext &context, int number);
