#pragma once
// TSelKodeFrm, "Vælg kode": the code of a new polygon, chosen from the
// codes of the main window's code box. "&OK" accepts, "&Afbryd" and Esc
// cancel; the window stays on top.

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

class TSelKodeFrm : public QDialog {
public:
    // codeBoxItems gives the codes of the main window's code box, asked each
    // time the window is shown.
    explicit TSelKodeFrm(std::function<QStringList()> codeBoxItems, QWidget *parent = nullptr);

    // The chosen code; empty when none is chosen.
    QString chosenCode() const;

    QLabel *Label1;
    QListWidget *ListBox1;
    QPushButton *OKButton;
    QPushButton *CancelButton;

protected:
    // Fills the list and chooses the active code.
    void showEvent(QShowEvent *event) override;

private:
    std::function<QStringList()> m_codeBoxItems;
};
