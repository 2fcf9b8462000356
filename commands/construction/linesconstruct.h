#pragma once
// "&Konstr. flade", "Konstr. linjeføl&ge", "Konstr. flade-gruppe" and
// "Opløs flade-gruppe" of "&Konstruktion" > "&Diverse"
// (commands/construction/linesconstruct.cpp).

class CommandContext;

void registerLinesConstruct(CommandContext &context);
