#pragma once
// The record lines of a point file, made from the document lists for one
// save method (engine/savemethods.h; engine/pointfilewrite.h gives the
// layout).
// They go to a sink one by one, so that a large document is written
// without being held twice in memory.

#include "core/safesave.h"

#include <QString>
#include <QStringList>

// Header line 1: " 8 1==> Qel Grafisk Editor            , Katalog
// oprettet: " with the date and time of now.
QString pointFileHeader1();
// Header line 2: " 8 2==> Opgave: " opgave ", Jnr.: " journal number
// ", Init.: " initials (lines 7 and 8 of zupo.adm, without blanks at the
// ends).
QString pointFileHeader2();

// Every line that the method writes, in file order.
void writePointFileLines(int method, const LineSink &sink);
// The same, collected.
QStringList pointFileLines(int method);
