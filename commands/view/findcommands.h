#pragma once
// Bringing a wanted object into view (commands/view/findcommands.cpp): "Find
// &punkt" with its window (windows/findform.h), "Find &næste", "&Find
// tekst" and "Panorér &valgte" ("&Første", "&Næste", "&Sidste", "Sidste
// &valgte").

class CommandContext;

void registerFindCommands(CommandContext &context);
