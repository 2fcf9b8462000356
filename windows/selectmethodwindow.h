#pragma once
// The window "Udvælg-metode": how "Vælg i vindue" selects. Shown without
// blocking while the window is being picked; each choice sets the options
// at once:
//   "Overlap"        whole objects of which a part lies inside
//   "Indenfor"       only the points inside
//   "Helt indenfor"  only objects that lie wholly inside

#include <QDialog>

class QRadioButton;

// The options of the window selection, read when its second corner is
// picked. selValue: select (true) or clear; selWhole: take whole objects;
// selStrict: "Helt indenfor", keep only objects wholly inside; selCut: break
// lines at the window's edge.
extern bool selValue;
extern bool selWhole;
extern bool selStrict;
extern bool selCut;

class TudvalgMetodeF : public QDialog {
    Q_OBJECT
public:
    explicit TudvalgMetodeF(QWidget *parent = nullptr);

    // Checks the choice that matches the options (none when no choice does).
    void showOptions();

    QRadioButton *Overlap;
    QRadioButton *Indenfor;
    QRadioButton *HeltIndenfor;

protected:
    void showEvent(QShowEvent *event) override;
};

// The options at their start values (select, whole objects, no cutting).
// For tests.
void resetSelectMethod();
