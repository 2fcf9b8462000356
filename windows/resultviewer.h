#pragma once
// The window "Resultater" (TshResFileF) in which the user reads and edits
// the result protocol (calc/resultprotocol.h). It is created for each use
// and shown modally, centred on the main window, with a copy of the
// protocol's lines. "&Luk" replaces the protocol's lines by the edited ones
// (also by none, when every line was deleted); "&Afbryd" and closing the
// window leave the protocol as it was. The line and page counters stay as
// they are either way.

#include <QDialog>
#include <QPlainTextEdit>
#include <QStringList>

class QPushButton;

// A plain-text editor in a fixed-pitch font with a vertical line behind
// column rightEdge, which shows how wide a printed line may be.
class TResultMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TResultMemo(QWidget *parent = nullptr);

    int rightEdge = 132;

    // The lines as the user left them; no lines when the text is empty.
    QStringList lines() const;
    void setLines(const QStringList &lines);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class TshResFileF : public QDialog {
    Q_OBJECT
public:
    explicit TshResFileF(QWidget *parent = nullptr);

    TResultMemo *SynMemo1;
    QPushButton *OKButton;  // "&Luk": keep the changes
    QPushButton *Button2;   // "&Afbryd": drop them
};

// Shows the protocol's lines in the window; true when the user left it with
// "&Luk" and the protocol now holds the edited lines.
bool showResultFile();
