/*
 * Switches the whole application between the desktop's own style and Fusion drawn in a fixed
 * palette for each named theme. One table supplies both the names on offer and their colours, so
 * the two cannot drift apart. Two pieces of state carry over between calls: the theme in force,
 * and the name of the style found before the first change, which the way back to "Windows" needs.
 */
#include "params/wintheme.h"

#include "core/tracelog.h"
#include "platform/registry.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// Must stay above activeTheme, which copies it: the statics of one file are initialised in the
// order they are written.
const QString plainTheme = QStringLiteral("Windows");

struct ThemeColours {
    const char *name;
    QRgb button;
    QRgb window;
};

// The named themes: their button and window colours (the palette derives
// the rest, light text on dark colours).
constexpr ThemeColours styledThemes[] = {
    {"Aqua Light Slate", 0xd5dde6, 0xe8edf2},
    {"Iceberg Classico", 0xd9e6ef, 0xeef4f8},
    {"Lavender Classico", 0xdcd6ea, 0xefebf5},
    {"Luna", 0xd8e4f8, 0xece9d8},
    {"Metropolis UI Blue", 0x1f4e79, 0x17324d},
    {"Sapphire Kamri", 0x2b3a67, 0x1c2541},
    {"Silver", 0xdadada, 0xececec},
    {"Windows10 SlateGray", 0x4a5561, 0x39424c},
};

// The comparison is exact, case included. The pointer leads into the static table and so stays
// valid; null means an unknown name.
const ThemeColours *findTheme(const QString &name)
{
    for (const ThemeColours &theme : styledThemes)
        if (name == QLatin1String(theme.name))
            return &theme;
    return nullptr;
}

}  // namespace

QStringList winThemeNames()
{
    QStringList names{plainTheme};
    for (const ThemeColours &theme : styledThemes)
        names << QLatin1String(theme.name);
    return names;
}

QString readWinTheme()
{
    const QString name = platform::Registry(QStringLiteral("Software\\qel")).readString(QStringLiteral("WinTheme"));
    return name.isEmpty() ? plainTheme : name;
}

namespace {

QString activeTheme = plainTheme;
// The desktop's own style, noted before the first theme replaces it.
QString plainStyleName;

}  // namespace

bool applyWinTheme(const QString &name)
{
    if (name == plainTheme) {
        if (activeTheme != plainTheme && !plainStyleName.isEmpty()) {
            QApplication::setStyle(QStyleFactory::create(plainStyleName));
            QApplication::setPalette(QApplication::style()->standardPalette());
        }
        activeTheme = name;
        return true;
    }
    const ThemeColours *theme = findTheme(name);
    if (!theme) {
        traceLog(QStringLiteral("Ukendt tema: ") + name);
        qWarning("Window theme \"%s\" not found; the default look is kept", qUtf8Printable(name));
        return false;
    }
    // Noted once only: at a later change the current style is already Fusion. The name is kept and
    // not the pointer, because QApplication deletes the old style when a new one is set.
    if (plainStyleName.isEmpty())
        plainStyleName = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QPalette(QColor(theme->button), QColor(theme->window)));
    activeTheme = name;
    return true;
}

QString activeWinTheme() { return activeTheme; }
