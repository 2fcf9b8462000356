/*
 * Moves window extents between numbered slots of one array. Stepping back and forward are paired
 * through viewStepBack, which lets each run only after the other, and saveLastView ends a pending
 * forward step.
 */
#include "engine/viewwindows.h"

std::array<view_type, numViews + 1> views{};
int viewIdx = 1;
bool viewStepBack = false;

void copyViewExtent(const view_type &from, view_type &to)
{
    to.xmin = from.xmin;
    to.ymin = from.ymin;
    to.xmax = from.xmax;
    to.ymax = from.ymax;
}

void saveLastView()
{
    copyViewExtent(curView(), views[prevViewIdx]);
    viewStepBack = false;
}

void saveViews()
{
    for (int k = 1; k <= nextViewIdx; ++k)
        views[k + savedViewsShift] = views[k];
}

void restoreViews()
{
    for (int k = 1; k <= nextViewIdx; ++k)
        views[k] = views[k + savedViewsShift];
}

bool stepBackView()
{
    if (viewStepBack)
        return false;
    viewStepBack = true;
    // The current extents must be stored before the next line overwrites them, otherwise stepping
    // forward would have nothing to return to.
    copyViewExtent(curView(), views[nextViewIdx]);
    copyViewExtent(views[prevViewIdx], curView());
    return true;
}

bool stepForwardView()
{
    if (!viewStepBack)
        return false;
    viewStepBack = false;
    copyViewExtent(curView(), views[prevViewIdx]);
    copyViewExtent(views[nextViewIdx], curView());
    return true;
}

void resetViewWindows()
{
    views.fill(view_type{});
    viewIdx = 1;
    viewStepBack = false;
}
