#include "toolwindows/valuetoolwindows.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/dhm/tincommands.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/monitorinfo.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "platform/keyboardhandover.h"
#include "toolwindows/toolwindowhost.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// What the two fields take: a height, what the document can hold, and a
// rotation in tenths of a degree, the bound of a turn either way.
const QString heightName = QStringLiteral("Aktiv kote");
const QString rotationName = QStringLiteral("Aktiv rotation");
constexpr NumberRange rotationRange = NumberRange::wholeFrom(-3600, 3600);

struct MovedShortcut {
    const char *item;
    const char *normal;
    const char *whileEditing;
};
const MovedShortcut movedShortcuts[] = {{"Paste1", "Ctrl+V", "Ctrl+W"}, {"Copy1", "Ctrl+C", "Ctrl+Q"}};

bool highDpiScreen(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen && isHighDpi(screen->logicalDotsPerInch());
}

void setValuePointSize(QWidget &widget, int size)
{
    QFont font = widget.font();
    font.setPointSize(size);
    widget.setFont(font);
}

}  // namespace

TValueToolWindow::TValueToolWindow(QMainWindow &main, const Setup &setup, const QString &editHint)
    : TToolWindowFrame(main, setup)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setToolTip(editHint);
    Edit1->setFixedWidth(100);
    Edit1->installEventFilter(this);
    row->addWidget(Edit1);
}

void TValueToolWindow::open()
{
    TToolWindowFrame::open();
    // The keyboard in the edit, its value selected, also where it was in
    // one of the window's buttons before.
    Edit1->setFocus(Qt::ShortcutFocusReason);
    Edit1->selectAll();
    platform::returnKeyboardTo(*this);
}

void TValueToolWindow::takeTyped()
{
    if (!Edit1->isModified())
        return;
    Edit1->setModified(false);
    takeText(Edit1->text());
}

bool TValueToolWindow::typedTakenNow()
{
    if (!Edit1->isModified())
        return true;
    if (const QString refused = refusal(Edit1->text()); !refused.isEmpty()) {
        m_toldRefused = Edit1->text();
        err_win_over(*Edit1, refused);
        Edit1->setFocus();
        return false;
    }
    takeTyped();
    return true;
}

void TValueToolWindow::setAndTake(const QString &text)
{
    Edit1->setText(text);
    takeText(text);
}

QPushButton *TValueToolWindow::addButton(const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, this);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setFixedWidth(button->sizeHint().width());
    layout()->addWidget(button);
    return button;
}

void TValueToolWindow::fitToControls()
{
    int width = Edit1->width() + 10;
    for (const QPushButton *button : findChildren<QPushButton *>())
        width += button->width();
    resize(width, Edit1->sizeHint().height() + 5);
}

bool TValueToolWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                takeTyped();
                platform::returnKeyboardTo(mainWindow());
                mainWindow().setFocus();
                return true;
            }
            if (key->text() == QLatin1String(",")) {
                Edit1->insert(QStringLiteral("."));
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            swapEditShortcuts(true);
            // Come back to by the keyboard (the window given the keyboard
            // back as an error window closed, Tab), the field's value is
            // selected, so that what is typed replaces it: typed after the
            // "-" of no height, "7" became -7. A click places the cursor.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
                Edit1->selectAll();
            break;
        case QEvent::FocusOut: {
            swapEditShortcuts(false);
            // The keyboard gone to the error window that told the text as
            // a command asked for the value, or on to another window from
            // there: the text stays as typed, to be mended.
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason &&
                Edit1->isModified() && Edit1->text() == m_toldRefused)
                break;
            m_toldRefused.clear();
            // A menu opening from the field (a key of the main menu, Alt+F
            // for "Filer") takes the focus in the middle of the menu's own
            // handling: what was typed is taken once the menu is open, for
            // the command chosen there, as the error window of a refused
            // text, opened right there, brought the program down. The
            // field's own menu (copy, paste) leaves it being typed. Left
            // otherwise (a click into the map), it is taken at once, before
            // the click is used.
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason) {
                const QPointer<TValueToolWindow> window(this);
                QTimer::singleShot(0, this, [window] {
                    const QWidget *popup = QApplication::activePopupWidget();
                    if (window && popup && popup->parentWidget() != window->Edit1) {
                        window->takeTyped();
                        window->showValue();
                    }
                });
                break;
            }
            takeTyped();
            showValue();
            break;
        }
        case QEvent::Leave:
            if (!Edit1->isModified())  // what is being typed stays
                showValue();
            break;
        default:
            break;
        }
    }
    return TToolWindowFrame::eventFilter(watched, event);
}

