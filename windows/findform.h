#pragma once
// The window "Find Punkt": the numbers of the points shown on the map, and
// a field for the number to find. "&Vis" finds the first point of that
// number and centres the map on it (engine/finding.h); "Find &næste"
// of the main menu goes on from there.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

class TFindForm : public QDialog {
    Q_OBJECT
public:
    explicit TFindForm(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *OKButton;      // "&Vis"
    QPushButton *CancelButton;  // "&Luk"
    QListView *ListBox1;

    // The numbers listed: every undeleted point the last redraw drew, in
    // list order (a number several points carry is listed as often).
    QStringList listedNumbers() const;

signals:
    // "&Vis" searched; the map wants its pending redraw.
    void searched();
    // "&Luk": the marker of the found point goes.
    void closedByUser();

protected:
    void showEvent(QShowEvent *event) override;
    // Leaving the list takes its entry too.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList();
    void typed(const QString &text);
    void takeListEntry();
    void showPoint();

    QStringListModel *m_numbers;
};
