#pragma once
// TprintBitmapFrm1, "Print til Billede": an area picked on the map (or
// moved) rendered at a chosen ground pixel size into a picture file with a
// world file (render/printpicture.h). While it is open the print area
// carries no north arrow, scale bar or legend (noFrameDecor), and
// printScale is the pixel size in millimetres. Non-modal and on top; a new
// one at every opening; closing it takes the area off the map.
//
// "&Udpeg" (two corners) and "&Flyt" (move by two clicks); "Punktstørrelse"
// (m) and the "Bitmap-format" fields "X-størrelse" and "Y-størrelse"
// (punkter) follow each other when left; "Liniebredde skalering", "Bitmap
// rotation" (0 to 270 in steps of 90), "Print koordinat-net" and "Linje
// kantudjævning" apply to the picture; "&Print" renders and saves it once
// the pixel size is above 0 and each side a whole number of 1 to
// maxPictureSide pixels (a number or an expression); otherwise the one
// number check names the field. GUI thread only.

#include "core/numberfield.h"
#include "render/redrawsettings.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

struct PrintPictureActions {
    // (1, 3) two corners, (4, 3) move.
    std::function<void(int state, int subState)> startPick;
    std::function<void()> redraw;
    // The main window's switches for the redraw of the picture; "Linje
    // kantudjævning" of the dialog starts as its antialias and overrides
    // it. A fresh window's when not set.
    std::function<RedrawSettings()> redrawSettings;
    // A message for the status line (" gemt...") and one for the error
    // window.
    std::function<void(const QString &)> status;
    std::function<void(const QString &)> error;
};

class TprintBitmapFrm1 : public QDialog {
    Q_OBJECT
public:
    explicit TprintBitmapFrm1(PrintPictureActions actions, QWidget *parent = nullptr);
    ~TprintBitmapFrm1() override;

    // The size fields as the area pick wrote them (pixels at the current
    // pixel size).
    void setPaperFields(int widthPx, int heightPx);
    // Leaving the pixel-size field, and either size field.
    void pixelSizeExit();
    void countExit(bool xField);
    // "&Print".
    void printClick();

    QPushButton *udpegButton = nullptr, *flytButton = nullptr;
    QLineEdit *pixelSizeEdit = nullptr;
    QLineEdit *xEdit = nullptr, *yEdit = nullptr;
    QSpinBox *penSpin = nullptr, *rotationSpin = nullptr;
    QCheckBox *gridCheck = nullptr, *antiAliasCheck = nullptr;
    QPushButton *printButton = nullptr, *closeButton = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The number fields, as they are watched and as OK checks them.
    std::vector<NumberField> numberFields() const;
    void leave();

    PrintPictureActions m_actions;
    bool m_closed = false;
};

// The open print-to-picture dialog; nullptr when none.
TprintBitmapFrm1 *printPictureDialog();
