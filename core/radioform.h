#pragma once
// TradioFrm, the small choice window "Valg": a radio group captioned
// "Valg" and "&OK". Its callers fill the items, preselect one, show it
// modally and read the chosen item back after "&OK".

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QPushButton;

class TradioFrm : public QDialog {
    Q_OBJECT
public:
    explicit TradioFrm(QWidget *parent = nullptr);

    // The items of the group, in order; the first one chosen.
    void setItems(const QStringList &items);
    QStringList items() const;
    // The chosen item (0-based); -1 when there is none.
    int itemIndex() const;
    void setItemIndex(int index);

    // The caption of the radio group ("Valg" at first).
    void setGroupCaption(const QString &caption);

    // Creates the window with the items, the group's caption and the
    // preselected one and shows it modally (platform::runModal). True after
    // "&OK", with index the chosen item; otherwise (the close box, Esc)
    // index is left as it was.
    // clearOf, when given and shown, is a window the choice must leave
    // readable (the error window saying why it is asked): the choice opens
    // below it, or above it where the screen ends below.
    static bool radio_win(const QStringList &items, int &index, QWidget *parent = nullptr,
                          const QString &groupCaption = QStringLiteral("Valg"), const QWidget *clearOf = nullptr);

    QGroupBox *RadioGroup1;
    QPushButton *OKButton;

private:
    QButtonGroup *m_buttons;
};
