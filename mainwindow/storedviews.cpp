// The four stored views: "&1" to "&4" of "&Udsnit" (Ctrl+1 to Ctrl+4) and
// the tool buttons "Udsnit 1" to "Udsnit 4" switch the view shown; while
// "&Mini Vinduer" is on, resting the pointer on a view button shows the
// preview of that view (TWinSelectF) below it.

#include "mainwindow/tyxmainform.h"

#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int previewWidth = 400;
// The preview's top lies this far below the top of the map.
constexpr int previewDrop = 70;

const char *const viewButtons[numUserViews] = {"ToolButton26", "ToolButton27", "ToolButton28", "ToolButton29"};
const char *const viewItems[numUserViews] = {"Udsnit11", "Udsnit21", "Udsnit31", "Udsnit41"};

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

// The button and the menu item of the view shown, and only those, down.
void markStoredView(TTyxMainForm &form, int number)
{
    for (int n = 1; n <= numUserViews; ++n) {
        if (QToolButton *button = form.toolButtons.value(QLatin1String(viewButtons[n - 1])))
            button->setChecked(n == number);
        form.menus.setChecked(QLatin1String(viewItems[n - 1]), n == number);
    }
}

}  // namespace

void TTyxMainForm::showStoredView(int number)
{
    if (number < 1 || number > numUserViews)
        return;
    viewIdx = number;
    markStoredView(*this, number);
    redrawMap();
}

void TTyxMainForm::showViewPreview(int number)
{
    const QToolButton *button = toolButtons.value(QLatin1String(viewButtons[number - 1]));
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
    activateWindow();
}

void TTyxMainForm::hideViewPreview()
{
    if (auto *preview = findChild<QLabel *>(QStringLiteral("WinSelectF"), Qt::FindDirectChildrenOnly))
        preview->hide();
}

void TTyxMainForm::connectStoredViews()
{
    for (int n = 1; n <= numUserViews; ++n) {
        menus.connect(QLatin1String(viewItems[n - 1]), this, [this, n] { showStoredView(n); });
        QToolButton *button = toolButtons.value(QLatin1String(viewButtons[n - 1]));
        if (!button)
            continue;
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, this, [this, n] { showStoredView(n); });
        button->installEventFilter(new ViewButtonHover(*this, n));
    }
    menus.connect(QStringLiteral("MiniVinduer1"), this, [this] {
        miniViewsOn = !miniViewsOn;
        menus.setChecked(QStringLiteral("MiniVinduer1"), miniViewsOn);
        if (!miniViewsOn)
            hideViewPreview();
    });
    // The view shown at start-up has its button down.
    markStoredView(*this, viewIdx);
}
