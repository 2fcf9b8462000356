#pragma once
// "Tekst &Editor" of the main window (commands/edit/texteditorcommand.cpp).

class CommandContext;

void registerTextEditorCommand(CommandContext &context);
