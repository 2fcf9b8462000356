// The keys every window shares, walked over every window the program
// opens (commands/windowwalkfixture.h), not a list of windows: the
// &-letter of each button presses it, Enter in every field (a number
// field, a text field, a spin box, a combo box, editable or not) moves the
// keyboard on to the next field and from the last one to the window's
// button without pressing a button, Tab goes from field to field in the
// order they stand on the screen, a window opened takes the keyboard and a
// dialog closes on Esc. The windows of a running command leave Esc to the
// command; the radius window of "Radius" is finished or left from the
// keyboard alone; the windows that come only after a pick on the map or
// from a button of another window are walked alike.

#include "commands/windowwalkfixture.h"

#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "windows/constructnewpoint.h"
#include "windows/distancewindow.h"
#include "windows/radiuswindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The widget a user types in for the field's edit.
QWidget &typedIn(QLineEdit &edit)
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit.parentWidget()))
        return *spin;
    if (auto *combo = qobject_cast<QComboBox *>(edit.parentWidget()))
        return *combo;
    return edit;
}

// Where a key goes in the window: the widget with its keyboard, else the
// window itself.
QWidget &keyTarget(QWidget &window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == &window ? *focus : window;
}

bool within(const QWidget *widget, const QWidget &window) { return widget && widget->window() == &window; }

// A field the user types in, as the keyboard moves on to it.
bool isField(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return !edit->isReadOnly();
    return qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget);
}

// Qt's own windows (file, colour, font, print and page windows, message
// boxes, progress windows) keep Qt's keys and order of fields.
bool qtsOwnWindow(const QWidget &window)
{
    for (const char *own : {"QFileDialog", "QColorDialog", "QFontDialog", "QMessageBox", "QProgressDialog",
                            "QAbstractPrintDialog", "QPageSetupDialog"})
        if (window.inherits(own))
            return true;
    return false;
}

// Those and the main windows keep their own Enter in text fields and combo
// boxes (a file name entered opens the file; a tool-bar box acts on it);
// their number fields move on all the same.
bool keepsItsOwnEnter(const QWidget &window)
{
    return qobject_cast<const QMainWindow *>(&window) || qtsOwnWindow(window);
}

// The editor of a list's or table's cell, whose Enter ends the edit.
bool inCell(const QWidget &widget)
{
    for (const QWidget *holder = widget.parentWidget(); holder && !holder->isWindow(); holder = holder->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(holder))
            return true;
    return false;
}

// A field of the window the user types in or chooses in, reached by Tab:
// a line edit (not the edit inside a spin box or combo box), a spin box, a
// combo box, editable or not; shown, open for typing, not a cell's editor.
bool fieldOf(const QWidget &window, QWidget &widget)
{
    if (!within(&widget, window) || !widget.isVisible() || !widget.isEnabled() ||
        !(widget.focusPolicy() & Qt::TabFocus) || inCell(widget))
        return false;
    if (auto *edit = qobject_cast<const QLineEdit *>(&widget))
        return !edit->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) &&
               !qobject_cast<QComboBox *>(edit->parentWidget());
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(&widget))
        return !spin->isReadOnly();
    return qobject_cast<const QComboBox *>(&widget) != nullptr;
}

// The fields of the window in its tab order, from the first one.
std::vector<QWidget *> fieldsInTabOrder(QWidget &window)
{
    std::vector<QWidget *> fields;
    for (QWidget *next = window.nextInFocusChain(); next && next != &window; next = next->nextInFocusChain()) {
        if (std::find(fields.begin(), fields.end(), next) != fields.end())
            break;
        if (fieldOf(window, *next))
            fields.push_back(next);
    }
    return fields;
}

// Whether the keyboard has somewhere to go on to from the field: a field
// after it in the tab order, or a button of the window, shown and open,
// that does not cancel it ("&Vis" stays shut until a number is typed).
bool somewhereAfter(QWidget &window, QWidget &field)
{
    const std::vector<QWidget *> fields = fieldsInTabOrder(window);
    const auto at = std::find(fields.begin(), fields.end(), &field);
    if (at != fields.end() && at + 1 != fields.end())
        return true;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (within(button, window) && button->isVisible() && button->isEnabled() &&
            qobject_cast<QPushButton *>(button) && !cancelsWindow(*button))
            return true;
    return false;
}

