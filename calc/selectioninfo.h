#pragma once
// Info lines of the selected points and texts: attaching a block to them
// (shared, or appended to each one's own lines), detaching them, and a line
// with each point's number. Info lines are never removed from the info
// list; an object refers to the first line of its block (engine/
// objectlists.h). None of these asks or takes the undo step. GUI thread
// only.
//
// The lines are appended to the info list as blocks of their own; the block
// that new points and texts are given (infoBlock) stays as it was.

#include <QString>
#include <QStringList>

struct infotype;

// The record lines of the block that begins at block, in order.
QStringList infoBlockTexts(const infotype *block);

// A new block of the lines (each kept as it is when it begins with its own
// record type 8 or 80 to 90, else with "90 " in front); nullptr for none.
infotype *newInfoBlock(const QStringList &lines);

// Every live, selected point and text refers to block; with append an
// object that has lines of its own gets a block of its own holding its
// lines followed by block's. Returns how many objects changed; marks the
// data changed when any did.
int add_info_selected(const infotype *block, bool append);

// The selected points and texts refer to no info lines. Returns how many
// objects changed.
int delete_info_selected();

// Each live, selected point gets a block of its own: its own lines, then
// "90 " + codeText + " " + its number. Returns how many points changed.
int add_pointnumber_info(const QString &codeText);
