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

#include "commands/windowwalkfixture.h"

#include "core/errorwindow.h"
#include "core/numberfieldwatch.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <cstdio>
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

class EverySpinBox : public qeltest::WindowWalkTest {};

TEST_F(EverySpinBox, EachSpinBoxOfEveryWindowTakesATextAsTypedOrRefusesItByNameAndNeverChangesIt)
{
    SpinWalk walk;
    walkEveryWindow([&walk](QWidget &window, const QString &how) { walk.walk(window, how); });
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
