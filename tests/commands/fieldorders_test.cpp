// Fields of a window that bound each other: a least and a greatest value
// ("Min. Z" and "Max. Z", "Min" and "Max" of an area, "Fra" and "Til"),
// found by the names of the number fields of every window the program
// opens (commands/windowwalkfixture.h), not by a list of windows. Each such
// pair is an order of the one number check, or one of the few pairs below
// that bound nothing of each other, and each order is walked: the user
// types the two the wrong way round and goes from one field to the other
// (as he does to mend them) without a word; the window's OK tells it once,
// naming both, with the focus in the field he typed in last; mended, OK no
// longer tells it. The circle intersection's two distances likewise:
// leaving one tells nothing of the other, "&Beregn" names both.

#include "commands/windowwalkfixture.h"

#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "gisio/gisimportdialog.h"
#include "params/servicerecords.h"
#include "support/recordingcontext.h"
#include "terrain/netdialogs.h"
#include "terrain/pointcoloursdialog.h"
#include "terrain/terrainpicturedialog.h"
#include "webservices/wcssettingsdialog.h"
#include "webservices/wfssettingsdialog.h"
#include "webservices/wmssettingsdialog.h"
#include "windows/constructnewpoint.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A field's name split into its bound ("Min", "Max", "Fra", "Til", before
// or after what it bounds) and what it bounds; none for a field that
// bounds nothing.
struct BoundName {
    bool lower = false;
    QString bounds;
};

std::optional<BoundName> boundName(const QString &name)
{
    static const QRegularExpression before(QStringLiteral("^(Min|Max|Minimum|Maximum|Fra|Til)\\.?(?:\\s+(.+))?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression after(QStringLiteral("^(.+?)\\s+(min|max|minimum|maximum)\\.?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString word, bounds;
    if (const QRegularExpressionMatch match = before.match(name); match.hasMatch()) {
        word = match.captured(1);
        bounds = match.captured(2);
    } else if (const QRegularExpressionMatch match = after.match(name); match.hasMatch()) {
        word = match.captured(2);
        bounds = match.captured(1);
    } else {
        return std::nullopt;
    }
    word = word.toLower();
    return BoundName{word.startsWith(QLatin1String("min")) || word == QLatin1String("fra"), bounds.toLower()};
}

// The pairs of number fields of the window whose names bound the same.
std::vector<std::pair<NumberField, NumberField>> namedPairs(const QWidget &window)
{
    std::vector<NumberField> fields = watchedFieldsOf(window);
    for (const NumberField &spin : spinBoxFieldsOf(window))
        fields.push_back(spin);
    std::vector<std::pair<NumberField, NumberField>> pairs;
    for (const NumberField &low : fields)
        for (const NumberField &high : fields) {
            const std::optional<BoundName> a = boundName(low.name), b = boundName(high.name);
            if (a && b && a->lower && !b->lower && a->bounds == b->bounds)
                pairs.emplace_back(low, high);
        }
    return pairs;
}

// Pairs of fields named as bounds that bound nothing of each other, by
// the window's title and the two names, with the reason. None now: the
// scales of the web services, where 0 is no limit, are an order that lets
// 0 through.
struct UnorderedPair {
    const char *window;
    const char *lower;
    const char *upper;
    const char *reason;
};
const std::vector<UnorderedPair> unorderedPairs = {};

bool listedUnordered(const QString &title, const NumberField &lower, const NumberField &upper)
{
    return std::any_of(unorderedPairs.begin(), unorderedPairs.end(), [&](const UnorderedPair &listed) {
        return title == QString::fromUtf8(listed.window) && lower.name == QString::fromUtf8(listed.lower) &&
               upper.name == QString::fromUtf8(listed.upper);
    });
}

// The widget a user clicks or types in for the field's edit.
QWidget &focusWidgetOf(QLineEdit &edit)
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit.parentWidget()))
        return *spin;
    if (auto *combo = qobject_cast<QComboBox *>(edit.parentWidget()))
        return *combo;
    return edit;
}

// Brings the pages holding the widget into sight and its switch on.
void bringIntoUse(QWidget &widget)
{
    for (QWidget *w = &widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget())) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
    QWidget &field = focusWidgetOf(*qobject_cast<QLineEdit *>(&widget));
    if (auto *onSwitch = qobject_cast<QAbstractButton *>(field.property(numberFieldSwitchProperty).value<QObject *>());
        onSwitch && !onSwitch->isChecked())
        onSwitch->click();
}

// The button by which the window goes on: its "&OK", else its "&Start".
QPushButton *goOnButton(QWidget &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (button->isVisible() && (button->text() == QLatin1String("&OK") || button->text() == QLatin1String("&Start") ||
                                    button->text() == QLatin1String("OK")))
            return button;
    return nullptr;
}

