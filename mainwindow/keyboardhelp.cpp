/*
 * Builds two fixed Danish lists of shortcut keys and, when their menu items are chosen, passes
 * them to the information window; nothing is stored between calls.
 */
#include "mainwindow/keyboardhelp.h"

#include "core/confirmwindows.h"
#include "mainwindow/mainmenus.h"

#include <QStringList>

namespace {

// The break goes between lines, not after the last: three lines get two breaks.
QString crlfLines(const QStringList &lines) { return lines.join(QStringLiteral("\r\n")); }

}  // namespace

QString navigationKeysText()
{
    // Spaces pad the key names so that the dash falls in column 18: "<Pile>" takes 11 spaces,
    // "<Page Up>" 8. Pad a new key the same way.
    return crlfLines({QStringLiteral("Navigation - Genveje: "), QStringLiteral("<Pile>           - Flyt i pile-retning"),
                      QStringLiteral("<Ctrl><Pile>     - Flyt lidt i pile-retning"),
                      QStringLiteral("<Page Up>        - Zoom ud"), QStringLiteral("<Page Down>      - Zoom ind"),
                      QStringLiteral("<Shift> Træk mus - Panorér")});
}

QString drawingKeysText()
{
    return crlfLines({QStringLiteral("Tegn - Genveje: "), QStringLiteral("<I> - Indtest koordinater"),
                      QStringLiteral("<D> - Indtast differens"), QStringLiteral("<V> - Indtast vinkel/afstand"),
                      QStringLiteral("<S> - Slet sidste")});
}

void connectKeyboardHelp(TMainMenus &menus, QObject *context)
{
    menus.connect(QStringLiteral("TastaturgenvejeNavigation1"), context,
                  [] { TinfoFrm::info_win(navigationKeysText(), false); });
    menus.connect(QStringLiteral("TastaturgenvejeTegn1"), context,
                  [] { TinfoFrm::info_win(drawingKeysText(), false); });
}
