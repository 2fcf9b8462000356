#pragma once
// "B&oks (2 pkt)" (state 1/5) and the extent of the GIS import (1/14,
// commands/exchange/importarea.h): rectangle picks of two snapped corners
// (commands/rectanglepicks.cpp).

class CommandContext;

void registerRectanglePicks(CommandContext &context);
