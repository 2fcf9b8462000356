#include "platform/applicationfilters.h"

#include "support/platformlayer.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using ApplicationFilters = qeltest::PlatformLayerTest;
using platform::ApplicationFilter;
using platform::NativeFilter;

// The event the cases send: no filter of the program takes it.
constexpr auto probeEvent = QEvent::Type(QEvent::User + 71);

// Notes its name in the log as it sees the probe; takes it when told to,
// and may do something as it sees it.
class NamedFilter : public QObject {
public:
    NamedFilter(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}
    ~NamedFilter() override { platform::removeApplicationFilter(*this); }

    bool takes = false;
    std::function<void()> onSeen;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != probeEvent)
            return false;
        m_log << m_name;
        if (onSeen)
            onSeen();
        return takes;
    }

private:
    QString m_name;
    QStringList &m_log;
};

void sendProbe()
{
    QObject receiver;
    QEvent probe(probeEvent);
    QCoreApplication::sendEvent(&receiver, &probe);
}

// Installed in another order than the written one, each filter sees the
// event at its place: the places top to bottom as the header writes them.
TEST_F(ApplicationFilters, AnEventMeetsThemInTheWrittenOrderWhateverTheOrderOfInstalling)
{
    QStringList log;
    NamedFilter manners(QStringLiteral("WindowManners"), log), letters(QStringLiteral("Letters"), log),
        gate(QStringLiteral("InputGate"), log), main(QStringLiteral("MainWindowKeys"), log),
        handOver(QStringLiteral("KeyboardHandOver"), log), look(QStringLiteral("TestLook"), log),
        numbers(QStringLiteral("NumberFields"), log), yesNo(QStringLiteral("YesNoKeys"), log),
        keypad(QStringLiteral("KeypadDecimal"), log);
    platform::installApplicationFilter(ApplicationFilter::Letters, letters);
    platform::installApplicationFilter(ApplicationFilter::WindowManners, manners);
    platform::installApplicationFilter(ApplicationFilter::KeypadDecimal, keypad);
    platform::installApplicationFilter(ApplicationFilter::InputGate, gate);
    platform::installApplicationFilter(ApplicationFilter::KeyboardHandOver, handOver);
    platform::installApplicationFilter(ApplicationFilter::NumberFields, numbers);
    platform::installApplicationFilter(ApplicationFilter::TestLook, look);
    platform::installApplicationFilter(ApplicationFilter::MainWindowKeys, main);
    platform::installApplicationFilter(ApplicationFilter::YesNoKeys, yesNo);
    sendProbe();
    const QStringList written{"TestLook",     "InputGate",     "YesNoKeys",        "MainWindowKeys", "Letters",
                              "NumberFields", "KeypadDecimal", "KeyboardHandOver", "WindowManners"};
    EXPECT_EQ(log, written);
}

// Two of one place: the one installed last first, as the application's own
// filters go. Installed again, a filter moves to its new place.
TEST_F(ApplicationFilters, WithinAPlaceTheLastInstalledComesFirstAndAFilterInstalledAgainMoves)
{
    QStringList log;
    NamedFilter first(QStringLiteral("first gate"), log), second(QStringLiteral("second gate"), log),
        letters(QStringLiteral("letters"), log);
    platform::installApplicationFilter(ApplicationFilter::InputGate, first);
    platform::installApplicationFilter(ApplicationFilter::InputGate, second);
    platform::installApplicationFilter(ApplicationFilter::Letters, letters);
    sendProbe();
    EXPECT_EQ(log, (QStringList{"second gate", "first gate", "letters"}));

    log.clear();
    platform::installApplicationFilter(ApplicationFilter::WindowManners, second);
    sendProbe();
    EXPECT_EQ(log, (QStringList{"first gate", "letters", "second gate"}));
}

// A filter that takes the event keeps it from the places after its own; a
// filter removed, or one deleted, sees nothing more, also when another
// removes it as it sees the same event.
TEST_F(ApplicationFilters, ATakenEventGoesNoFurtherAndARemovedFilterSeesNoMore)
{
    QStringList log;
    NamedFilter gate(QStringLiteral("gate"), log), numbers(QStringLiteral("numbers"), log);
    auto letters = std::make_unique<NamedFilter>(QStringLiteral("letters"), log);
    platform::installApplicationFilter(ApplicationFilter::NumberFields, numbers);
    platform::installApplicationFilter(ApplicationFilter::Letters, *letters);
    platform::installApplicationFilter(ApplicationFilter::InputGate, gate);

    gate.takes = true;
    sendProbe();
    EXPECT_EQ(log, QStringList{"gate"});

    log.clear();
    gate.takes = false;
    gate.onSeen = [&numbers] { platform::removeApplicationFilter(numbers); };
    sendProbe();
    EXPECT_EQ(log, (QStringList{"gate", "letters"}));

    log.clear();
    gate.onSeen = nullptr;
    letters.reset();
    sendProbe();
    EXPECT_EQ(log, QStringList{"gate"});

    log.clear();
    platform::removeApplicationFilter(gate);
    sendProbe();
    EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral(", ")).toStdString();
}

// The window system's event the native cases hand the dispatcher: of no
// kind the program's own native filters read.
constexpr char nativeProbe[] = "qel-test-probe";

class NamedNativeFilter : public QAbstractNativeEventFilter {
public:
    NamedNativeFilter(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}
    ~NamedNativeFilter() override { platform::removeNativeFilter(*this); }

    bool takes = false;

    bool nativeEventFilter(const QByteArray &eventType, void *, qintptr *) override
    {
        if (eventType != nativeProbe)
            return false;
        m_log << m_name;
        return takes;
    }

private:
    QString m_name;
    QStringList &m_log;
};

bool sendNativeProbe()
{
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent(nativeProbe, nullptr, &result);
}

// The window system's events meet the native filters at their places,
// installed in whatever order: a key sent on to another window is seen
// there by the Esc watch. One that takes the event keeps it from the
// places after its own; one removed sees no more.
TEST_F(ApplicationFilters, AWindowSystemEventMeetsTheNativeFiltersInTheWrittenOrder)
{
    QStringList log;
    NamedNativeFilter escape(QStringLiteral("EscapeWatch"), log), handOver(QStringLiteral("KeyboardHandOver"), log);
    // The one installed last would come first by the application's own order.
    platform::installNativeFilter(NativeFilter::KeyboardHandOver, handOver);
    platform::installNativeFilter(NativeFilter::EscapeWatch, escape);
    EXPECT_FALSE(sendNativeProbe());
    EXPECT_EQ(log, (QStringList{"KeyboardHandOver", "EscapeWatch"}));

    log.clear();
    handOver.takes = true;
    EXPECT_TRUE(sendNativeProbe());
    EXPECT_EQ(log, QStringList{"KeyboardHandOver"});

    log.clear();
    platform::removeNativeFilter(handOver);
    EXPECT_FALSE(sendNativeProbe());
    EXPECT_EQ(log, QStringList{"EscapeWatch"});
}

}  // namespace
