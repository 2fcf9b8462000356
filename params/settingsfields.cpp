/*
 * Keeps the look of two small input widgets in step with their values. In PathField both typing
 * and setText end in check(), which looks the name up on disk and sets colour, marker, hints and
 * linked buttons together; after it, changed is emitted. In ColorSpin the spin box holds the only
 * copy of the number, and the circle reads it afresh at each paint.
 */
#include "params/settingsfields.h"

#include "core/colors.h"
#include "core/filenames.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

PathField::PathField(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    Edit = new QLineEdit(this);
    Marker = new QToolButton(this);
    Marker->setText(QStringLiteral("!"));
    Marker->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    row->addWidget(Edit, 1);
    row->addWidget(Marker);
    connect(Edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        check();
        emit changed(text);
    });
    // The connection above reacts only to later changes, so the starting state of the empty edit
    // is set here.
    check();
}

QString PathField::text() const { return Edit->text(); }

void PathField::setText(const QString &text)
{
    // An assignment counts as a change even when the text stays the same.
    if (Edit->text() == text) {
        // QLineEdit emits textChanged only when the text differs, so this branch does by hand what
        // the connected lambda does in the other. It also makes setting the same text again a way
        // to recheck a file that has since appeared or gone.
        check();
        emit changed(text);
    } else {
        Edit->setText(text);
    }
}

QString PathField::resolved() const
{
    return m_kind == Kind::File ? fullFileName(Edit->text(), 2) : Edit->text();
}

bool PathField::exists() const
{
    const QString name = resolved();
    if (name.trimmed().isEmpty())
        return false;
    const QFileInfo info(name);
    // The kind must match too: a folder's name in a File field counts as missing.
    return m_kind == Kind::File ? info.isFile() : info.isDir();
}

void PathField::linkButton(QAbstractButton *button)
{
    // The button is not owned and check() uses the pointer each time, so it must live as long as
    // the field is in use. The check that follows gives it the right state at once.
    m_linked.push_back(button);
    check();
}

void PathField::check()
{
    // Looked up once, so that colour, marker and buttons agree. The disk is not watched; a file
    // created later shows at the next check.
    const bool found = exists();
    QPalette palette = Edit->palette();
    palette.setColor(QPalette::Text, found ? Qt::black : Qt::red);
    Edit->setPalette(palette);
    Marker->setVisible(!found);
    Marker->setToolTip(m_kind == Kind::File ? QStringLiteral("Fil findes ikke!") : QStringLiteral("Mappe findes ikke!"));
    Edit->setToolTip(resolved());
    for (QAbstractButton *button : m_linked)
        button->setEnabled(found);
}

namespace {

class Circle : public QWidget {
public:
    explicit Circle(QSpinBox *spin, QWidget *parent) : QWidget(parent), m_spin(spin) { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        // fromRgb ignores the alpha part of the value, so the circle is painted opaque.
        painter.setBrush(QColor::fromRgb(getColorPlain(m_spin->value())));
        // The 22 x 22 area becomes a 19 x 19 rectangle at (1, 1), which leaves room for the
        // outline inside the widget.
        painter.drawEllipse(rect().adjusted(1, 1, -2, -2));
    }

private:
    QSpinBox *m_spin;
};

}  // namespace

ColorSpin::ColorSpin(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Spin = new QSpinBox(this);
    Spin->setRange(0, 100);  // the bound of a colour number of the settings
    // The member Circle hides the class of that name here, hence the "::". Spin must exist first,
    // because the circle keeps its pointer.
    Circle = new ::Circle(Spin, this);
    Circle->installEventFilter(this);
    row->addWidget(Circle);
    row->addWidget(Spin);
    row->addStretch();
    connect(Spin, &QSpinBox::valueChanged, Circle, qOverload<>(&QWidget::update));
}

int ColorSpin::value() const { return Spin->value(); }

void ColorSpin::setValue(int colorNr) { Spin->setValue(std::clamp(colorNr, 0, 100)); }

QRgb ColorSpin::circleColor() const { return getColorPlain(Spin->value()); }

bool ColorSpin::eventFilter(QObject *watched, QEvent *event)
{
    // A plain QWidget has no click signal, so the release is caught here, whichever mouse button
    // it was. Returning true ends its handling.
    if (watched == Circle && event->type() == QEvent::MouseButtonRelease) {
        emit circleClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
