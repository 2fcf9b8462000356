// The window's side of the four stored views (commands/view/storedviews.h): the
// button and menu item of the view shown down, and, while "&Mini Vinduer"
// is on, the preview of a view (TWinSelectF) below its button as long as
// the pointer rests on it.

#include "mainwindow/tyxmainform.h"

#include "commands/view/storedviews.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "platform/keyboardhandover.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int previewWidth = 400;
// The preview's top lies this far below the top of the map.
constexpr int previewDrop = 70;

// TWinSelectF, the preview window: borderless, on top, never taking the
// focus, the preview stretched over it in a frame.
class TWinSelectF : public QLabel {
public:
    explicit TWinSelectF(QWidget *owner)
        : QLabel(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                            Qt::WindowDoesNotAcceptFocus)
    {
        setObjectName(QStringLiteral("WinSelectF"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFrameShape(QFrame::Box);
        setScaledContents(true);
    }
};

// Shows and hides the preview as the pointer enters and leaves a view button.
class ViewButtonHover : public QObject {
public:
    ViewButtonHover(TTyxMainForm &form, int number) : QObject(&form), m_form(form), m_number(number) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Enter && miniViewsOn)
            m_form.showViewPreview(m_number);
        else if (event->type() == QEvent::Leave)
            m_form.hideViewPreview();
        return false;
    }

private:
    TTyxMainForm &m_form;
    int m_number;
};

}  // namespace

void TTyxMainForm::markStoredView(int number)
{
    for (int n = 1; n <= numUserViews; ++n) {
        if (QToolButton *button = toolButtons.value(QLatin1String(storedViewButtons[n - 1])))
            button->setChecked(n == number);
        menus.setChecked(QLatin1String(storedViewItems[n - 1]), n == number);
    }
}

void TTyxMainForm::showViewPreview(int number)
{
    const QToolButton *button = toolButtons.value(QLatin1String(storedViewButtons[number - 1]));
    if (!button || Image1->width() <= 0)
        return;
    auto *preview = findChild<QLabel *>(QStringLiteral("WinSelectF"), Qt::FindDirectChildrenOnly);
    if (!preview)
        preview = new TWinSelectF(this);
    const int height = int(std::lround(double(previewWidth) * Image1->height() / Image1->width()));
    const int left = x() + button->mapTo(this, QPoint(0, 0)).x();
    const int top = y() + Image1->mapTo(this, QPoint(0, 0)).y() + previewDrop;
    preview->setGeometry(left, top, previewWidth, height);
    preview->setPixmap(QPixmap::fromImage(viewBitmaps[size_t(number - 1)]));
    preview->show();
    platform::returnKeyboardTo(*this);
}

void TTyxMainForm::hideViewPreview()
{
    if (auto *preview = findChild<QLabel *>(QStringLiteral("WinSelectF"), Qt::FindDirectChildrenOnly))
        preview->hide();
}

void TTyxMainForm::connectStoredViews()
{
    for (int n = 1; n <= numUserViews; ++n) {
        if (QToolButton *button = toolButtons.value(QLatin1String(storedViewButtons[n - 1])))
            button->installEventFilter(new ViewButtonHover(*this, n));
    }
    menus.connect(QStringLiteral("MiniVinduer1"), this, [this] {
        miniViewsOn = !miniViewsOn;
        menus.setChecked(QStringLiteral("MiniVinduer1"), miniViewsOn);
        if (!miniViewsOn)
            hideViewPreview();
    });
    // The view shown at start-up has its button down.
    markStoredView(viewIdx);
}
