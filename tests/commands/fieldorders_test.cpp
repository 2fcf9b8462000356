// Fields of a window that bound each other: a least and a greatest value
// ("Min. Z" and "Max. Z", "Min" and "Max" of an area, "Fra" and "Til"),
// found in each window below by the names of its number fields. Each such
// pair is an order of the one number check, and each order is walked: the
// user types the two the wrong way round and goes from one field to the
// other (as he does to mend them) without a word; OK tells it once, naming
// both, with the focus in the field he typed in last; mended, OK no longer
// tells it. The circle intersection's two distances likewise: leaving one
// tells nothing of the other, "&Beregn" names both.

#include "commands/measurefixture.h"

#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "editor/redkodform.h"
#include "gisio/gisimportdialog.h"
#include "support/recordingcontext.h"
#include "terrain/netdialogs.h"
#include "terrain/pointcoloursdialog.h"
#include "terrain/terrainpicturedialog.h"
#include "windows/constructnewpoint.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The windows whose fields are searched for pairs.
struct OrderedWindow {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

RecordingContext &importContext()
{
    static RecordingContext context;
    return context;
}

template <typename Window>
std::function<std::unique_ptr<QWidget>()> made()
{
    return [] { return std::unique_ptr<QWidget>(std::make_unique<Window>()); };
}

const std::vector<OrderedWindow> &orderedWindows()
{
    static const std::vector<OrderedWindow> windows = {
        {"Dan 3D Terræn", made<Tdan3DBitmapF>()},
        {"3D Farver", made<Tdan3DBitmapPntF>()},
        {"Z-Intervaller", made<TgridzintF>()},
        {"Symbologi (Redigér kode)", [] { return std::unique_ptr<QWidget>(std::make_unique<TredKodfrm>(table_type{})); }},
        {"GIS import",
         [] {
             auto window = std::make_unique<Tqel3shpF>(importContext(), nullptr);
             // Its settings pages open once a source is chosen.
             for (int page = 0; page < window->PageControl1->count(); ++page)
                 window->PageControl1->setTabEnabled(page, true);
             return std::unique_ptr<QWidget>(std::move(window));
         }},
    };
    return windows;
}

// A field's name split into its bound ("Min", "Max", "Fra", "Til") and
// what it bounds; none for a field that bounds nothing.
struct BoundName {
    bool lower = false;
    QString bounds;
};

std::optional<BoundName> boundName(const QString &name)
{
    static const QRegularExpression bound(QStringLiteral("^(Min|Max|Fra|Til)\\.?\\s+(.+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = bound.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const QString word = match.captured(1).toLower();
    return BoundName{word == QLatin1String("min") || word == QLatin1String("fra"), match.captured(2)};
}

// The pairs of number fields of the window whose names bound the same.
std::vector<std::pair<QLineEdit *, QLineEdit *>> namedPairs(const QWidget &window)
{
    std::vector<NumberField> fields = watchedFieldsOf(window);
    for (const NumberField &spin : spinBoxFieldsOf(window))
        fields.push_back(spin);
    std::vector<std::pair<QLineEdit *, QLineEdit *>> pairs;
    for (const NumberField &low : fields)
        for (const NumberField &high : fields) {
            const std::optional<BoundName> a = boundName(low.name), b = boundName(high.name);
            if (a && b && a->lower && !b->lower && a->bounds == b->bounds)
                pairs.emplace_back(low.edit, high.edit);
        }
    return pairs;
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
        if (button->isVisible() && (button->text() == QLatin1String("&OK") || button->text() == QLatin1String("&Start")))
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

class FieldOrders : public qeltest::MeasureCommandTest {};

TEST_F(FieldOrders, TwoFieldsThatBoundEachOtherAreCheckedTogetherOnlyAsTheWindowGoesOn)
{
    installNumberFieldWatch();
    for (const OrderedWindow &entry : orderedWindows()) {
        SCOPED_TRACE(entry.name);
        const QPointer<QWidget> window = entry.make().release();
        window->show();
        QApplication::setActiveWindow(window.data());

        const std::vector<NumberFieldOrder> orders = numberFieldOrdersOf(*window);
        const auto pairs = namedPairs(*window);
        EXPECT_FALSE(pairs.empty()) << "no fields that bound each other";
        for (const auto &[low, high] : pairs) {
            const bool declared = std::any_of(orders.begin(), orders.end(), [low = low, high = high](const NumberFieldOrder &o) {
                return o.lower.edit == low && o.upper.edit == high;
            });
            EXPECT_TRUE(declared) << "not checked together: " << low->objectName().toStdString() << ", "
                                  << high->objectName().toStdString();
        }

        // Every pair in order to begin with: each is walked alone.
        for (const NumberFieldOrder &order : orders) {
            order.lower.edit->setText(QStringLiteral("1"));
            order.upper.edit->setText(QStringLiteral("2"));
        }
        for (const NumberFieldOrder &order : orders) {
            SCOPED_TRACE(order.lower.name.toStdString() + " / " + order.upper.name.toStdString());
            QLineEdit &lower = *order.lower.edit;
            QLineEdit &upper = *order.upper.edit;
            bringIntoUse(lower);
            QPushButton *goOn = goOnButton(*window);
            ASSERT_NE(goOn, nullptr);
            resetErrorWindow();

            // The wrong way round; the user goes back and forth to mend it.
            // (No value is the start of a scale "Symbologi" lists: its
            // combo box would complete it.)
            typeOver(lower, QStringLiteral("73"));
            typeOver(upper, QStringLiteral("42"));
            clickInto(lower);
            QCoreApplication::processEvents();
            clickInto(upper);
            QCoreApplication::processEvents();
            clickInto(lower);
            QCoreApplication::processEvents();
            EXPECT_EQ(errWinShownMessages(), QStringList{}) << "told as a field was left";
            EXPECT_EQ(window->focusWidget(), &focusWidgetOf(lower)) << "the keyboard went elsewhere";

            // OK names both; the field typed last is the one to mend.
            const auto okTells = [&](const NumberField &mend, const char *relation, const NumberField &other,
                                     const char *otherText) {
                resetErrorWindow();
                QTest::mouseClick(goOn, Qt::LeftButton);
                QCoreApplication::processEvents();
                EXPECT_EQ(errWinShownMessages(),
                          QStringList{mend.name + QStringLiteral(": Der skal indtastes et tal ") + QString::fromUtf8(relation) +
                                      QLatin1Char(' ') + other.name + QStringLiteral(" (") + QLatin1String(otherText) +
                                      QStringLiteral(") - Prøv igen!")});
                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(window->focusWidget(), &focusWidgetOf(*mend.edit));
            };
            okTells(order.upper, "større end", order.lower, "73");
            typeOver(lower, QStringLiteral("45"));
            okTells(order.lower, "mindre end", order.upper, "42");

            // Mended: OK says nothing of the two.
            resetErrorWindow();
            typeOver(lower, QStringLiteral("3"));
            const std::vector<NumberField> both{order.lower, order.upper};
            EXPECT_TRUE(checkNumberFields(both));
            EXPECT_EQ(errWinShownMessages(), QStringList{});
            if (!window->isVisible())
                break;
        }
        resetErrorWindow();
        delete window.data();
        TearDown();
        SetUp();
        installNumberFieldWatch();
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
