#pragma once
// Two small modal windows used all over the program: the yes/no
// confirmation "Qel Accept" (TacceptForm) and the read-only information
// window "Tyx INFO" (TinfoFrm), whose text can be marked and copied and
// whose window grows with its text, its long lines wrapped. Each
// call creates a fresh window, runs it through platform::runModal and
// destroys it.

#include <QDialog>
#include <QString>

#include <optional>

class QFrame;
class QLineEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TacceptForm : public QDialog {
    Q_OBJECT
public:
    explicit TacceptForm(QWidget *parent = nullptr);

    // True when the user chose "&Ja"; "&Nej" and closing give false.
    static bool accept_win(const QString &msg);
    // The same with two information lines above the question.
    static bool accept_2(const QString &info1, const QString &info2, const QString &msg);
    // As accept_win, telling "&Nej" (false) from a question closed with Esc
    // or the window's close button (none: the user stopped).
    static std::optional<bool> answer_win(const QString &msg);

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QPushButton *JaButton;
    QPushButton *NejButton;

private:
    static bool ask(TacceptForm &window);
    bool m_saidNo = false;  // "&Nej" was chosen
    void fitLines();
};

class TinfoFrm : public QDialog {
    Q_OBJECT
public:
    explicit TinfoFrm(QWidget *parent = nullptr);

    // Shows the text, "#" starting a new line; copy_help shows the hint on
    // copying. The result is always false.
    static bool info_win(const QString &info_msg, bool copy_help);

    QFrame *Panel1;
    QPlainTextEdit *Memo1;
    QLabel *Label1;
    QPushButton *OKButton;

private:
    // The window as large as its text needs (confirmwindows.cpp).
    void fitToText();
};

// The save question "Bekræft" (Ja, Nej, Afbryd) in a message box with the
// question's text (engine/savequestion.h): true for Ja, false for Nej, none
// for Afbryd or a closed box.
std::optional<bool> askSaveChangesBox(const QString &question);