// The text of a label widget, its & and a closing colon dropped.
QString labelName(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (!label || label->text().trimmed().isEmpty())
        return {};
    QString name = label->text().remove(QLatin1Char('&')).trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

// The field by its label in the walk's messages: the name the window gave
// a number field, its buddy label, the label of its row in a form, the
// label left of it in a grid or a row, else its object name and kind.
QString fieldName(const QWidget &field)
{
    const QWidget &window = *field.window();
    for (const NumberField &number : watchedFieldsOf(window))
        if (number.edit == &field)
            return number.name;
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->buddy() == &field)
            return labelName(label);
    for (const QFormLayout *form : window.findChildren<QFormLayout *>()) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(const_cast<QWidget *>(&field), &row, &role);
        if (row >= 0 && role == QFormLayout::FieldRole)
            if (const QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole))
                if (const QString name = labelName(label->widget()); !name.isEmpty())
                    return name;
    }
    for (const QGridLayout *grid : window.findChildren<QGridLayout *>()) {
        const int index = grid->indexOf(&field);
        if (index < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        for (int left = column - 1; left >= 0; --left)
            if (const QLayoutItem *item = grid->itemAtPosition(row, left))
                if (const QString name = labelName(item->widget()); !name.isEmpty())
                    return name;
    }
    for (const QBoxLayout *box : window.findChildren<QBoxLayout *>()) {
        const int index = box->indexOf(&field);
        for (int before = index - 1; index > 0 && before >= 0; --before)
            if (const QString name = labelName(box->itemAt(before)->widget()); !name.isEmpty())
                return name;
    }
    return QStringLiteral("%1 %2").arg(QLatin1String(field.metaObject()->className()), field.objectName());
}

