#pragma once
// What an engine routine that can refuse tells its caller: done, or refused
// with the reason in the program's own words. The engine opens no window;
// the command that called it shows the reason in the error window where the
// surveyor should see it, and asks the questions the work depends on before
// it calls, or through a question it passes in:
//
//     if (const Outcome done = undoNewest(ask); !done)
//         ... show done.why() in the error window

#include <QString>

#include <functional>
#include <utility>

// A yes/no question that an engine routine puts to the surveyor in the
// middle of its work, through the command that called it (which asks in the
// accept window); true for yes.
using YesNoQuestion = std::function<bool(const QString &question)>;

class Outcome {
public:
    // Done (or nothing to say).
    Outcome() = default;
    static Outcome refused(QString why)
    {
        Outcome o;
        o.m_why = std::move(why);
        o.m_refused = true;
        return o;
    }

    bool isRefused() const { return m_refused; }
    // True unless refused.
    explicit operator bool() const { return !m_refused; }
    // The message for the error window; empty when done.
    const QString &why() const { return m_why; }

private:
    QString m_why;
    bool m_refused = false;
};
