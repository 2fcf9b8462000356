#pragma once
// TFunktionF, the "Funktion" window: a small window that stays on top of
// the main window and shows the running command and its prompt (the main
// window's status line mirrors its prompts into it while the function
// window is switched on). Its track bar "Gennemsigtighed" sets how opaque
// the window is, from 20 (nearly transparent) to 255 (opaque); it starts at
// 128. Closing it switches the function window off.

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QSlider;

class TFunktionF : public QWidget {
    Q_OBJECT
public:
    explicit TFunktionF(QWidget *parent = nullptr);
    ~TFunktionF() override;

    QLabel *Label1;          // the running command
    QPlainTextEdit *Memo1;   // its prompt and help, read-only
    QSlider *TrackBar1;      // "Gennemsigtighed", 20 to 255

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

// The window that start-up created; nullptr while there is none.
extern TFunktionF *FunktionF;
// The switch "shFunktion" (kept in the registry, "Software\qel\tyx"): the
// status line mirrors its prompts into the window.
extern bool functionWindowOn;

// Frees the window, if there is one, and switches it off (tests call it
// between cases).
void resetFunctionWindow();
