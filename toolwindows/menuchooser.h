#pragma once
// "Menuer" (TselMenuF): the modal chooser of the shown tool windows, a
// check list of the eleven windows of the "&Menuer" submenu, ticked as they
// are shown now, with "Arrangér menu'er" and "Fasthold placeringer" (the
// placements kept at every move and resize of the main window). OK shows
// the ticked windows and hides the others, ticks their menu items alike,
// arranges them when asked and stores the placement switch; Afbryd changes
// nothing. The main window has the focus afterwards.

#include <QDialog>

class QCheckBox;
class QListWidget;
class QMainWindow;

class TselMenuF : public QDialog {
public:
    explicit TselMenuF(QWidget *parent = nullptr);

    QListWidget *CheckListBox1;
    QCheckBox *ArrangeBox;  // "Arrangér menu'er"
    QCheckBox *KeepBox;     // "Fasthold placeringer"
};

// The chooser of the main window ("Vis menu'er", a right click on the tool
// bar); keepPlacements is the main window's "Fasthold placeringer".
void Menu21Click(QMainWindow &main, bool &keepPlacements);

// The list's windows in order: name, list caption, main-menu item.
struct ChooserEntry {
    const char *window;
    const char *caption;
    const char *menuItem;
};
extern const ChooserEntry chooserEntries[11];
