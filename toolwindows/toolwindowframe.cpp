/*
 * Gives the tool windows a common life cycle: the constructor restores a stored place, the
 * destructor saves it, and showing or hiding keeps the opener's tick in step. m_hasPlace links
 * these steps: a restored, assigned or first default place sets it, showEvent reads it to see
 * whether a place must still be chosen, and the destructor saves only while it is set. On showing,
 * the default place comes first, then the aboutToBePlaced hook, then the final placement on the
 * screen.
 */
#include "toolwindows/toolwindowframe.h"

#include "platform/windowplace.h"
#include "platform/windowstate.h"
#include "toolwindows/toolwindowarrangement.h"
#include "toolwindows/toolwindowhost.h"
#include "toolwindows/toolwindowplacement.h"

#include <QAction>
#include <QMainWindow>
#include <QShowEvent>

namespace {

// The closing separator is needed, as stateKeyPath appends the window's key directly.
const QString winStateRoot = QStringLiteral("\\Software\\qel\\winstate\\tyx\\");

platform::WindowKeeps storeKeeps(TToolWindowFrame::Keeps keeps)
{
    return keeps == TToolWindowFrame::Keeps::PositionAndSize ? platform::WindowKeeps::PositionAndSize
                                                             : platform::WindowKeeps::Position;
}

}  // namespace

TToolWindowFrame::TToolWindowFrame(QMainWindow &main, const Setup &setup)
    : QWidget(&main, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      m_main(main), m_host(ToolWindowHost::of(main)), m_setup(setup)
{
    setObjectName(setup.name);
    setWindowTitle(setup.caption);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    if (m_setup.keeps != Keeps::Nothing)
        m_hasPlace = platform::restoreWindowState(*this, stateKeyPath(), storeKeeps(m_setup.keeps));
}

TToolWindowFrame::~TToolWindowFrame()
{
    // A window that was never placed, or whose placement was forgotten, writes nothing.
    if (m_setup.keeps != Keeps::Nothing && m_hasPlace)
        platform::saveWindowState(*this, stateKeyPath(), storeKeeps(m_setup.keeps));
}

QString TToolWindowFrame::stateKeyPath() const { return winStateRoot + m_setup.stateKey; }

void TToolWindowFrame::placeAt(const QPoint &place)
{
    move(place);
    m_hasPlace = true;
}

void TToolWindowFrame::forgetPlacement() { m_hasPlace = false; }

void TToolWindowFrame::open()
{
    show();
    raise();
    tickOpener(true);
}

void TToolWindowFrame::tickOpener(bool ticked)
{
    if (m_setup.opener.isEmpty())
        return;
    if (QAction *item = m_host.menuItem(m_setup.opener))
        item->setChecked(ticked);
}

// Returns true only if the window was centred, which tells showEvent to keep it clear of the
// frames on top. A main window at 100 and 1000 wide centres a 300 wide window at 100 + 350 = 450.
// Windows with Keeps::Nothing come through here at each showing by the program.
bool TToolWindowFrame::takeFirstPlace()
{
    m_hasPlace = true;
    if (const std::optional<QPoint> arranged = arrangedPlace(m_main, objectName())) {
        move(*arranged);
        return false;
    }
    const QRect main = m_main.frameGeometry();
    const QSize size = frameGeometry().size();
    move(main.left() + (main.width() - size.width()) / 2, main.top() + (main.height() - size.height()) / 2);
    return true;
}

void TToolWindowFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window returns; the
    // place and the tick are then left alone.
    if (event->spontaneous())
        return;
    // In the middle of the main window, a window opens beside the windows
    // on top that are already there (the other tool windows, whose fields
    // it would hide); an arranged or kept place is the user's.
    const bool inTheMiddle = (!m_hasPlace || m_setup.keeps == Keeps::Nothing) && takeFirstPlace();
    // Called before frameGeometry is read below, so that a size changed by a subclass here is
    // taken into account.
    aboutToBePlaced();
    // Whole on the main window's screen wherever the rule put it.
    platform::placeWindow(*this, &m_main, placeShownToolWindow(frameGeometry(), currentScreenMeasures(m_main)),
                          inTheMiddle ? platform::framesOnTop(this) : QList<QRect>{});
    tickOpener(true);
}

void TToolWindowFrame::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        tickOpener(false);
}

TToolWindowFrame *findToolWindow(const QWidget &main, const QString &name)
{
    // The constructor makes each frame a direct child of the main window under its setup name, so
    // deeper levels need no search; an unknown name gives nullptr.
    return main.findChild<TToolWindowFrame *>(name, Qt::FindDirectChildrenOnly);
}
