#pragma once
// Small composite fields of the settings dialogs.
//
// PathField: a one-line edit of a file or folder name with a marker button
// at its right end. On every change of the text the field checks the name:
// black with the marker hidden while the file (resolved by fullFileName as
// a table, kind 2) or the folder exists, otherwise red with the marker shown
// and its hint "Fil findes ikke!" or "Mappe findes ikke!". The edit's hint
// is the resolved name. A linked button (the field's "Redigér fil") is
// enabled exactly while the file exists.
//
// ColorSpin: a colour number 0 to 100 in a spin field with a circle beside
// it painted in the colour of that number (getColorPlain). A value outside
// the range is shown, and read back, as the nearest limit. A click on the
// circle emits circleClicked.

#include <QWidget>

#include <vector>

class QLineEdit;
class QSpinBox;
class QToolButton;
class QAbstractButton;

class PathField : public QWidget {
    Q_OBJECT
public:
    enum class Kind { File, Folder };
    explicit PathField(Kind kind, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // What the text names exists now.
    bool exists() const;
    // The resolved full name (for a folder the text itself).
    QString resolved() const;
    // A button enabled exactly while the named file or folder exists (any
    // number of them).
    void linkButton(QAbstractButton *button);

    QLineEdit *Edit;
    QToolButton *Marker;

signals:
    void changed(const QString &text);

private:
    void check();

    Kind m_kind;
    std::vector<QAbstractButton *> m_linked;
};

class ColorSpin : public QWidget {
    Q_OBJECT
public:
    explicit ColorSpin(QWidget *parent = nullptr);

    int value() const;
    // Clamped to 0..100.
    void setValue(int colorNr);
    // The colour the circle shows now.
    QRgb circleColor() const;

    QSpinBox *Spin;
    QWidget *Circle;

signals:
    void circleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
