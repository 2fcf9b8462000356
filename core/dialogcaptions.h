#pragma once
// The Danish wording of the standard message boxes, in force for the whole
// run once start-up has called installDanishCaptions(): the captions by kind
// of message and the texts of the standard buttons, each with the letter
// that presses it with Alt (and, in a message box, alone), shown
// underlined.
//
//   kind                caption      button      text
//   warning             "Advarsel"   Yes         "&Ja"
//   error               "Fejl"       No          "&Nej"
//   information         "Info"       OK          "OK"
//   confirmation        "Bekræft"    Cancel      "&Afbryd"
//                                    Abort       "&Afbryd"
//                                    Retry       "&Gentag"
//                                    Ignore      "&Ignorér"
//                                    Help        "&Hjælp"
//                                    Yes to all  "Ja til alle"
//                                    No to all   "Nej til alle"
//
// Other standard buttons keep the toolkit's own text.

#include <QMessageBox>
#include <QString>

// Texts of the same family for the places that build their own buttons or
// messages.
inline const QString allButtonText = QStringLiteral("Alle");
inline const QString helpCaptionText = QStringLiteral("Hjælp");
inline const QString noHelpText = QStringLiteral("Ingen hjælp");
inline const QString clipboardOpenErrorText = QStringLiteral("Nije moguce otvoriti Clipboard");

// The caption of a kind of message; an empty text for a box without icon.
QString danishCaption(QMessageBox::Icon icon);

// The Danish text of a standard button; an empty text for a button that
// keeps the toolkit's text.
QString danishButtonText(QMessageBox::StandardButton button);

// Gives the box's standard buttons their Danish texts and, when its title is
// empty, the caption of its kind.
void applyDanishCaptions(QMessageBox &box);

// Makes every message box that platform::messageBox shows apply them.
void installDanishCaptions();
