#pragma once
// The order Tab and Enter go through a window's controls, made from where
// they stand, the same way for every window: left to right along a row,
// then down the rows (two controls stand in one row when they share at
// least half the height of the lower of them). A group box, a page of tabs
// or another widget holding controls is one place in the order of its
// holder, its own controls ordered within it the same way. The keys' watch
// (core/numberfieldwatch.h) orders each window so as it is first shown,
// before it takes the keyboard; a window whose order its description fixes
// otherwise says so (keepTabOrder) and keeps the order it made. GUI thread
// only.

class QWidget;

// Orders the controls of window that Tab reaches by where they stand, once:
// later calls for the same window do nothing.
void orderTabByScreen(QWidget &window);

// window keeps the tab order it made its controls in.
void keepTabOrder(QWidget &window);
