#pragma once
// What an engine routine that can refuse tells its caller: done, or refused
// with the reason in the program's own words (and, where the refusal comes
// from outside the program, the system's or a server's own text beside
// it). The engine opens no window; the command that called it shows the
// reason in the error window where the surveyor should see it, and asks the
// questions the work depends on before it calls, or through a question it
// passes in:
//
//     if (const Outcome done = undoNewest(ask); !done)
//         ... show done.why() in the error window
//
// Work that goes through but has something to tell afterwards (lines it
// could not read, what it left out) hands its messages back as a list, in
// the order the surveyor should read them; its caller shows them together
// (err_win_list), so that one does not hide another.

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
    // Refused for a reason from outside the program (the system's error
    // text, a server's answer): shown as why + ": " + reason in an error
    // window that waits for the user (err_win_reason).
    static Outcome refused(QString why, QString reason)
    {
        Outcome o = refused(std::move(why));
        o.m_reason = std::move(reason);
        o.m_outside = true;
        return o;
    }

    bool isRefused() const { return m_refused; }
    // True unless refused.
    explicit operator bool() const { return !m_refused; }
    // The message for the error window; empty when done.
    const QString &why() const { return m_why; }
    // The outside reason; empty when there is none.
    const QString &reason() const { return m_reason; }
    // The refusal carries an outside reason (possibly an empty text): the
    // error window waits for the user.
    bool fromOutside() const { return m_outside; }
    // What the error window shows of a refusal: why, with the outside
    // reason (trimmed) after ": " where there is one; empty when done.
    QString told() const
    {
        const QString reason = m_reason.trimmed();
        return reason.isEmpty() ? m_why : m_why + QStringLiteral(": ") + reason;
    }

private:
    QString m_why;
    QString m_reason;
    bool m_refused = false;
    bool m_outside = false;
};
