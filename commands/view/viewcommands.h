#pragma once
// The view commands of the menus, the pop-up menus and the tool bar
// (commands/view/viewcommands.cpp): zoom by a factor, centring on a clicked or
// typed position, fitting to the data, the previous and next view and the
// map's size.

#include <QPoint>

class CommandContext;

void registerViewCommands(CommandContext &context);
// After a change of the view: the full redraw, the web maps of the new
// view with "Auto opdatering", and the rubber band anchored on the last
// point again.
void refreshView(CommandContext &context);
// The view by faktor about its centre, or about the map position at a
// pixel of the map (engine/viewchanges.h), then the common ending; "Der
// kan ikke zoomes mere ind !" when it is too far in. An open object being
// drawn stays open.
void zoomInOut(CommandContext &context, double faktor, const QPoint *anchorPx = nullptr);
// "Vindue Center - Indtast": centre and size typed in the coordinate dialog.
void askViewCentre(CommandContext &context);
// "Vindue &Størrelse": the map's size in pixels typed, each side from 1 to
// maxPictureSide; another answer is refused by the field's name and the
// map keeps its size.
void askMapSize(CommandContext &context);
