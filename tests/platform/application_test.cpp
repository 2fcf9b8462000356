/*
 * Checks that an exception thrown while the event loop is delivering something ends as one Danish
 * message to the installed reporter, and that the loop still runs afterwards. The fixture puts in
 * a reporter that collects the texts. Each case then schedules a throw, by timer, queued call or
 * posted event, and waits in the event loop until a text arrives. The expected wording depends on
 * the exception's type: runtime error, logic error, lack of memory or something else.
 */
#include "platform/application.h"

#include "support/platformlayer.h"
#include "support/waits.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

namespace {


// Throws from its event handler, like a window whose paint code fails.
class ThrowingObject : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("event handler failed");
        return QObject::event(event);
    }
};

class UncaughtExceptions : public qeltest::PlatformLayerTest {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so nothing is thrown under
        // another application class.
        ASSERT_NE(dynamic_cast<platform::QelApplication *>(QCoreApplication::instance()), nullptr);
        platform::QelApplication::setExceptionReporter([this](const QString &text) { reported.push_back(text); });
    }

    std::vector<QString> reported;
};

TEST_F(UncaughtExceptions, CatchesExceptionsThatReachTheEventLoop)
{
    ThrowingObject target;
    const struct {
        const char *what;
        // Must only schedule the throw: one made directly would leave through the test body and
        // never pass the event loop.
        std::function<void()> raise;
        QString expected;
    } cases[] = {
        {"timer", [] { QTimer::singleShot(0, [] { throw std::runtime_error("timer slot failed"); }); },
         QStringLiteral("Det, programmet var i gang med, er ikke gjort færdigt: der opstod en uventet fejl "
                        "(timer slot failed).")},
        {"queued call",
         [] {
             // Queued on purpose: receiver and caller share a thread, so a direct call would throw
             // out of raise() itself.
             QMetaObject::invokeMethod(
                 QCoreApplication::instance(), [] { throw std::logic_error("queued call failed"); },
                 Qt::QueuedConnection);
         },
         QStringLiteral("Det, programmet var i gang med, er ikke gjort færdigt: der er en fejl i programmet "
                        "(queued call failed).")},
        {"event handler", [&target] { QCoreApplication::postEvent(&target, new QEvent(QEvent::User)); },
         QStringLiteral("Det, programmet var i gang med, er ikke gjort færdigt: der opstod en uventet fejl "
                        "(event handler failed).")},
        {"not a std::exception", [] { QTimer::singleShot(0, [] { throw 42; }); },
         QStringLiteral("En ukendt fejl afbrød det, programmet var i gang med.")},
        // Said in Danish, never as the name of the C++ type.
        {"no memory, from a timer that waited", [] { QTimer::singleShot(20, [] { throw std::bad_alloc(); }); },
         QStringLiteral("Der er ikke hukommelse nok til det, programmet var i gang med: det er ikke gjort færdigt.")},
        {"no memory, from an event handler",
         [] {
             // std::bad_array_new_length derives from std::bad_alloc, so the text is the same as
             // in the case before.
             QMetaObject::invokeMethod(
                 QCoreApplication::instance(), [] { throw std::bad_array_new_length(); }, Qt::QueuedConnection);
         },
         QStringLiteral("Der er ikke hukommelse nok til det, programmet var i gang med: det er ikke gjort færdigt.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        reported.clear();
        c.raise();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !reported.empty(); }, qeltest::generousMs));
        // Comparing the whole list checks the wording and also that there was just one report.
        EXPECT_EQ(reported, std::vector<QString>{c.expected});

        // The event loop goes on working.
        bool later = false;
        QTimer::singleShot(0, [&later] { later = true; });
        EXPECT_TRUE(QTest::qWaitFor([&later] { return later; }, qeltest::generousMs));
        // Counted again after the further turn of the loop, so a late second report would show.
        EXPECT_EQ(reported.size(), 1u);
    }
}

}  // namespace
