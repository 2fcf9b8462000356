#pragma once
// "Zoom &skala": the view at a typed scale about its centre
// (commands/viewscale.cpp).

class CommandContext;

void registerViewScale(CommandContext &context);
