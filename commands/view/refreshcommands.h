#pragma once
// The commands on the map picture as a whole (commands/view/refreshcommands.cpp).

class CommandContext;

// "&Kopiér", "&Opdatér", the tool button "Opdatér vindue" and the pop-up
// items "Opdatér".
void registerRefreshCommands(CommandContext &context);
