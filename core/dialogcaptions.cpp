/*
 * Maps message box icons and standard buttons to Danish texts and applies them to a box.
 * installDanishCaptions registers applyDanishCaptions with the platform layer, so it has to run
 * before the first box that should be Danish.
 */
#include "core/dialogcaptions.h"

#include "core/yesnokeys.h"
#include "platform/dialogs.h"

#include <QAbstractButton>

QString danishCaption(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Warning:
        return QStringLiteral("Advarsel");
    case QMessageBox::Critical:
        return QStringLiteral("Fejl");
    case QMessageBox::Information:
        return QStringLiteral("Info");
    case QMessageBox::Question:
        return QStringLiteral("Bekræft");
    case QMessageBox::NoIcon:
        break;
    }
    return QString();
}

QString danishButtonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes:
        return QStringLiteral("&Ja");
    case QMessageBox::No:
        return QStringLiteral("&Nej");
    case QMessageBox::Ok:
        return QStringLiteral("OK");
    case QMessageBox::Cancel:
    case QMessageBox::Abort:
        return QStringLiteral("&Afbryd");
    case QMessageBox::Retry:
        return QStringLiteral("&Gentag");
    case QMessageBox::Ignore:
        return QStringLiteral("&Ignorér");
    case QMessageBox::Help:
        return QStringLiteral("&Hjælp");
    case QMessageBox::YesToAll:
        return QStringLiteral("Ja til alle");
    case QMessageBox::NoToAll:
        return QStringLiteral("Nej til alle");
    default:
        return QString();
    }
}

void applyDanishCaptions(QMessageBox &box)
{
    // For a button added with a text of its own, standardButton gives NoButton, danishButtonText
    // answers with an empty text, and the button keeps its wording.
    for (QAbstractButton *button : box.buttons()) {
        const QString text = danishButtonText(box.standardButton(button));
        if (!text.isEmpty())
            button->setText(text);
    }
    // A title set by the caller wins; an untitled box without icon stays untitled.
    if (box.windowTitle().isEmpty())
        box.setWindowTitle(danishCaption(box.icon()));
    // Either pointer is null when the box lacks that button.
    answerYesNoByKeys(box, box.button(QMessageBox::Yes), box.button(QMessageBox::No));
}

void installDanishCaptions() { platform::setMessageBoxPreparer(applyDanishCaptions); }
