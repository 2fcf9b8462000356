#pragma once
// The dialogs in which the text editor edits one survey record line: a
// point (TredigerPunktEx), a polar observation (TredigerPoObs), a station
// (TredigerSta), a text (TredigerTekst) and a comment (TredigerKom); and the
// two field-choice dialogs behind "&Format" (TIndFormat, TindObsFormat).
//
// The dialogs read and write only the line buffer (editor/linebuffer.h):
// creation fills the fields from it and closing, with either button, writes
// them back; the caller uses the buffer only when the result is OK. The
// caller sets the caption, shows or hides "&Format" and runs the dialog
// through platform::runModal.
//
// In every edit of the point, observation, station and text dialogs Enter
// moves to the next field, as in every window (core/numberfieldwatch.h),
// and a typed comma becomes a point. Undefined
// numbers show as a run of dashes and a run of dashes reads back as
// undefined.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// A number field may be left when its text is empty, starts with "-", has
// "-" or a blank as second character, or is one number and nothing else.
bool numericFieldAccepted(const QString &text);

// What the editing dialogs share: the labelled edits in a column, the key
// handling of their edits and the check of number fields when they are left.
class SurveyLineDialog : public QDialog {
    Q_OBJECT
public:
    // Runs the check of a number field now (it normally runs right after the
    // focus left the field): a text that numericFieldAccepted refuses shows
    // the dialog's message and the focus returns to the field. False then.
    bool checkNumberField(QLineEdit *edit);

    QPushButton *OKButton = nullptr;
    QPushButton *AfbrydButton = nullptr;

protected:
    SurveyLineDialog(const QString &caption, const QString &numberMessage, QWidget *parent);
    // A labelled edit in the next row of the fields; checked: a number field.
    QLineEdit *addEdit(QLabel *&label, int maxLength, bool checked = false);
    // Puts the buttons (and extra buttons to their left) below the fields.
    void finishLayout(const std::vector<QPushButton *> &extraButtons = {});
    bool eventFilter(QObject *watched, QEvent *event) override;
    class QGridLayout *m_fields;

private:
    QString m_numberMessage;
    std::vector<QLineEdit *> m_numberEdits;
};

class TredigerPunktEx : public SurveyLineDialog {
    Q_OBJECT
public:
    explicit TredigerPunktEx(QWidget *parent = nullptr);
    void done(int result) override;
    // "&Format": the field choice; on OK the fields and the flags follow it.
    void FormatButtonClick();
    // The fields in the order of the field-choice flags.
    std::vector<QLineEdit *> edits() const;

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11;
    std::vector<QLabel *> labels;
    QPushButton *FormatButton;
};

class TredigerPoObs : public SurveyLineDialog {
    Q_OBJECT
public:
    explicit TredigerPoObs(QWidget *parent = nullptr);
    void done(int result) override;
    void FormatButtonClick();
    std::vector<QLineEdit *> edits() const;

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    std::vector<QLabel *> labels;
    QPushButton *FormatButton;

protected:
    // Esc does not close this dialog.
    void keyPressEvent(QKeyEvent *event) override;
};

class TredigerSta : public SurveyLineDialog {
    Q_OBJECT
public:
    explicit TredigerSta(QWidget *parent = nullptr);
    void done(int result) override;

    QLineEdit *Edit1, *Edit2, *Edit3;
    QSpinBox *HzSpin, *AfsSpin, *ZenSpin, *NivSpin;
    std::vector<QLabel *> labels;
};

class TredigerTekst : public SurveyLineDialog {
    Q_OBJECT
public:
    explicit TredigerTekst(QWidget *parent = nullptr);
    void done(int result) override;
    // Fills the fields from the buffer (at creation and whenever shown).
    void fill();

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit7, *Edit5, *Edit6;
    QSpinBox *JustSpin;
    QCheckBox *PaaBueBox;
    std::vector<QLabel *> labels;

protected:
    void showEvent(QShowEvent *event) override;
};

// The comment dialog: its caller fills and reads the memo and the box.
class TredigerKom : public QDialog {
    Q_OBJECT
public:
    explicit TredigerKom(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QCheckBox *IndsaetFoerBox;
    QPushButton *OKButton;
    QPushButton *AfbrydButton;
};

// The field choice behind "&Format": one ticked box per field; creation
// sets the flags it covers. OK stores the ticks in the flags.
class FieldChoiceDialog : public QDialog {
    Q_OBJECT
public:
    void done(int result) override;
    std::vector<QCheckBox *> boxes;

protected:
    FieldChoiceDialog(const QStringList &captions, QWidget *parent);
};

class TIndFormat : public FieldChoiceDialog {
    Q_OBJECT
public:
    explicit TIndFormat(QWidget *parent = nullptr);
};

class TindObsFormat : public FieldChoiceDialog {
    Q_OBJECT
public:
    explicit TindObsFormat(QWidget *parent = nullptr);
};