// Where the widget stands in its window.
QRect placeIn(const QWidget &window, const QWidget &widget)
{
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

// Two fields stand in one row when they share at least half the height of
// the lower one of them.
bool sameRow(const QRect &a, const QRect &b)
{
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return shared * 2 >= std::min(a.height(), b.height());
}

// A letter a menu of the window's own menu bar shares ("&Liste" and
// "&Luk"): each press moves the keyboard on to the next of them, none
// pressed (commands/windowmenukeys_test.cpp walks those).
bool sharedWithOwnMenu(const QWidget &window, const QKeySequence &letter)
{
    for (const QMenuBar *bar : window.findChildren<QMenuBar *>())
        if (bar->window() == &window)
            for (const QAction *title : bar->actions())
                if (title->menu() && title->isVisible() && QKeySequence::mnemonic(title->text()) == letter)
                    return true;
    return false;
}

// How long a button pressed by its letter stays down before it clicks
// (QAbstractButton::animateClick), with a margin.
constexpr qint64 animatedPressMs = 150;
// A button up sooner than this after its letter was let go of early.
constexpr qint64 earlyReleaseMs = 95;

// What the walk found wrong, by window: "how: title: what".
struct KeyWalk {
    std::set<QString> windows;
    QStringList failing;
    int lettersTried = 0;
    int entersTried = 0;

    void fail(const QString &title, const QString &what) { failing << title + QStringLiteral(": ") + what; }

    void look(QWidget &window, const QString &how)
    {
        const QString title = how + QStringLiteral(": ") + window.windowTitle();
        windows.insert(title);
        installNumberFieldWatch();
        resetErrorWindow();
        const QPointer<QWidget> guarded(&window);
        // A window the program opened has the keyboard.
        if (!how.startsWith(QLatin1String("tool window")) && QApplication::activeWindow() != &window)
            fail(title, QStringLiteral("opened without the keyboard"));
        QApplication::setActiveWindow(&window);
        if (!qtsOwnWindow(window))
            lookAtTabOrder(window, title);
        lookAtLetters(window, title);
        if (guarded && guarded->isVisible())
            lookAtEnter(window, title);
        if (guarded && guarded->isVisible())
            lookAtEsc(window, title);
        resetErrorWindow();
    }

    // Each button with an &-letter is pressed by Alt and the letter; what
    // it does is held back (its signals blocked while it is pressed).
    void lookAtLetters(QWidget &window, const QString &title)
    {
        std::vector<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
            if (within(button, window) && button->isVisible() && button->isEnabled() &&
                !QKeySequence::mnemonic(button->text()).isEmpty() &&
                !sharedWithOwnMenu(window, QKeySequence::mnemonic(button->text())))
                buttons.emplace_back(button);
        for (const QPointer<QAbstractButton> &button : buttons) {
            if (!button || !button->isVisible() || !window.isVisible())
                continue;
            ++lettersTried;
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            // What the button does is held back: its signals are blocked
            // before the key, and a press shows as the button held down.
            button->blockSignals(true);
            const QStringList toldBefore = errWinShownMessages();
            QApplication::setActiveWindow(&window);
            QElapsedTimer sinceKey;
            sinceKey.start();
            QTest::keyClick(&keyTarget(window), letter[0].key(), letter[0].keyboardModifiers());
            const bool pressed = button && button->isDown();
            // A button that tells a field's refused text is reached too.
            const bool told = errWinShownMessages() != toldBefore;
            if (button) {
                static_cast<void>(QTest::qWaitFor([&button] { return !button || !button->isDown(); }, 1000));
                // A press the button let go of early (it lost the keyboard)
                // still ends in its click when the press's time is up.
                if (pressed && sinceKey.elapsed() < earlyReleaseMs)
                    QTest::qWait(int(std::max<qint64>(0, animatedPressMs - sinceKey.elapsed())));
                if (button)
                    button->blockSignals(false);
            }
            if (!pressed && !told) {
                QStringList sharing;
                for (const QPointer<QAbstractButton> &other : buttons)
                    if (other && other != button && QKeySequence::mnemonic(other->text()) == letter)
                        sharing << other->text();
                fail(title, QStringLiteral("%1 is not pressed by its letter%2")
                                .arg(button ? button->text() : QString(),
                                     sharing.isEmpty() ? QString() : QStringLiteral(" (nor %1, of the same letter)").arg(sharing.join(QStringLiteral(", ")))));
            }
            resetErrorWindow();
        }
    }

    // Enter in each field moves the keyboard on, to a field or, from the
    // last one, to a button that does not cancel the window, and presses
    // no button: every number field that holds a text it takes, and every
    // other field of a window that does not keep its own Enter.
    void lookAtEnter(QWidget &window, const QString &title)
    {
        std::vector<QPointer<QWidget>> fields;
        std::vector<QString> names;
        const auto add = [&](QWidget &field, const QString &name) {
            if (std::find(fields.begin(), fields.end(), &field) == fields.end()) {
                fields.emplace_back(&field);
                names.push_back(name);
            }
        };
        std::vector<NumberField> numbers = watchedFieldsOf(window);
        for (const NumberField &spin : spinBoxFieldsOf(window))
            numbers.push_back(spin);
        for (const NumberField &field : numbers) {
            QWidget &typed = typedIn(*field.edit);
            if (typed.isVisible() && typed.isEnabled() && !field.edit->isReadOnly() && numberFieldTaken(field) &&
                !numberFieldSwitchedOff(typed))
                add(typed, field.name);
        }
        // A number field that holds a text it refuses keeps the keyboard.
        const std::set<QWidget *> numberWidgets = [&numbers] {
            std::set<QWidget *> all;
            for (const NumberField &field : numbers)
                all.insert(&typedIn(*field.edit));
            return all;
        }();
        // An entry line whose Enter adds to a list is its own.
        if (!keepsItsOwnEnter(window))
            for (QWidget *field : window.findChildren<QWidget *>())
                if (fieldOf(window, *field) && !numberWidgets.count(field) && !enterIsItsOwn(*field))
                    add(*field, fieldName(*field));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!window.isVisible())
                return;
            QWidget *typed = fields[i];
            if (!typed || !typed->isVisible() || !typed->isEnabled())
                continue;
            const QString &name = names[i];
            ++entersTried;
            QApplication::setActiveWindow(&window);
            typed->setFocus(Qt::OtherFocusReason);
            const QStringList toldBefore = errWinShownMessages();
            // A button Enter pressed: what it does is seen, not held back.
            QStringList pressed;
            std::vector<QMetaObject::Connection> watching;
            for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
                if (within(button, window))
                    watching.push_back(QObject::connect(button, &QAbstractButton::clicked, button,
                                                        [&pressed, button] { pressed << button->text(); }));
            const QPointer<QWidget> guarded(&window);
            QTest::keyClick(typed, Qt::Key_Return);
            QCoreApplication::processEvents();
            for (const QMetaObject::Connection &connection : watching)
                QObject::disconnect(connection);
            if (!guarded)
                return;
            if (!pressed.isEmpty()) {
                fail(title, QStringLiteral("Enter in %1 pressed %2").arg(name, pressed.join(QStringLiteral(", "))));
                resetErrorWindow();
                if (!window.isVisible())
                    return;
                continue;
            }
            // The field's own work on Enter told something: the keyboard
            // stays where the message put it.
            if (errWinShownMessages() != toldBefore) {
                resetErrorWindow();
                continue;
            }
            if (!typed)
                continue;
            const QWidget *now = QApplication::focusWidget();
            // A window beside the main window without a button of its own
            // gives the keyboard back there.
            const QWidget *besides = !qobject_cast<QDialog *>(&window) && window.parentWidget()
                                         ? window.parentWidget()->window()
                                         : nullptr;
            if (besides && !goOnButtonOf(window) && within(now, *besides))
                continue;
            if (!window.isVisible())
                fail(title, QStringLiteral("Enter in %1 closed the window").arg(name));
            else if (!within(now, window) || now == typed || typed->isAncestorOf(now)) {
                if (somewhereAfter(window, *typed))
                    fail(title, QStringLiteral("Enter in %1 left the keyboard there").arg(name));
            }
            else if (auto *button = qobject_cast<const QAbstractButton *>(now); button && cancelsWindow(*button))
                fail(title, QStringLiteral("Enter in %1 went to %2").arg(name, button->text()));
            else if (!button && !isField(now))
                fail(title, QStringLiteral("Enter in %1 went to no field nor button but %2 %3")
                                .arg(name, QLatin1String(now->metaObject()->className()), now->objectName()));
        }
    }

    // Tab goes from field to field in the order they stand on the screen:
    // on to the right within a row (fields that share half their height),
    // down to a row below, or up to the top of a column of fields that
    // stands right of the field it comes from and of every field before it
    // in the rows it stands in (two columns side by side, the left one
    // first). A step left within a row, or up to a field that is not right
    // of those, goes back against the order on the screen: a field passed
    // over that Tab comes back to later.
    void lookAtTabOrder(QWidget &window, const QString &title)
    {
        const std::vector<QWidget *> fields = fieldsInTabOrder(window);
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const QRect before = placeIn(window, *fields[i - 1]);
            const QRect here = placeIn(window, *fields[i]);
            bool onward = false;
            if (sameRow(before, here)) {
                onward = here.center().x() > before.center().x();
            } else if (here.center().y() > before.center().y()) {
                onward = true;
            } else {
                onward = here.left() > before.right();
                for (std::size_t j = 0; onward && j < i; ++j) {
                    const QRect earlier = placeIn(window, *fields[j]);
                    onward = !sameRow(earlier, here) || here.left() > earlier.right();
                }
            }
            if (!onward) {
                fail(title, QStringLiteral("Tab goes from %1 back to %2").arg(fieldName(*fields[i - 1]), fieldName(*fields[i])));
                return;
            }
        }
    }

    // A dialog closes on Esc; another window leaves Esc to the main window
    // (the command running, tried on its own).
    void lookAtEsc(QWidget &window, const QString &title)
    {
        if (!qobject_cast<QDialog *>(&window))
            return;
        // A window that deletes itself as it closes is gone after the key.
        const QPointer<QWidget> guarded(&window);
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&keyTarget(window), Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (guarded && guarded->isVisible())
            fail(title, QStringLiteral("Esc did not close it"));
    }
};

