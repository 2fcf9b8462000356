/*
 * Holds the program's one line buffer and its field flags, with their common reset.
 */
#include "editor/linebuffer.h"

SurveyLineBuffer lineBuffer;
std::array<bool, fieldChoiceCount> fieldChoice = {true, true, true, true, true, true, true, true, true, true, true};

void resetLineBuffer()
{
    lineBuffer = SurveyLineBuffer();
    fieldChoice.fill(true);
}
