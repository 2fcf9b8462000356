#pragma once
// The idle state's click ("Info") and the point dialog "Punkt Info"
// (commands/objects/infocommands.cpp).

#include <QString>

class CommandContext;
struct punkttype;

// The left click of the idle state: the dialogs of the points and the text
// under the cursor.
void registerInfoCommand(CommandContext &context);

// The point dialog "Punkt Info" for a point of the list, beside it on the
// map; an edit accepted with changes goes back into the list and the state
// becomes 9999 (redraw pending). False when the dialog was cancelled. With
// placementCaption the dialog is the typed new position of a picked point:
// that caption, and one undo snapshot before the change goes in.
bool editPoint(CommandContext &context, punkttype *point, const QString &placementCaption = {});
