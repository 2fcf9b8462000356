/*
 * Checks the Danish texts put on message boxes, from the plain lookups by button and icon, through
 * applyDanishCaptions on a single box, to the boxes that the platform layer prepares once
 * installDanishCaptions has been called. Most tests only build a box or answer it by script. The
 * last one shows real boxes and presses their buttons from the keyboard, for which it swaps the
 * global dialog handler and puts it back afterwards.
 */
#include "core/dialogcaptions.h"

#include "platform/dialogs.h"
#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class DialogCaptions : public qeltest::BaseLayerTest {
protected:
    // QMessageBox::button gives null for a button the box does not have. The placeholder turns
    // that into a readable mismatch instead of a crash.
    static QString buttonText(QMessageBox &box, QMessageBox::StandardButton which)
    {
        QAbstractButton *button = box.button(which);
        return button ? button->text() : QStringLiteral("<none>");
    }
};

TEST_F(DialogCaptions, ButtonsAndCaptionsInDanish)
{
    const std::pair<QMessageBox::StandardButton, const char *> buttons[] = {
        {QMessageBox::Yes, "&Ja"},          {QMessageBox::No, "&Nej"},
        {QMessageBox::Ok, "OK"},            {QMessageBox::Cancel, "&Afbryd"},
        {QMessageBox::Abort, "&Afbryd"},    {QMessageBox::Retry, "&Gentag"},
        {QMessageBox::Ignore, "&Ignorér"},  {QMessageBox::Help, "&Hjælp"},
        {QMessageBox::YesToAll, "Ja til alle"}, {QMessageBox::NoToAll, "Nej til alle"},
    };
    for (const auto &[button, text] : buttons)
        EXPECT_EQ(danishButtonText(button), QString::fromUtf8(text));
    // An empty text means that there is no Danish caption for the button; such a button keeps the
    // text it had when the captions are applied.
    EXPECT_TRUE(danishButtonText(QMessageBox::Save).isEmpty());

    const std::pair<QMessageBox::Icon, const char *> captions[] = {
        {QMessageBox::Warning, "Advarsel"}, {QMessageBox::Critical, "Fejl"},
        {QMessageBox::Information, "Info"}, {QMessageBox::Question, "Bekræft"},
        {QMessageBox::NoIcon, ""},
    };
    for (const auto &[icon, caption] : captions)
        EXPECT_EQ(danishCaption(icon), QString::fromUtf8(caption));
}

TEST_F(DialogCaptions, ConfirmationWithYesNoCancel)
{
    // The title is left empty on purpose: the caption for the icon is only filled in where the box
    // has none.
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("Gem ændringer?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    applyDanishCaptions(box);
    EXPECT_EQ(box.windowTitle(), "Bekræft");
    EXPECT_EQ(buttonText(box, QMessageBox::Yes), "&Ja");
    EXPECT_EQ(buttonText(box, QMessageBox::No), "&Nej");
    EXPECT_EQ(buttonText(box, QMessageBox::Cancel), "&Afbryd");
}

TEST_F(DialogCaptions, AGivenTitleAndOtherButtonsStay)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Qel"), QString(), QMessageBox::Retry | QMessageBox::Save);
    // Qt chooses the text of Save itself, so it is read before the captions are applied and
    // compared with itself afterwards, not with a fixed word.
    const QString saveText = buttonText(box, QMessageBox::Save);
    applyDanishCaptions(box);
    EXPECT_EQ(box.windowTitle(), "Qel");
    EXPECT_EQ(buttonText(box, QMessageBox::Retry), "&Gentag");
    EXPECT_EQ(buttonText(box, QMessageBox::Save), saveText);
}

TEST_F(DialogCaptions, InstalledForTheMessageBoxesOfTheDefaultHandler)
{
    installDanishCaptions();
    QMessageBox box(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok | QMessageBox::Ignore);
    // The box is never shown. Preparing it must be enough to give it the installed captions.
    platform::prepareMessageBox(box);
    EXPECT_EQ(box.windowTitle(), "Fejl");
    EXPECT_EQ(buttonText(box, QMessageBox::Ignore), "&Ignorér");

    // Tests still answer message boxes through their script.
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::No);
    EXPECT_EQ(platform::messageBox(QMessageBox::Question, QString(), QStringLiteral("Slet?"),
                                   QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Slet?");
}

// The question "Bekræft" shown for real: each button shows its letter,
// and Alt with it, or the letter alone, presses it.
TEST_F(DialogCaptions, TheQuestionsButtonsArePressedByTheirLetters)
{
    installDanishCaptions();
    platform::DialogHandler shown;  // the box shown, not answered by a script
    // The new handler is a local variable, so the previous one must be set again before the test
    // ends, or the platform layer would keep a pointer to an object that is gone.
    platform::DialogHandler *previous = &platform::dialogHandler();
    platform::setDialogHandler(&shown);
    const struct {
        const char *keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QMessageBox::StandardButton answer;
    } rows[] = {
        {"Alt+J", Qt::Key_J, Qt::AltModifier, QMessageBox::Yes},
        {"Alt+N", Qt::Key_N, Qt::AltModifier, QMessageBox::No},
        {"Alt+A", Qt::Key_A, Qt::AltModifier, QMessageBox::Cancel},
        {"A", Qt::Key_A, Qt::NoModifier, QMessageBox::Cancel},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.keys);
        QStringList letters;
        // messageBox does not return until the box is answered, so the key press is queued
        // beforehand and runs from the event loop of the open box. The references captured stay
        // valid because the call ends within this round.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no question shown";
                return;
            }
            for (QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                letters << QKeySequence::mnemonic(box->button(button)->text()).toString();
            QTest::keyClick(box, row.key, row.modifiers);
            // A button pressed by a key clicks a moment later.
            if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 2000))
                box->reject();
        });
        // Yes is the default button, so an answer of No or Cancel can only come from the key, not
        // from the default.
        EXPECT_EQ(platform::messageBox(QMessageBox::Question, QStringLiteral("Bekræft"), QStringLiteral("Gem demo.pkt?"),
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes),
                  row.answer);
        EXPECT_EQ(letters, QStringList({"Alt+J", "Alt+N", "Alt+A"}));
    }
    platform::setDialogHandler(previous);
}

}  // namespace