// A click into the field, as a user goes to it.
void clickInto(QLineEdit &edit) { QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.rect().center()); }

// The text typed over what the field holds.
void typeOver(QLineEdit &edit, const QString &text)
{
    clickInto(edit);
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

// The order walked in the shown window, as a user mends two fields typed
// the wrong way round; false when the window closed.
bool walkOrder(QWidget &window, const NumberFieldOrder &order)
{
    SCOPED_TRACE(order.lower.name.toStdString() + " / " + order.upper.name.toStdString());
    QLineEdit &lower = *order.lower.edit;
    QLineEdit &upper = *order.upper.edit;
    bringIntoUse(lower);
    QPushButton *goOn = goOnButton(window);
    if (!goOn) {
        ADD_FAILURE() << "no button by which the window goes on";
        return true;
    }
    resetErrorWindow();

    // The wrong way round; the user goes back and forth to mend it. (No
    // value is the start of a scale "Symbologi" lists: its combo box would
    // complete it.)
    typeOver(lower, QStringLiteral("73"));
    typeOver(upper, QStringLiteral("42"));
    clickInto(lower);
    QCoreApplication::processEvents();
    clickInto(upper);
    QCoreApplication::processEvents();
    clickInto(lower);
    QCoreApplication::processEvents();
    EXPECT_EQ(errWinShownMessages(), QStringList{}) << "told as a field was left";
    EXPECT_EQ(window.focusWidget(), &focusWidgetOf(lower)) << "the keyboard went elsewhere";

    // OK names both; the field typed last is the one to mend.
    const auto okTells = [&](const NumberField &mend, const char *relation, const NumberField &other, const char *otherText) {
        resetErrorWindow();
        QTest::mouseClick(goOn, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{mend.name + QStringLiteral(": Der skal indtastes et tal ") + QString::fromUtf8(relation) +
                              QLatin1Char(' ') + other.name + QStringLiteral(" (") + QLatin1String(otherText) +
                              QStringLiteral(") - Prøv igen!")});
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.focusWidget(), &focusWidgetOf(*mend.edit));
    };
    const bool equalTaken = order.rule.equalTaken;
    okTells(order.upper, equalTaken ? "på mindst" : "større end", order.lower, "73");
    typeOver(lower, QStringLiteral("45"));
    okTells(order.lower, equalTaken ? "på højst" : "mindre end", order.upper, "42");

    // Mended: OK says nothing of the two.
    resetErrorWindow();
    typeOver(lower, QStringLiteral("3"));
    const std::vector<NumberField> both{order.lower, order.upper};
    EXPECT_TRUE(checkNumberFields(both));
    EXPECT_EQ(errWinShownMessages(), QStringList{});
    resetErrorWindow();
    return window.isVisible();
}

// What the walk found: every window it looked at, and each pair of fields
// that bound each other as "window | lower / upper".
struct PairWalk {
    std::set<QString> windows;
    std::set<QString> pairs;
    int walkedOrders = 0;  // orders typed into as a user mends them

    void look(QWidget &window, const QString &how)
    {
        const QString title = how + QStringLiteral(": ") + window.windowTitle();
        SCOPED_TRACE(title.toStdString());
        windows.insert(title);
        installNumberFieldWatch();
        QApplication::setActiveWindow(&window);
        const std::vector<NumberFieldOrder> orders = numberFieldOrdersOf(window);
        if (qEnvironmentVariableIsSet("QEL_PAIR_WALK_FIELDS")) {
            std::printf("%s\n", qPrintable(title));
            for (const NumberField &field : watchedFieldsOf(window))
                std::printf("  %s\n", qPrintable(field.name));
            for (const NumberField &field : spinBoxFieldsOf(window))
                std::printf("  %s\n", qPrintable(field.name));
        }
        for (const auto &[low, high] : namedPairs(window)) {
            pairs.insert(title + QStringLiteral(" | ") + low.name + QStringLiteral(" / ") + high.name);
            const bool declared = std::any_of(orders.begin(), orders.end(), [&low = low, &high = high](const NumberFieldOrder &o) {
                return o.lower.edit == low.edit && o.upper.edit == high.edit;
            });
            EXPECT_TRUE(declared || listedUnordered(window.windowTitle(), low, high))
                << "not checked together in \"" << window.windowTitle().toStdString() << "\": " << low.name.toStdString()
                << " (" << low.edit->objectName().toStdString() << "), " << high.name.toStdString() << " ("
                << high.edit->objectName().toStdString() << ")";
        }
        // Every pair in order to begin with: each is walked alone.
        for (const NumberFieldOrder &order : orders) {
            order.lower.edit->setText(QStringLiteral("1"));
            order.upper.edit->setText(QStringLiteral("2"));
        }
        // Fields shut for typing (a page of "GIS --> Qel" before a source
        // is chosen) are not typed into: the user cannot.
        for (const NumberFieldOrder &order : orders) {
            bringIntoUse(*order.lower.edit);
            if (!focusWidgetOf(*order.lower.edit).isEnabled() || !focusWidgetOf(*order.upper.edit).isEnabled())
                continue;
            ++walkedOrders;
            if (!walkOrder(window, order))
                break;
        }
        resetErrorWindow();
    }
};

