#pragma once
// The "&OK" and "&Afbryd" buttons that close most small dialogs: OK is the
// default button and accepts, Afbryd rejects. They stand right-aligned in
// a row that the caller places in its layout.

class QDialog;
class QHBoxLayout;
class QPushButton;

struct OkCancelButtons {
    QPushButton *ok = nullptr;      // object name "OKButton"
    QPushButton *cancel = nullptr;  // object name "CancelButton"
    QHBoxLayout *row = nullptr;
};

// OkAccepts::No leaves OK unconnected, for a dialog whose OK checks and
// stores its fields first and accepts only when they are good.
enum class OkAccepts { Yes, No };
OkCancelButtons addOkCancelButtons(QDialog &dialog, OkAccepts okAccepts = OkAccepts::Yes);