class WindowKeys : public qeltest::WindowWalkTest {};

TEST_F(WindowKeys, InEveryWindowTheLettersPressTheButtonsAndEnterMovesOn)
{
    installNumberFieldWatch();
    KeyWalk walk;
    walkEveryWindow([&walk](QWidget &window, const QString &how) { walk.look(window, how); });
    // A walk that found nothing would pass by finding nothing wrong.
    EXPECT_GE(walk.windows.size(), 100u);
    EXPECT_GE(walk.lettersTried, 200);
    EXPECT_GE(walk.entersTried, 50);
    std::printf("walked %zu windows, %d letters, %d fields entered\n", walk.windows.size(), walk.lettersTried,
                walk.entersTried);
    EXPECT_TRUE(walk.failing.isEmpty()) << walk.failing.size() << " failing:\n"
                                        << walk.failing.join(QLatin1Char('\n')).toStdString();
}

// The windows the walk of the menus does not reach, as they come only
// from a button of another window or after a pick on the map, looked at as
// every other window: each button of every window walked (but the one by
// which it goes on and those that leave it) is pressed, and a window it
// opens is looked at once ("Forbind til PG-database" of "Åbn database", a
// colour or font window); "Indtast ny placering" comes after the pick of
// a point to move, by "&Indtast".
TEST_F(WindowKeys, InTheWindowsBehindAButtonOrAPickToo)
{
    installNumberFieldWatch();
    KeyWalk walk;
    std::set<QString> lookedAt;  // a window that several buttons open is looked at once
    bool pressing = false;
    std::function<void(QWidget &, const QString &)> behindButtons = [&](QWidget &window, const QString &how) {
        if (pressing) {
            if (lookedAt.insert(QLatin1String(window.metaObject()->className()) + window.windowTitle()).second)
                walk.look(window, how);
            return;
        }
        std::vector<QPointer<QPushButton>> buttons;
        for (QPushButton *button : window.findChildren<QPushButton *>())
            if (within(button, window) && button->isVisible() && button->isEnabled() && !cancelsWindow(*button) &&
                button != goOnButtonOf(window))
                buttons.emplace_back(button);
        const QPointer<QWidget> guarded(&window);
        const QString opener = how + QStringLiteral(": ") + window.windowTitle() + QStringLiteral(" > ");
        pressing = true;
        for (const QPointer<QPushButton> &button : buttons) {
            if (!guarded || !guarded->isVisible() || !button || !button->isVisible() || !button->isEnabled())
                continue;
            std::set<QWidget *> before;
            for (QWidget *shown : QApplication::topLevelWidgets())
                if (shown->isVisible())
                    before.insert(shown);
            {
                qeltest::WalkingDialogs dialogs(behindButtons);
                dialogs.item = opener + button->text().remove(QLatin1Char('&'));
                button->click();
                QCoreApplication::processEvents();
                for (QWidget *shown : QApplication::topLevelWidgets())
                    if (shown->isVisible() && !before.count(shown) && !qobject_cast<TerrFrm *>(shown) &&
                        !qobject_cast<QMenu *>(shown)) {
                        const QPointer<QWidget> opened(shown);
                        behindButtons(*shown, dialogs.item);
                        if (opened)
                            opened->hide();
                    }
            }
            resetErrorWindow();
        }
        pressing = false;
    };
    walkEveryWindow(behindButtons);

    documentWithSelection();
    {
        qeltest::WalkingDialogs dialogs([&walk](QWidget &window, const QString &how) { walk.look(window, how); });
        dialogs.item = QStringLiteral("Flyt Punkt/Tekst, point 3 picked, Indtast");
        start("FlytPunktTekst1");
        click(pixel(240, 120));
        form->popupItems.value(QStringLiteral("Indtast1"))->trigger();
        EXPECT_EQ(dialogs.shown, 1);
    }

    QStringList titles;
    for (const QString &window : walk.windows)
        titles << window.section(QStringLiteral(": "), -1);
    std::printf("walked %zu windows behind a button or a pick: %s\n", walk.windows.size(),
                qPrintable(titles.join(QStringLiteral(", "))));
    EXPECT_TRUE(titles.contains(QStringLiteral("Forbind til PG-database")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Indtast ny placering")));
    EXPECT_TRUE(walk.failing.isEmpty()) << walk.failing.size() << " failing:\n"
                                        << walk.failing.join(QLatin1Char('\n')).toStdString();
}

class CommandWindowKeys : public qeltest::MeasureCommandTest {
protected:
    void SetUp() override
    {
        MeasureCommandTest::SetUp();
        installNumberFieldWatch();
        measureForm({pointAt("1", "K1.0", 200, 80), pointAt("2", "K1.0", 240, 80), pointAt("3", "K1.0", 230, 150)});
    }

    // "Radius" after the centre, 25 typed in its field with the keyboard
    // there.
    TradFrm &radiusTyped()
    {
        start("Radius1");
        click(pixel(230, 150));
        TradFrm &window = TradFrm::of(form.get());
        EXPECT_TRUE(window.isVisible());
        QApplication::setActiveWindow(&window);
        window.Edit1->setFocus();
        window.Edit1->selectAll();
        QTest::keyClicks(window.Edit1, QStringLiteral("25"));
        return window;
    }

    static QStringList pointsAfter(int count)
    {
        QStringList items;
        int n = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (++n > count)
                items << QStringLiteral("%1 %2 %3").arg(p->pkode).arg(p->xp, 0, 'f', 3).arg(p->yp, 0, 'f', 3);
        return items;
    }
};

// Enter twice (in the field, then on "&Gem"), keypad Enter, Alt+G and Tab
// then Space make the circle of radius 25 about the centre (230, 150):
// its vertices at (255, 150), (230, 175) and (205, 150); Esc ends the
// command without one.
TEST_F(CommandWindowKeys, TheRadiusIsFinishedOrLeftFromTheKeyboard)
{
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const struct {
        const char *name;
        std::vector<Key> keys;
        bool circle;
    } rows[] = {
        {"Enter, Enter", {{Qt::Key_Return, {}}, {Qt::Key_Return, {}}}, true},
        {"keypad Enter twice", {{Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Enter, Qt::KeypadModifier}}, true},
        {"Alt+G", {{Qt::Key_G, Qt::AltModifier}}, true},
        {"Tab, Space", {{Qt::Key_Tab, {}}, {Qt::Key_Space, {}}}, true},
        {"Esc", {{Qt::Key_Escape, {}}}, false},
    };
    const QStringList circle{"K1.3 255.000 150.000", "K1.3 230.000 175.000", "K1.8 205.000 150.000"};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TradFrm &window = radiusTyped();
        qeltest::ScriptedDialogs dialogs;
        if (row.circle)
            answerJa(dialogs);
        for (const Key &key : row.keys) {
            QApplication::setActiveWindow(&window);
            QTest::keyClick(&keyTarget(window), Qt::Key(key.key), key.modifiers);
        }
        // A button pressed by a key is clicked a moment later.
        EXPECT_TRUE(QTest::qWaitFor([] { return runningCommand.cmdState == idleState; }, 2000))
            << form->statusPanelText(1).toStdString();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(pointsAfter(3), row.circle ? circle : QStringList{});
        if (row.circle)
            undoOnce();
        EXPECT_TRUE(pointsAfter(3).isEmpty());
    }
}

// Esc with the keyboard in the window of a running command ends the
// command, as Esc on the map does.
TEST_F(CommandWindowKeys, EscInTheWindowOfARunningCommandEndsTheCommand)
{
    createToolWindows(*form);
    const struct {
        const char *name;
        std::function<QWidget *()> open;
    } rows[] = {
        {"Radius", [this]() -> QWidget * { return &radiusTyped(); }},
        {"Afstand",
         [this]() -> QWidget * {
             start("Afstand1");
             return &TafstFrm::of(form.get());
         }},
        {"Cirk./Cirk. 1",
         [this]() -> QWidget * {
             start("CirkCirk11");
             click(pixel(200, 80));
             click(pixel(240, 80));
             return form->findChild<TaddPktFrm *>(QStringLiteral("TaddPktFrm"));
         }},
        {"Udvælg, over a running Radius",
         [this]() -> QWidget * {
             start("Radius1");
             auto *tools = form->findChild<QWidget *>(QStringLiteral("TUdvTFrm"));
             if (tools)
                 tools->show();
             return tools;
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QWidget *window = row.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        ASSERT_NE(runningCommand.cmdState, idleState);
        QApplication::setActiveWindow(window);
        if (QWidget *first = window->nextInFocusChain(); first && first->window() == window)
            first->setFocus();
        QTest::keyClick(&keyTarget(*window), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(runningCommand.cmdState, idleState);
        window->hide();
    }
}

}  // namespace