// Windows the walk does not open by itself, each with why: the walk picks
// nothing on the map and answers every question by cancelling it, and the
// test's project lists no web service.
struct BuiltWindow {
    const char *why;
    std::function<std::unique_ptr<QWidget>()> make;
};

template <typename Window, typename... Arguments>
std::function<std::unique_ptr<QWidget>()> made(Arguments... arguments)
{
    return [arguments...] { return std::unique_ptr<QWidget>(std::make_unique<Window>(arguments...)); };
}

std::vector<BuiltWindow> windowsPastAFileOrAServer(RecordingContext &context)
{
    return {
        {"Dan 3D Terræn, a rectangle picked", made<Tdan3DBitmapF>()},
        {"Punktfarve, \"Farveforløb udfra Z-værdi ?\" answered Ja", made<Tdan3DBitmapPntF>()},
        {"Dan net, its points accepted", made<TgridzintF>()},
        {"GIS import, a source file chosen",
         [&context] {
             // Its settings pages open once a source is chosen.
             auto import = std::make_unique<Tqel3shpF>(context, nullptr);
             for (int page = 0; page < import->PageControl1->count(); ++page)
                 import->PageControl1->setTabEnabled(page, true);
             return std::unique_ptr<QWidget>(std::move(import));
         }},
        {"WMS list > Redigér", made<TWMSF2>(WMS_Type{})},
        {"WFS list > Redigér", made<TWFSF2>(WFS_Type{}, QStringList{})},
        {"WCS list > Redigér", made<TWCSF2>(WCS_Type{})},
    };
}

class FieldOrders : public qeltest::WindowWalkTest {};

TEST_F(FieldOrders, TwoFieldsThatBoundEachOtherAreCheckedTogetherOnlyAsTheWindowGoesOn)
{
    installNumberFieldWatch();
    PairWalk walk;
    walkEveryWindow([&walk](QWidget &window, const QString &how) { walk.look(window, how); });
    RecordingContext context;
    for (const BuiltWindow &built : windowsPastAFileOrAServer(context)) {
        const std::unique_ptr<QWidget> window = built.make();
        window->show();
        walk.look(*window, QString::fromUtf8(built.why));
    }

    // The walk reaches the windows where two fields trapped the keyboard.
    const auto reached = [&walk](const char *window, const char *pair) {
        return std::any_of(walk.pairs.begin(), walk.pairs.end(), [&](const QString &found) {
            return found.contains(QString::fromUtf8(window)) && found.endsWith(QStringLiteral("| ") + QString::fromUtf8(pair));
        });
    };
    EXPECT_TRUE(reached(": 3D Terræn", "Min. Z / Max. Z"));
    EXPECT_TRUE(reached(": 3D Farver", "Min. Z / Max. Z"));
    EXPECT_TRUE(reached(": Z-Intervaller", "Min. Z / Max. Z"));
    EXPECT_TRUE(reached(": Ret symbologi", "Min. Skala / Max. Skala"));
    EXPECT_TRUE(reached(": GIS --> Qel", "Min Y / Max Y"));
    EXPECT_TRUE(reached(": GIS --> Qel", "Min X / Max X"));
    for (const char *service : {": WMS Indstillinger", ": WFS indstillinger", ": WCS Indstillinger"})
        EXPECT_TRUE(reached(service, "Min skala / Max skala")) << service;
    // A walk that found nothing would pass by finding nothing wrong.
    EXPECT_GE(walk.windows.size(), 100u);
    EXPECT_GE(walk.walkedOrders, 9);
    std::printf("walked %zu windows, %zu pairs of fields that bound each other, %d orders typed into\n",
                walk.windows.size(), walk.pairs.size(), walk.walkedOrders);
    for (const QString &pair : walk.pairs)
        std::printf("  %s\n", qPrintable(pair));
}

