// Every spin box of every window the program opens, found by walking: the
// tool windows of the main window (their own list), and every window that
// an item of the main window's menu bar opens, the modal ones as they are
// shown and the others once the item has run. Each spin box of each window
// is given "1,5", "-45", "1e308" and "abc" key by key and left with Tab: the
// text is taken exactly as typed (its value is the number typed) or refused
// with the one message naming the field, and it is never changed behind the
// user's back. The spin box's own reading took "1,5" as 15 by its locale's
// group separator, and a window that answered the new value ("Størrelse"
// of "Ny tekst" sets its step by it) wrote 15 over the text.

#include "commands/measurefixture.h"

#include "core/errorwindow.h"
#include "core/numberfieldwatch.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "toolwindows/toolwindows.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const char *const spinTexts[] = {"1,5", "-45", "1e308", "abc"};

// What one spin box did with one text.
struct SpinTrial {
    QString window;
    QString field;
    QString object;  // the spin box's object name, for the reader
    QString windowWords;  // what the window shows of words: labels, titles, the field's tip
    QString typed;
    QString expectedRefusal;  // empty: the text is one the field takes
    double takenValue = 0;
    QString afterTyping;
    QString afterLeaving;
    QStringList told;
    double value = 0;
};

QString shownBound(double value) { return QString::number(value, 'g', 15); }

// What the field must answer the text, written out from its minimum,
// maximum and decimals: a plain number with a decimal point within them is
// taken; a number with a decimal comma that would be taken with a point is
// refused saying to use the point; anything else is refused by what the
// field accepts.
std::optional<double> takenNumber(const QString &text, double minimum, double maximum, bool whole)
{
    static const QRegularExpression plainNumber(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!plainNumber.match(text).hasMatch())
        return std::nullopt;
    const double value = text.toDouble();
    if (value < minimum || value > maximum || (whole && value != std::floor(value)))
        return std::nullopt;
    return value;
}

QString expectedRefusal(const QString &field, const QString &text, double minimum, double maximum, bool whole)
{
    if (takenNumber(text, minimum, maximum, whole))
        return {};
    QString pointed = text;
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.contains(QLatin1Char(',')) && takenNumber(pointed, minimum, maximum, whole))
        return field + QStringLiteral(": Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: ") +
               pointed + QStringLiteral(" - Prøv igen!");
    return field + QStringLiteral(": Der skal indtastes ") + (whole ? QStringLiteral("et helt tal") : QStringLiteral("et tal")) +
           QStringLiteral(" fra ") + shownBound(minimum) + QStringLiteral(" til ") + shownBound(maximum) +
           QStringLiteral(" - Prøv igen!");
}

