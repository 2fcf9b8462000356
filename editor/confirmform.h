#pragma once
// TtyxConfF, the confirmation window "Bekræft": a question picture, the
// message in a borderless read-only text and the buttons "&Ja" (default),
// "&Nej" and "&Afbryd", the window as large as its text needs
// (platform/messagetext.h). Created for each question, shown through
// platform::runModal and freed.

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TtyxConfF : public QDialog {
public:
    // The answer codes.
    static constexpr int answerJa = 6;
    static constexpr int answerNej = 7;
    static constexpr int answerAfbryd = 2;

    explicit TtyxConfF(QWidget *parent = nullptr);

    // Asks the message: answerJa for "&Ja", answerNej for "&Nej", and
    // answerAfbryd for "&Afbryd" and for closing the window any other way
    // (its close box, Esc).
    static int confirm_win(const QString &info_msg);

    QLabel *Image1;
    QPlainTextEdit *Memo1;
    QPushButton *JaButton;
    QPushButton *NejButton;
    QPushButton *AfbrydButton;

private:
    void fitToText();
};
