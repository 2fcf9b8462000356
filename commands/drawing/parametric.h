#pragma once
// "Pa&rametrisk objekt" (commands/drawing/parametric.cpp): the dialog "Parametrisk
// objekt" (windows/parametricform.h), then every click on the map (state
// 603/1, "Udpeg placering") places the object of its formulas with its
// origin there.

class CommandContext;

void registerParametricObject(CommandContext &context);