void TValueToolWindow::swapEditShortcuts(bool editHasFocus)
{
    for (const MovedShortcut &moved : movedShortcuts)
        if (QAction *item = host().menuItem(QLatin1String(moved.item)))
            item->setShortcut(QKeySequence(QLatin1String(editHasFocus ? moved.whileEditing : moved.normal)));
}

TKoteFrm::TKoteFrm(QMainWindow &main)
    : TValueToolWindow(main,
                       {QStringLiteral("TKoteFrm"), QStringLiteral("Kote"), QStringLiteral("menukotet1"),
                        QStringLiteral("Aktivkote1"), Keeps::Nothing},
                       heightName)
{
    PegButton = addButton(QStringLiteral("Peg i kort"), QStringLiteral("Peg i kort"));
    ManglerButton = addButton(QStringLiteral("Sæt til mangler"), QStringLiteral("Sæt til mangler"));
    connect(PegButton, &QPushButton::clicked, this, [this] { host().setStateOnly(pickHeightState); });
    connect(ManglerButton, &QPushButton::clicked, this, [this] { setAndTake(QStringLiteral("-")); });
    readLive(*Edit1, &defaultZ, [this] { return typedTakenNow(); });
    if (highDpiScreen(*this)) {
        Edit1->setFixedSize(180, 50);
        setValuePointSize(*Edit1, 10);
        for (QPushButton *button : {PegButton, ManglerButton}) {
            button->setFixedSize(50, 50);
            setValuePointSize(*button, 9);
        }
    }
    fitToControls();
}

void TKoteFrm::showValue()
{
    Edit1->setText(isUndef(defaultZ) ? QStringLiteral("-") : fmtZ(defaultZ).trimmed());
}

QString TKoteFrm::refusal(const QString &text) const
{
    if (text.trimmed() == QLatin1String("-") || numberInRange(text, coordinateRange))
        return {};
    return numberFieldMessage(heightName, coordinateRange, text);
}

void TKoteFrm::takeText(const QString &text)
{
    if (text.trimmed() == QLatin1String("-")) {
        defaultZ = undefReal;
        return;
    }
    const std::optional<double> value = numberInRange(text, coordinateRange);
    if (!value) {
        err_win(refusal(text));
        defaultZ = undefReal;
        Edit1->setText(QStringLiteral("-"));
        return;
    }
    defaultZ = *value;
}

void TKoteFrm::aboutToBePlaced()
{
    TValueToolWindow::aboutToBePlaced();
    PegButton->setEnabled(host().commands().commandTable().find(pickHeightState, noSubState) != nullptr);
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QScreen *mainScreen = mainWindow().screen();
    traceLog(QStringLiteral("KoteFrm.Left ") + QString::number(frameGeometry().left()));
    traceLog(QStringLiteral("KoteFrm.Top ") + QString::number(frameGeometry().top()));
    traceLog(QStringLiteral("screen.Width ") + QString::number(primary ? primary->geometry().width() : 0));
    traceLog(QStringLiteral("TyxMainForm.Monitor.Left ") +
             QString::number(mainScreen ? mainScreen->geometry().left() : 0));
    traceLog(QStringLiteral("screen.Desktopwidth ") +
             QString::number(primary ? primary->virtualGeometry().width() : 0));
}

TsymbRotFrm::TsymbRotFrm(QMainWindow &main)
    : TValueToolWindow(main, {QStringLiteral("TsymbRotFrm"), QStringLiteral("Symbol rotation"),
                              QStringLiteral("menusymbrot1"), QStringLiteral("Aktivsymbolrotation1"),
                              Keeps::PositionAndSize},
                       QStringLiteral("Aktiv rotation (decimalgrader)"))
{
    NulButton = addButton(QStringLiteral("Sæt til 0"), QStringLiteral("Sæt til 0"));
    connect(NulButton, &QPushButton::clicked, this, [this] { setAndTake(QStringLiteral("0")); });
    readLive(*Edit1, &curIRot, [this] { return typedTakenNow(); });
    if (!hasPlace())
        fitToControls();
}

void TsymbRotFrm::showValue() { Edit1->setText(QString::number(curIRot)); }

QString TsymbRotFrm::refusal(const QString &text) const
{
    return numberInRange(text, rotationRange) ? QString() : numberFieldMessage(rotationName, rotationRange, text);
}

void TsymbRotFrm::takeText(const QString &text)
{
    const std::optional<double> value = numberInRange(text, rotationRange);
    if (!value) {
        err_win(refusal(text));
        curIRot = 0;
        Edit1->setText(QStringLiteral("0"));
        return;
    }
    curIRot = int(std::lround(*value));
}

void TsymbRotFrm::enterEvent(QEnterEvent *event)
{
    TValueToolWindow::enterEvent(event);
    if (!Edit1->isModified())
        showValue();
}
