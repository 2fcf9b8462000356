#pragma once
// TScaleFrm, "Skalering": three axis factors, one per axis of the
// coordinate system (labelled with its axis names), for inserting data
// scaled. With "Lås" set, leaving the first field copies its text into the
// second and leaving the second copies it into the first; the third is
// never linked. "&OK" accepts. The caller fills the fields and the lock,
// runs the dialog (platform::runModal) and reads the fields when accepted.

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

class TScaleFrm : public QDialog {
    Q_OBJECT
public:
    explicit TScaleFrm(QWidget *parent = nullptr);

    std::array<QLabel *, 3> axisLabels{};
    std::array<QLineEdit *, 3> factors{};
    QCheckBox *lock = nullptr;  // "Lås"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
