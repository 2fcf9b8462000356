/*
 * Puts the controls of the shared airbrush into a tool window: the spin box writes airbrush.size,
 * and a click on the colour shape opens the colour choice. showAirbrush copies in the other
 * direction, from the airbrush to both controls, at construction, after a colour choice and before
 * the window is placed, so that changes made elsewhere are seen at the next showing. The two
 * buttons reach their commands through the host.
 */
#include "toolwindows/sketchtoolwindow.h"

#include "commands/commandcontext.h"
#include "commands/imagery/sketchcommands.h"
#include "core/monitorinfo.h"
#include "core/numberfieldwatch.h"
#include "pictures/sketch.h"
#include "toolwindows/toolwindowhost.h"

#include <QAction>
#include <QEvent>

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

namespace {

constexpr int separatorWidth = 8;

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(separatorWidth);
    return line;
}

void setSketchPointSize(QWidget &widget, int size)
{
    // Working on a copy of the widget's font keeps its family and style and changes the size
    // alone.
    QFont font = widget.font();
    font.setPointSize(size);
    widget.setFont(font);
}

}  // namespace

TskiterparTFrm::TskiterparTFrm(QMainWindow &main)
    : TToolWindowFrame(main, {QStringLiteral("TskiterparTFrm"), QStringLiteral("Skitsering"),
                              QStringLiteral("menusp1"), QStringLiteral("Skitsering1"), Keeps::Position})
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    TegnButton = new QPushButton(QStringLiteral("Tegn"), this);
    GemButton = new QPushButton(QStringLiteral("Gem"), this);
    FarveShape = new QFrame(this);
    FarveShape->setObjectName(QStringLiteral("Farve"));
    FarveShape->setToolTip(QStringLiteral("Farve"));
    FarveShape->setFrameShape(QFrame::Box);
    StorrelseEdit = new QSpinBox(this);
    StorrelseEdit->setObjectName(QStringLiteral("Størrelse"));
    StorrelseEdit->setToolTip(QStringLiteral("Størrelse"));
    StorrelseEdit->setRange(10, 100);  // the bound of the airbrush's size
    StorrelseEdit->setSingleStep(5);
    TegnButton->setFixedSize(50, 38);
    GemButton->setFixedSize(50, 38);
    FarveShape->setFixedSize(38, 38);
    StorrelseEdit->setFixedSize(60, 38);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The larger sizes replace the standard ones before anything is measured, since the window's
    // fixed size is summed from these widgets at the end.
    if (screen && isHighDpi(screen->logicalDotsPerInch())) {
        for (QPushButton *button : {TegnButton, GemButton}) {
            button->setFixedSize(70, 50);
            setSketchPointSize(*button, 9);
        }
        FarveShape->setFixedSize(50, 50);
        StorrelseEdit->setFixedSize(95, 50);
        setSketchPointSize(*StorrelseEdit, 9);
    }
    row->addWidget(TegnButton);
    row->addWidget(separator(this));
    row->addWidget(GemButton);
    row->addWidget(separator(this));
    row->addWidget(FarveShape);
    row->addWidget(StorrelseEdit);
    // Without automatic filling the frame would not paint the Window colour that showAirbrush puts
    // into its palette.
    FarveShape->setAutoFillBackground(true);
    // A QFrame has no clicked signal, so eventFilter watches for the mouse release instead.
    FarveShape->installEventFilter(this);
    // Runs before valueChanged is connected, so this first filling of the field does not write to
    // the airbrush through that signal.
    showAirbrush();
    connect(TegnButton, &QPushButton::clicked, this, [this] {
        // The item is looked up at each click, so its present enabled state decides; a missing or
        // disabled item makes the click do nothing.
        if (QAction *item = host().menuItem(QStringLiteral("Skitser1")); item && item->isEnabled())
            item->trigger();
    });
    connect(GemButton, &QPushButton::clicked, this, [this] {
        host().commands().runWithinMemory(QStringLiteral("Gem skitse"), [this] { saveSketchAsked(host().commands()); });
    });
    connect(StorrelseEdit, &QSpinBox::valueChanged, this, [](int size) { airbrush.size = size; });
    // The size a text refused in the field leaves is not sprayed with.
    readLive(*StorrelseEdit, &airbrush.size);
    // With the standard sizes this is 50 + 60 + 38 + 50 + 16 + 15 = 229 by 40 pixels, with the
    // high-DPI ones 70 + 95 + 50 + 70 + 16 + 15 = 316 by 52.
    setFixedSize(GemButton->width() + StorrelseEdit->width() + FarveShape->width() + TegnButton->width() +
                     2 * separatorWidth + 15,
                 TegnButton->height() + 2);
}

void TskiterparTFrm::farveClick()
{
    chooseAirbrushColour(this);
    showAirbrush();
}

void TskiterparTFrm::aboutToBePlaced()
{
    TToolWindowFrame::aboutToBePlaced();
    showAirbrush();
}

bool TskiterparTFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse button counts, and the release is consumed here.
    if (watched == FarveShape && event->type() == QEvent::MouseButtonRelease) {
        farveClick();
        return true;
    }
    return TToolWindowFrame::eventFilter(watched, event);
}

void TskiterparTFrm::showAirbrush()
{
    QPalette palette = FarveShape->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(airbrush.colour));
    FarveShape->setPalette(palette);
    // The field clamps to its range of 10 to 100. After construction a changed value also comes
    // back through valueChanged: a size of 120 met by a field at 50 shows 100 and stores 100.
    StorrelseEdit->setValue(airbrush.size);
}