// The scales of a web service: "Min skala" above "Max skala" would leave
// the service never fetched, and is told naming both; a scale of 0 is no
// limit, below or above the other.
TEST_F(FieldOrders, TheScalesOfAWebServiceAreOrderedButAScaleOfNoneBoundsNothing)
{
    installNumberFieldWatch();
    struct Scales {
        const char *lower;
        const char *upper;
        const char *told;  // empty: OK takes them
    };
    const Scales table[] = {
        {"5000", "2000", "Max skala: Der skal indtastes et tal på mindst Min skala (5000) - Prøv igen!"},
        {"5000", "0", ""},
        {"0", "2000", ""},
        {"2000", "2000", ""},
        {"500", "2000", ""},
    };
    RecordingContext context;
    std::vector<BuiltWindow> services = windowsPastAFileOrAServer(context);
    services.erase(services.begin(), services.begin() + 4);  // the windows of terrain and GIS import
    for (const BuiltWindow &built : services)
        for (const Scales &row : table) {
            SCOPED_TRACE(std::string(built.why) + ": " + row.lower + " / " + row.upper);
            const std::unique_ptr<QWidget> window = built.make();
            auto &dialog = dynamic_cast<QDialog &>(*window);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            const auto pairs = namedPairs(dialog);
            const auto scales = std::find_if(pairs.begin(), pairs.end(), [](const auto &pair) {
                return pair.first.name == QLatin1String("Min skala") && pair.second.name == QLatin1String("Max skala");
            });
            ASSERT_NE(scales, pairs.end());
            resetErrorWindow();
            typeOver(*scales->first.edit, QString::fromLatin1(row.lower));
            typeOver(*scales->second.edit, QString::fromLatin1(row.upper));
            QTest::mouseClick(goOnButton(dialog), Qt::LeftButton);
            QCoreApplication::processEvents();
            if (*row.told) {
                EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(row.told)});
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(dialog.focusWidget(), scales->second.edit);
            } else {
                EXPECT_EQ(errWinShownMessages(), QStringList{});
                EXPECT_EQ(dialog.result(), QDialog::Accepted);
            }
            resetErrorWindow();
        }
}

// "Cirk./Cirk. 1": the base picked, two distances that give no crossing.
// Changing one and going to the other tells nothing; "&Beregn" names both
// and puts the focus in the one typed last; Enter in a distance does the
// same.
TEST_F(FieldOrders, TheCircleDistancesAreToldTogetherOnlyWhenThePointIsAskedFor)
{
    installNumberFieldWatch();
    measureForm({pointAt("1", "K1.0", 200, 80), pointAt("2", "K1.0", 240, 80)});
    start("CirkCirk11");
    click(pixel(200, 80));
    click(pixel(240, 80));
    auto *window = form->findChild<TaddPktFrm *>(QStringLiteral("TaddPktFrm"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    QApplication::setActiveWindow(window);
    resetErrorWindow();

    typeOver(*window->P1AEdit, QStringLiteral("30"));
    typeOver(*window->P2AEdit, QStringLiteral("30"));  // the points are 40 apart: a crossing
    clickInto(*window->P1AEdit);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->Button1->isEnabled());
    typeOver(*window->P1AEdit, QStringLiteral("5"));  // 5 and 30 do not meet
    clickInto(*window->P2AEdit);
    QCoreApplication::processEvents();
    EXPECT_EQ(errWinShownMessages(), QStringList{}) << "told as the distance was left";
    EXPECT_EQ(window->focusWidget(), window->P2AEdit);
    EXPECT_FALSE(window->Button1->isEnabled());

    const QString noCrossing = QStringLiteral(
        "Cirklerne skærer ikke hinanden: Afst. 1 = 5 og Afst. 2 = 30 giver intet punkt - ret Afst. 1 - Prøv igen!");
    window->Button4->click();  // "&Beregn"
    QCoreApplication::processEvents();
    EXPECT_EQ(errWinShownMessages(), QStringList{noCrossing});
    EXPECT_EQ(window->focusWidget(), window->P1AEdit);

    resetErrorWindow();
    typeOver(*window->P2AEdit, QStringLiteral("60"));
    QTest::keyClick(window->P2AEdit, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(errWinShownMessages(),
              QStringList{QStringLiteral("Cirklerne skærer ikke hinanden: Afst. 1 = 5 og Afst. 2 = 60 giver intet punkt - "
                                         "ret Afst. 2 - Prøv igen!")});
    EXPECT_EQ(window->focusWidget(), window->P2AEdit) << window->focusWidget()->objectName().toStdString();

    resetErrorWindow();
    typeOver(*window->P2AEdit, QStringLiteral("42"));
    QTest::keyClick(window->P2AEdit, Qt::Key_Return);
    EXPECT_EQ(errWinShownMessages(), QStringList{});
    EXPECT_TRUE(window->Button1->isEnabled());
}

}  // namespace
