#pragma once
// The character-set conversions of the text editor ("Tegn-konvertering"),
// on plain text so that they can be used and tested without the window.
//
// DOS files in the Nordic code page 865 that were read as Windows-1252 show
// their six Danish letters as other characters; dosLettersToWindows puts the
// letters back and windowsLettersToDos is its exact inverse:
//   U+008F Å, U+009D Ø, U+2018 æ, U+2019 Æ, U+2020 å, U+203A ø.
//
// "The system code page" is Windows-1252, the code page of the survey files
// (platform/textfile.h); every one of its 256 bytes has a character there, so
// the two UTF-8 conversions are exact inverses of each other.

#include <QString>

QString dosLettersToWindows(const QString &text);
QString windowsLettersToDos(const QString &text);

// The text as Windows-1252 bytes, those bytes read as UTF-8: UTF-8 that was
// read as Windows-1252 ("Ã¦") becomes the letters it stood for ("æ").
QString utf8ReadAsWindows(const QString &text);
// The inverse: the UTF-8 bytes of the text, each byte one Windows-1252
// character ("æ" becomes "Ã¦").
QString utf8ShownAsWindows(const QString &text);

// Percent-encoding of every character but the unreserved ones (letters,
// digits, "-", ".", "_", "~"), on the UTF-8 of the text; and its inverse.
QString urlEncodeText(const QString &text);
QString urlDecodeText(const QString &text);
