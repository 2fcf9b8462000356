#pragma once
// The commands on one picked object and their neighbours of the menus
// "&Rediger" and "Ob&jekt" (registered by commands/objects/objectsfamily.cpp):
// - commands/objects/objectcommands.cpp: "&Slet objekt" (930), "&Ny objektkode"
//   (940), "Ny &gruppe" (953), "&Vend linjefølge" (900), "Spli&t
//   linjefølge" (910), "&Vis" (948, the tree window of the picked object's
//   vertices) and "&Vælg ved udpeg" (907, the active code from a picked
//   object);
// - commands/objects/objectinfocommands.cpp: "Find Inf&o", "Find næst&e Info" and
//   the origin modes of "&Oprindelse";
// - commands/objects/objectlineentry.cpp: "Indtast Linjef&ølge", the line-entry
//   window.
// Each pick that changes the document is one undo step. GUI thread only.

class CommandContext;
class TVisObjF;
enum class PointTree;  // windows/visobjform.h

// The tree window "Vis" (windows/visobjform.h), made on first use, showing
// the tree of those points (the picked object or the selected points); its
// entries mark their point with marker 4, and closing it ends the command.
TVisObjF &showTreeWindow(CommandContext &context, PointTree tree);

// The commands of commands/objects/objectcommands.cpp.
void registerObjectCommands(CommandContext &context);

void registerObjectPickCommands(CommandContext &context);
void registerObjectInfoCommands(CommandContext &context);
void registerObjectLineEntry(CommandContext &context);
void registerObject3D(CommandContext &context);  // "3&D" (944), commands/objects/object3d.cpp
