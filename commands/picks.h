#pragma once
// Moved: the picks of a map command are commands/picksequence.h.
#include "commands/picksequence.h"
