#pragma once
// TIndtastLinieF, "Indtast Linie": a line string built from existing points
// chosen by their numbers. ListBox1 offers the number of every point drawn
// now (live, vis and scaleOK; at most maxOfferedPoints, beyond which "For
// mange punkter !" is shown once); the surveyor types a number into Edit1
// ("Punktnr": letters become capitals, a comma a full stop; the first entry
// that reads the same, case aside, is selected) and Enter or "&>>" appends
// the selected entry to the sequence ListBox2 ("Liniefølge"), whose pop-up
// menu removes an entry, moves it up or down or empties the list. "&Opret
// liniefølge" hands the sequence, with "Samme punktkode" and "Slet
// oprindelige", to the window's creator; "&Luk" closes. Both lists are
// filled again each time the window is shown or becomes active, so they
// never hold points that an undo or a new file took away. The window stays
// on top and is not modal. GUI thread only.

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
struct punkttype;

class TIndtastLinieF : public QDialog {
    Q_OBJECT
public:
    // What "&Opret liniefølge" does with a sequence that is not empty.
    using CreateLine = std::function<void(const std::vector<punkttype *> &sequence, bool sameCode, bool deleteSources)>;

    static constexpr int maxOfferedPoints = 100001;

    explicit TIndtastLinieF(CreateLine onCreate, QWidget *parent = nullptr);

    // Empties both lists and offers the points drawn now.
    void fillPointList();
    // The points of the sequence, in order.
    const std::vector<punkttype *> &sequence() const { return m_sequence; }

    // "&>>": the selected ListBox1 entry joins the sequence.
    void appendSelected();
    // The pop-up menu of the sequence.
    void removeSelected();
    void moveSelectedUp();
    void moveSelectedDown();
    void clearSequence();
    // "&Opret liniefølge".
    void createLine();

    QLineEdit *Edit1;
    QListWidget *ListBox1;
    QListWidget *ListBox2;
    QPushButton *Button1;  // "&>>"
    QPushButton *Button2;  // "&Opret liniefølge"
    QPushButton *CancelButton;  // "&Luk"
    QCheckBox *CheckBox1;  // "Slet oprindelige"
    QCheckBox *CheckBox2;  // "Samme punktkode"
    QMenu *SequenceMenu;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void numberTyped(const QString &text);
    void swapSequence(int a, int b);

    CreateLine m_createLine;
    std::vector<punkttype *> m_offered;   // behind ListBox1, row by row
    std::vector<punkttype *> m_sequence;  // behind ListBox2, row by row
};
