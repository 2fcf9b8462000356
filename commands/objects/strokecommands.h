#pragma once
// "&Stroke" of "V&algte" > "&Diverse" with "S&troke objekt" and "Stroke 3D"
// of "&Rediger" > "Ob&jekt" (commands/objects/strokecommands.cpp), which share the
// stroke settings of the dialog for the run.

class CommandContext;

// Registers the three stroke items.
void registerStrokeCommands(CommandContext &context);
