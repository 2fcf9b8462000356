#pragma once
// "Tekst &Editor" of the main window (commands/texteditorcommand.cpp).

class CommandContext;

void registerTextEditorCommand(CommandContext &context);
