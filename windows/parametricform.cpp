/*
 * Fills and reads the parametric-object dialog and moves its contents to and from a definition
 * file. definition() gathers the fields into a ParametricDefinition and setDefinition() spreads
 * one over them; loading and saving are built on this pair. Formulas and ranges pass through as
 * the typed text, with no check in this code.
 */
#include "windows/parametricform.h"

#include "core/dialogbuttons.h"
#include "core/projectdirs.h"
#include "platform/dialogs.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString parametricFileFilter = QStringLiteral("Formel-filer (*.frm);;Alle filer (*)");

// Each line is one entry, so wrapping is off: a wrapped entry would look like two. The height is
// fixed at four text lines plus 12 pixels; longer lists scroll.
QPlainTextEdit *parametricListEdit(QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
    return edit;
}

// Empty lines are kept, so that line n of the four boxes still belongs together when one of them
// has a gap. An empty box gives a list with one empty string, not an empty list.
QStringList parametricLines(const QPlainTextEdit *edit) { return edit->toPlainText().split(QLatin1Char('\n')); }

}  // namespace

TCalcExp::TCalcExp(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Parametrisk objekt"));
    Edit1 = new QLineEdit(this);
    XEdit = new QLineEdit(this);
    YEdit = new QLineEdit(this);
    ZEdit = new QLineEdit(this);
    Vars = parametricListEdit(this);
    ValuesMin = parametricListEdit(this);
    ValuesMax = parametricListEdit(this);
    ValuesDelta = parametricListEdit(this);

    auto *formulas = new QGridLayout;
    const struct {
        const char *label;
        QLineEdit *edit;
    } rows[] = {{"Beskrivelse", Edit1}, {"X udtryk", XEdit}, {"Y udtryk", YEdit}, {"Z udtryk", ZEdit}};
    int row = 0;
    for (const auto &r : rows) {
        formulas->addWidget(new QLabel(QString::fromUtf8(r.label), this), row, 0);
        // The label and its field share the row; the count goes up only after both are placed.
        formulas->addWidget(r.edit, row++, 1);
    }

    auto *ranges = new QGridLayout;
    const struct {
        const char *label;
        QPlainTextEdit *edit;
    } columns[] = {{"Variable:", Vars}, {"Variable min:", ValuesMin}, {"Variable max:", ValuesMax},
                   {"Variable delta:", ValuesDelta}};
    int column = 0;
    for (const auto &c : columns) {
        ranges->addWidget(new QLabel(QString::fromUtf8(c.label), this), 0, column);
        ranges->addWidget(c.edit, 1, column++);
    }

    auto *type = new QGroupBox(QStringLiteral("Type"), this);
    auto *typeLayout = new QHBoxLayout(type);
    const char *const typeCaptions[] = {"Flade", "Linie", "Punkt"};
    for (int i = 0; i < 3; ++i) {
        // The index i is also the numeric value of ParametricType: definition() casts it and
        // setDefinition() indexes with it. The captions must therefore stand in the order of that
        // enum.
        typeButtons[i] = new QRadioButton(QString::fromUtf8(typeCaptions[i]), type);
        typeLayout->addWidget(typeButtons[i]);
    }

    const OkCancelButtons placeLuk = addOkCancelButtons(
        *this, OkAccepts::Yes, {.okCaption = "&Placér", .okName = nullptr, .cancelName = nullptr, .cancelCaption = "&Luk"});
    CalcBtn = placeLuk.ok;
    Button1 = new QPushButton(QStringLiteral("Hent"), this);
    Button2 = new QPushButton(QStringLiteral("Gem"), this);
    Button3 = placeLuk.cancel;
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    QHBoxLayout *buttons = placeLuk.row;
    // The positions count the items that addOkCancelButtons already put in the row, so they depend
    // on how it lays out that row.
    buttons->insertWidget(2, Button1);
    buttons->insertWidget(3, Button2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulas);
    layout->addLayout(ranges);
    layout->addWidget(type);
    layout->addLayout(buttons);
    // This comes last because setDefinition() writes to every field and checks a type button, so
    // all of them must exist by now.
    setDefinition(ParametricDefinition());
}

ParametricDefinition TCalcExp::definition() const
{
    ParametricDefinition d;
    d.description = Edit1->text();
    d.xFormula = XEdit->text();
    d.yFormula = YEdit->text();
    d.zFormula = ZEdit->text();
    d.variables = parametricLines(Vars);
    d.minima = parametricLines(ValuesMin);
    d.maxima = parametricLines(ValuesMax);
    d.steps = parametricLines(ValuesDelta);
    // Surface stands when no type button is checked; otherwise the loop replaces it with the index
    // of the checked one.
    d.type = ParametricType::Surface;
    for (int i = 0; i < 3; ++i) {
        if (typeButtons[i]->isChecked())
            d.type = static_cast<ParametricType>(i);
    }
    return d;
}

void TCalcExp::setDefinition(const ParametricDefinition &d)
{
    Edit1->setText(d.description);
    XEdit->setText(d.xFormula);
    YEdit->setText(d.yFormula);
    ZEdit->setText(d.zFormula);
    // Joining undoes the split of parametricLines(): {"u", "v"} becomes two lines. An empty list
    // and a list of one empty string both show as an empty box.
    Vars->setPlainText(d.variables.join(QLatin1Char('\n')));
    ValuesMin->setPlainText(d.minima.join(QLatin1Char('\n')));
    ValuesMax->setPlainText(d.maxima.join(QLatin1Char('\n')));
    ValuesDelta->setPlainText(d.steps.join(QLatin1Char('\n')));
    // The type must be 0, 1 or 2, as it indexes the array directly. Checking one button unchecks
    // the others, since they share the group box as parent.
    typeButtons[int(d.type)]->setChecked(true);
}

void TCalcExp::Button1Click()
{
    const QString path = platform::getOpenFileName(this, QStringLiteral("Hent"), QelPrjDir, parametricFileFilter);
    if (path.isEmpty())
        return;
    // The reader starts from the current fields, so whatever it leaves alone in d keeps its value.
    // Since d is a local copy, a failed read leaves the dialog untouched.
    ParametricDefinition d = definition();
    QString message;
    if (!readParametricFile(path, d, message)) {
        platform::messageBox(QMessageBox::Warning, windowTitle(), message);
        return;
    }
    setDefinition(d);
}

void TCalcExp::Button2Click()
{
    QString path = platform::getSaveFileName(this, QStringLiteral("Gem"), QelPrjDir, parametricFileFilter);
    if (path.isEmpty())
        return;
    // Only a name without a suffix gets one: "kegle" becomes "kegle.frm", while "kegle.txt" stays
    // as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".frm");
    QString message;
    if (!writeParametricFile(path, definition(), message))
        platform::messageBox(QMessageBox::Warning, windowTitle(), message);
}
