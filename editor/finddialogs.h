#pragma once
// The search window of the text editor, a window that stays open beside
// the text: the search text, and in replace mode the replacement text with
// the buttons "Erstat" and "Erstat alle". Search is always downward; the
// case and direction choices are not offered.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QLabel;

class TFindDialog : public QDialog {
public:
    explicit TFindDialog(QWidget *parent = nullptr);

    // Search only ("Søg") or search and replace ("Søg og erstat").
    void setReplaceMode(bool replace);
    bool replaceMode() const { return m_replace; }
    QString findText() const;
    QString replaceText() const;

    QLineEdit *FindEdit;
    QLineEdit *ReplaceEdit;
    QLabel *ReplaceLabel;
    QPushButton *FindButton;
    QPushButton *ReplaceButton;
    QPushButton *ReplaceAllButton;
    QPushButton *CloseButton;

private:
    bool m_replace = false;
};
