#pragma once
// TprintFrm1, "Print Sideopsætning": the page set-up. The user chooses a
// scale and a paper size, places the print area on the map (two corners,
// one click from scale and paper size, or moves it), chooses the standard
// frame with its title block or a user frame from a frame file, switches
// north arrow, scale bar and border, and prints. Non-modal and on top;
// one at a time (printDlgOpen). Closing it takes the print area off the
// map and removes a user frame.
//
// Tabs: "Område" (scale, "&Udpeg", "&Flyt", "&Placér", "Papir-format"
// with "Bredde" and "Højde" in mm, "&Tilpas "), "Ramme" (frame type, frame
// file, title, border, frame font, frame texts, logo, "Udskift tekster"),
// "Indstillinger" (north arrow and scale bar with their "Placér", the
// legend mark's "Placér", line width, background colour, optimised
// pictures); below them "&Setup",
// "&Print" and "&Luk". "&Print" prints only when the scale is a whole
// number from 1 and the paper's sides are above 0 and at most 10 m (a
// number or an expression each); otherwise the one number check names the
// field on its page. GUI thread only.

#include "core/numberfield.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// What the dialog asks of the main window.
struct PrintSetupActions {
    // Starts a map pick: (1, 3) two corners, (4, 3) move, (4, 4) place,
    // (12, 14) north arrow, (12, 21) scale bar, (12, 25) legend mark.
    std::function<void(int state, int subState)> startPick;
    std::function<void()> redraw;
    // The print area was placed anew: the next redraw works out the block
    // keys again.
    std::function<void()> blocksChanged;
    // The print command (its own print dialog first).
    std::function<void()> print;
    // The printer set-up dialog; true when it was confirmed.
    std::function<bool()> printerSetup;
};

class TprintFrm1 : public QDialog {
    Q_OBJECT
public:
    explicit TprintFrm1(PrintSetupActions actions, QWidget *parent = nullptr);
    ~TprintFrm1() override;

    // The size handler: paper fields to paper size and print area, a user
    // frame removed, the map redrawn.
    void Edit2Exit();
    // The paper-size fields as a rectangle pick wrote them.
    void setPaperFields(int widthMm, int heightMm);

    QTabWidget *tabs = nullptr;
    QComboBox *scaleCombo = nullptr;
    QPushButton *udpegButton = nullptr, *flytButton = nullptr, *placeButton = nullptr, *fitButton = nullptr;
    QLineEdit *widthEdit = nullptr, *heightEdit = nullptr;
    QRadioButton *standardRadio = nullptr, *userRadio = nullptr;
    QLineEdit *frameFileEdit = nullptr;
    QPushButton *loadFrameButton = nullptr, *updateFrameButton = nullptr;
    QLineEdit *titleEdit = nullptr;
    QCheckBox *borderCheck = nullptr;
    QPushButton *fontButton = nullptr, *frameTextsButton = nullptr;
    QLabel *fontSample = nullptr;
    QLineEdit *logoEdit = nullptr;
    QPushButton *logoButton = nullptr, *replaceTextsButton = nullptr;
    QCheckBox *northArrowCheck = nullptr, *scaleBarCheck = nullptr;
    QPushButton *northArrowPlace = nullptr, *scaleBarPlace = nullptr;
    // "Signatur": the legend mark, switched on by its placement.
    QPushButton *legendPlace = nullptr;
    QSpinBox *penSpin = nullptr;
    QCheckBox *backgroundCheck = nullptr, *bitmapCheck = nullptr;
    QLabel *printerLabel = nullptr, *orientationLabel = nullptr;
    QPushButton *setupButton = nullptr, *printButton = nullptr, *closeButton = nullptr;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildAreaTab();
    void buildFrameTab();
    void buildSettingsTab();
    void showPrinter();
    void enableItemButtons();
    void scaleChanged(const QString &text);
    void udpegClick();
    void placeClick();
    void fitClick();
    void frameTypeClick();
    void loadFrameClick();
    void updateFrameClick();
    void fontClick();
    void printClick();
    void removeUserFrame();
    void readPaperFields();
    // Whether the scale and the paper's sides are numbers their fields
    // take; otherwise the first that is not is named, and false.
    bool scaleAndPaperTaken();
    // Whether "Bredde" and "Højde" hold sides they take, without a word.
    bool paperSidesTaken() const;

    PrintSetupActions m_actions;
    // "Målestok" and the paper's "Bredde" and "Højde", each described once:
    // watched as they are left, checked by the buttons and read back.
    NumberField m_scaleField, m_widthField, m_heightField;
    bool m_closed = false;
};

// The open page set-up; nullptr when none.
TprintFrm1 *pageSetupDialog();