QLineEdit *editOf(QAbstractSpinBox &spin)
{
    return spin.findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

// The text of the spin box without its prefix and suffix, as typed.
QString typedText(QAbstractSpinBox &spin)
{
    QString text = editOf(spin)->text();
    QString prefix, suffix;
    if (auto *whole = qobject_cast<QSpinBox *>(&spin)) {
        prefix = whole->prefix();
        suffix = whole->suffix();
    } else if (auto *numbers = qobject_cast<QDoubleSpinBox *>(&spin)) {
        prefix = numbers->prefix();
        suffix = numbers->suffix();
    }
    if (text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (text.endsWith(suffix))
        text.chop(suffix.size());
    return text;
}

double valueOf(const QAbstractSpinBox &spin)
{
    if (const auto *whole = qobject_cast<const QSpinBox *>(&spin))
        return whole->value();
    return qobject_cast<const QDoubleSpinBox *>(&spin)->value();
}

// The pages of tab and stacked widgets that hold the widget, brought into
// sight.
void bringIntoSight(QWidget &widget)
{
    for (QWidget *w = &widget; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        if (auto *stack = qobject_cast<QStackedWidget *>(parent)) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
    }
}

// The spin boxes of the window, each given every text in turn.
class SpinWalk {
public:
    std::vector<SpinTrial> trials;
    std::set<QString> windows;  // window titles walked, with a spin box or not

    void walk(QWidget &window, const QString &how)
    {
        const QString title = how + QStringLiteral(": ") + window.windowTitle();
        windows.insert(title);
        const QList<QAbstractSpinBox *> spins = window.findChildren<QAbstractSpinBox *>();
        for (QAbstractSpinBox *found : spins) {
            const QPointer<QAbstractSpinBox> spin(found);
            if (!qobject_cast<QSpinBox *>(found) && !qobject_cast<QDoubleSpinBox *>(found))
                continue;  // a date or time edit
            bringIntoSight(*found);
            // A field that matters only under a switch is typed into with
            // its switch on, as a user would.
            if (auto *onSwitch = qobject_cast<QAbstractButton *>(
                    found->property(numberFieldSwitchProperty).value<QObject *>());
                onSwitch && !onSwitch->isChecked())
                onSwitch->click();
            // A field shut for typing, or hidden by its window, is not typed
            // into: it holds what the window put there.
            if (!found->isVisible() || !found->isEnabled() || found->isReadOnly())
                continue;
            const bool whole = qobject_cast<QSpinBox *>(found) ||
                               qobject_cast<QDoubleSpinBox *>(found)->decimals() == 0;
            const double minimum = qobject_cast<QSpinBox *>(found) ? qobject_cast<QSpinBox *>(found)->minimum()
                                                                    : qobject_cast<QDoubleSpinBox *>(found)->minimum();
            const double maximum = qobject_cast<QSpinBox *>(found) ? qobject_cast<QSpinBox *>(found)->maximum()
                                                                    : qobject_cast<QDoubleSpinBox *>(found)->maximum();
            const QString field = spinBoxFieldName(*found);
            QString words = found->toolTip() + QLatin1Char(' ') + found->accessibleName();
            for (const QLabel *label : window.findChildren<QLabel *>())
                words += QLatin1Char(' ') + label->text();
            for (const QGroupBox *group : window.findChildren<QGroupBox *>())
                words += QLatin1Char(' ') + group->title();
            words.remove(QLatin1Char('&'));
            const QString before = typedText(*found);
            for (const char *text : spinTexts) {
                if (!spin || !spin->isVisible())
                    break;
                SpinTrial trial;
                trial.window = title;
                trial.field = field;
                trial.object = found->objectName();
                trial.windowWords = words;
                trial.typed = QString::fromLatin1(text);
                trial.expectedRefusal = expectedRefusal(field, trial.typed, minimum, maximum, whole);
                trial.takenValue = trial.typed.toDouble();
                QApplication::setActiveWindow(&window);
                spin->setFocus();
                spin->selectAll();
                resetErrorWindow();
                QTest::keyClicks(spin, trial.typed);
                trial.afterTyping = typedText(*spin);
                QTest::keyClick(spin, Qt::Key_Tab);
                QCoreApplication::processEvents();
                if (!spin)
                    break;
                trial.told = errWinShownMessages();
                trial.afterLeaving = typedText(*spin);
                trial.value = valueOf(*spin);
                resetErrorWindow();
                trials.push_back(trial);
            }
            // What the window put there, for the window to go on with.
            if (spin && spin->isVisible()) {
                spin->setFocus();
                spin->selectAll();
                QTest::keyClicks(spin, before);
                resetErrorWindow();
            }
        }
    }
};

// Every modal window shown is walked and then cancelled; every message box
// is answered by its cancel, no or OK; every file dialog is cancelled.
class WalkingDialogs : public platform::DialogHandler {
public:
    explicit WalkingDialogs(SpinWalk &walk) : m_previous(&platform::dialogHandler()), m_walk(walk)
    {
        platform::setDialogHandler(this);
    }
    ~WalkingDialogs() override { platform::setDialogHandler(m_previous); }
    WalkingDialogs(const WalkingDialogs &) = delete;
    WalkingDialogs &operator=(const WalkingDialogs &) = delete;

    QString item;  // the menu item that runs now
    int shown = 0;  // modal windows shown for it

    int modal(QDialog &dialog) override
    {
        // A command that asks again after a cancel is not walked again.
        if (++shown > 3)
            return QDialog::Rejected;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        m_walk.walk(dialog, item);
        dialog.hide();
        return QDialog::Rejected;
    }
    QMessageBox::StandardButton message(const platform::MessageRequest &request, QWidget *) override
    {
        for (const QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort,
                                                         QMessageBox::Close, QMessageBox::Ok})
            if (request.buttons & button)
                return button;
        return QMessageBox::NoButton;
    }
    platform::FileDialogAnswer fileDialog(const platform::FileDialogRequest &, QWidget *) override { return {}; }

private:
    platform::DialogHandler *m_previous;
    SpinWalk &m_walk;
};

// The items of the bar that end the program: the walk needs it open.
bool endsProgram(const QAction &item) { return item.objectName() == QLatin1String("Exit1"); }

class EverySpinBox : public qeltest::MeasureCommandTest {
protected:
    void documentWithSelection()
    {
        measureForm({pointAt("1", "K1.0", 200, 80), pointAt("2", "K1.0", 240, 80), pointAt("3", "K1.0", 240, 120),
                     pointAt("4", "K1.0", 200, 120), pointAt("5", "L.1", 210, 90), pointAt("6", "L.9", 230, 90)});
        start("Vlgalle1");
    }

    // Every visible window but the main window and the error window.
    std::set<QWidget *> shownWindows() const
    {
        std::set<QWidget *> shown;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != form.get() && window->isVisible() && !qobject_cast<TerrFrm *>(window) &&
                !qobject_cast<QMenu *>(window))
                shown.insert(window);
        return shown;
    }

    // The windows the items of the window's own menu bar open, walked
    // as those of the main window are.
    void walkMenusOf(QWidget &window, WalkingDialogs &dialogs, SpinWalk &walk)
    {
        auto *bar = window.findChild<QMenuBar *>();
        if (!bar)
            return;
        const QPointer<QWidget> guarded(&window);
        const QString opener = dialogs.item;
        std::vector<QPointer<QAction>> items;
        std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &actions) {
            for (QAction *action : actions) {
                if (action->menu())
                    collect(action->menu()->actions());
                else if (!action->isSeparator() && action->isEnabled())
                    items.emplace_back(action);
            }
        };
        collect(bar->actions());
        for (const QPointer<QAction> &item : items) {
            if (!guarded || !guarded->isVisible() || !item || !item->isEnabled())
                continue;
            const std::set<QWidget *> before = shownWindows();
            dialogs.item = opener + QStringLiteral(" > ") + item->text().remove(QLatin1Char('&'));
            dialogs.shown = 0;
            item->trigger();
            QCoreApplication::processEvents();
            for (QWidget *shown : shownWindows())
                if (!before.count(shown) && shown != guarded) {
                    const QPointer<QWidget> opened(shown);
                    walk.walk(*shown, dialogs.item);
                    if (opened)
                        opened->hide();
                }
            resetErrorWindow();
        }
        dialogs.item = opener;
    }

    // Walks every tool window and every window the items of the menu bar
    // open.
    void walkEveryWindow(SpinWalk &walk)
    {
        const platform::OpenUrlHandler outside = platform::setOpenUrlHandler([](const QUrl &) { return true; });
        // A menu or window opened past the program's one way of showing
        // them modally would wait for a user: it is closed and named.
        QTimer watchdog;
        QStringList unanswered;
        QObject::connect(&watchdog, &QTimer::timeout, [&unanswered] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                unanswered << popup->objectName();
                popup->close();
            }
        });
        watchdog.start(1000);
        documentWithSelection();
        createToolWindows(*form);
        for (const QString &name : toolWindowNames()) {
            auto *window = form->findChild<QWidget *>(name);
            if (!window) {
                ADD_FAILURE() << "no tool window " << name.toStdString();
                continue;
            }
            window->show();
            walk.walk(*window, QStringLiteral("tool window ") + name);
            window->hide();
        }
        TearDown();
        SetUp();
        documentWithSelection();
        std::vector<QString> items;
        for (QAction *item : form->menus.items())
            if (!item->menu() && !item->isSeparator() && !item->objectName().isEmpty() && !endsProgram(*item))
                items.push_back(item->objectName());
        for (const QString &name : items) {
            SCOPED_TRACE(name.toStdString());
            QAction *item = form->menus.item(name);
            if (!item || !item->isEnabled())
                continue;
            const std::set<QWidget *> before = shownWindows();
            {
                WalkingDialogs dialogs(walk);
                dialogs.item = QStringLiteral("menu item ") + name;
                item->trigger();
                QCoreApplication::processEvents();
                for (QWidget *window : shownWindows())
                    if (!before.count(window)) {
                        const QPointer<QWidget> guarded(window);
                        walk.walk(*window, dialogs.item);
                        // A window with menus of its own (the text editor):
                        // the windows its items open are walked too.
                        if (guarded)
                            walkMenusOf(*guarded, dialogs, walk);
                        if (guarded)
                            guarded->hide();
                    }
            }
            resetErrorWindow();
            // The next item starts from the same document, no command running.
            TearDown();
            SetUp();
            documentWithSelection();
        }
        platform::setOpenUrlHandler(outside);
        EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(QStringLiteral(", ")).toStdString();
    }
};

