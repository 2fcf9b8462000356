#pragma once
// TprRammeFrm, "Ramme oplysninger": which fields the standard title block
// prints (frameTexts, render/printstate.h). Each check box writes its entry
// at once; "&Luk" closes.

#include "render/printstate.h"

#include <QDialog>

#include <array>

class QCheckBox;

class TprRammeFrm : public QDialog {
    Q_OBJECT
public:
    explicit TprRammeFrm(QWidget *parent = nullptr);

    // In the order of the entries: "Målestoksfaktor", "Filnavn",
    // "Koordinatsystem", "Opgave", "Dato", "Initialer", "Journalnr.",
    // "Tekstlinier".
    std::array<QCheckBox *, numFrameTexts> checks{};
};
