#pragma once
// Windows font names, as the font table, the code tables and tyx.par give
// them ("ARIAL", "Courier New", "MS Sans Serif", "Wingdings", ...), and the
// fonts installed here that stand in for them. This is the one place that
// knows the mapping: every font the programs make from such a name comes
// from windowsFont().
//
//   Windows name                                     installed family
//   Arial, MS Sans Serif, Microsoft Sans Serif,      Liberation Sans
//     MS Shell Dlg (2), Helvetica, Tahoma, Verdana,
//     Segoe UI, Calibri
//   Arial Narrow                                     Liberation Sans Narrow
//   Times New Roman, Times, MS Serif, Cambria        Liberation Serif
//   Courier New, Courier, Consolas, Lucida Console   Liberation Mono
//   Wingdings                                        Symbola
//
// Names are matched without regard to case and blanks at both ends. A name
// that is in no row is used as it is when such a family is installed, and
// becomes Liberation Sans otherwise.
//
// Wingdings is a symbol font: its symbols sit at the codes of ordinary
// characters ('l' is a filled circle). symbolFontText() turns such a text
// into the Unicode characters of the same symbols, which the stand-in font
// draws.

#include <QFont>
#include <QString>

namespace platform {

// The installed family for a Windows font name. The style suffixes " Bold"
// and " Italic" that the font table may carry are ignored here.
QString installedFontFamily(const QString &windowsName);

// A font of the installed family, bold and italic as the suffixes " Bold"
// and " Italic" of the name ask.
QFont windowsFont(const QString &windowsName);

// Whether the name is a symbol font whose texts need symbolFontText().
bool isSymbolFont(const QString &windowsName);

// The text to draw with windowsFont(windowsName). For a symbol font each
// character is taken by its Windows-1252 code (or its private-use code
// U+F020 to U+F0FF, as Windows writes symbol characters in Unicode) and
// becomes the Unicode character of the same symbol; a character without
// one stays as it is. Other fonts get the text unchanged.
QString symbolFontText(const QString &windowsName, const QString &text);

}  // namespace platform