TEST_F(EverySpinBox, EachSpinBoxOfEveryWindowTakesATextAsTypedOrRefusesItByNameAndNeverChangesIt)
{
    SpinWalk walk;
    walkEveryWindow(walk);
    // The walk reaches the windows of the text commands, where "1,5" was
    // read as 15, and the tool windows.
    std::set<QString> fields;
    for (const SpinTrial &trial : walk.trials)
        fields.insert(trial.window + QStringLiteral(" | ") + trial.field);
    const auto reached = [&fields](const char *window, const char *field) {
        for (const QString &f : fields)
            if (f.contains(QString::fromUtf8(window)) && f.endsWith(QStringLiteral("| ") + QString::fromUtf8(field)))
                return true;
        return false;
    };
    EXPECT_TRUE(reached("Nytekst1", "Størrelse"));
    EXPECT_TRUE(reached("Tekstattrib1", "Størrelse"));
    EXPECT_TRUE(reached("tool window TskiterparTFrm", "Størrelse"));
    for (const SpinTrial &trial : walk.trials) {
        SCOPED_TRACE((trial.window + QStringLiteral(" | ") + trial.field + QStringLiteral(" (") + trial.object + QStringLiteral(") with \"") + trial.typed +
                      QStringLiteral("\""))
                         .toStdString());
        // Named by the window's own words, not by the program's name of
        // the widget.
        EXPECT_FALSE(trial.field.isEmpty());
        for (const QString &word : trial.field.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_TRUE(trial.windowWords.contains(word)) << word.toStdString();
        EXPECT_FALSE(trial.field.contains(QLatin1Char('\n')));
        EXPECT_EQ(trial.afterTyping, trial.typed) << "changed while typed";
        if (trial.expectedRefusal.isEmpty()) {
            // Taken: the value is the number typed, shown as the spin box
            // writes it.
            EXPECT_TRUE(trial.told.isEmpty()) << trial.told.join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(trial.value, trial.takenValue);
            EXPECT_EQ(trial.afterLeaving.toDouble(), trial.takenValue);
        } else {
            EXPECT_EQ(trial.told, QStringList{trial.expectedRefusal});
            EXPECT_EQ(trial.afterLeaving, trial.typed) << "changed as it was left";
        }
    }
    // Printed for the reader: what the walk found.
    std::printf("walked %zu windows, %zu spin boxes\n", walk.windows.size(), fields.size());
    if (qEnvironmentVariableIsSet("QEL_SPIN_WALK_LIST"))
        for (const QString &field : fields)
            std::printf("  %s\n", qPrintable(field));
}

}  // namespace
