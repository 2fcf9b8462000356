#pragma once
// "Zoom &skala": the view at a typed scale about its centre
// (commands/view/viewscale.cpp).

class CommandContext;

void registerViewScale(CommandContext &context);
