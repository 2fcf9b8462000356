/*
 * Offers four ways to combine two polygons, each with a small picture drawn at run time by the
 * path operation it stands for. The constructor pairs pictures and radio buttons by column, and
 * operation() and setOperation() translate between the checked button and the enum by index.
 */
#include "windows/polyoprform.h"

#include "core/dialogbuttons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Two overlapping squares, A and B, with the part the operation keeps
// filled. index 0 is the original: both outlined.
QPixmap operationPicture(int index)
{
    QPixmap picture(72, 56);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A spans 6 to 42 across and 6 to 36 down, B 28 to 64 and 20 to 50. They overlap in 14 by 16
    // pixels, and both fit inside the 72 by 56 picture.
    QPainterPath a;
    a.addRect(6, 6, 36, 30);
    QPainterPath b;
    b.addRect(28, 20, 36, 30);
    QPainterPath kept;
    switch (index) {
    case 1: kept = a.subtracted(b); break;               // Klip
    case 2: kept = a.intersected(b); break;              // Fælles
    case 3: kept = a.united(b).subtracted(a.intersected(b)); break;  // Ikke fælles
    case 4: kept = a.united(b); break;                   // Samlet
    default: break;
    }
    // For index 0 the path is empty and nothing is filled. The outlines are drawn after the fill
    // so that it does not cover them.
    painter.fillPath(kept, QColor(90, 140, 220));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawPath(a);
    painter.drawPath(b);
    return picture;
}

}  // namespace

TPolyOprF::TPolyOprF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PolyOprF"));
    setWindowTitle(QStringLiteral("Polygon-operationer"));
    const QStringList captions = {QStringLiteral("Original"), QStringLiteral("Klip"), QStringLiteral("Fælles"),
                                  QStringLiteral("Ikke fælles"), QStringLiteral("Samlet")};
    auto *grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        Images[std::size_t(i)] = new QLabel(this);
        Images[std::size_t(i)]->setPixmap(operationPicture(i));
        grid->addWidget(Images[std::size_t(i)], 0, i, Qt::AlignCenter);
        if (i == 0) {
            grid->addWidget(new QLabel(captions[0], this), 1, 0, Qt::AlignCenter);
            continue;
        }
        auto *choice = new QRadioButton(captions[i], this);
        choice->setObjectName(QStringLiteral("Choice%1").arg(i));
        // Column 0 has no button, so choices lie one below their column: "Samlet" in column 4 is
        // Choices[3], which equals the enum value Samlet.
        Choices[std::size_t(i - 1)] = choice;
        grid->addWidget(choice, 1, i, Qt::AlignCenter);
    }
    Choices[0]->setChecked(true);

    const OkCancelButtons ok = addOkCancelButtons(*this, OkAccepts::Yes, {.cancelCaption = nullptr});
    OKButton = ok.ok;
    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(ok.row);
}

TPolyOprF::Operation TPolyOprF::operation() const
{
    for (std::size_t i = 0; i < Choices.size(); ++i) {
        if (Choices[i]->isChecked())
            return Operation(i);
    }
    // Reached only when no button is checked.
    return Klip;
}

// The buttons share the dialog as parent, so checking one unchecks the rest.
void TPolyOprF::setOperation(Operation operation) { Choices[std::size_t(operation)]->setChecked(true); }
