#pragma once
// A large point file's lines cut into fields on several threads
// (engine/pointfileread.h): the GUI thread reads the file in runs of whole
// lines (engine/pointfilepieces.h) and hands them out; helpers (and the
// GUI thread, while it would wait) cut each run into ParsedLines
// (engine/pointfilelineparse.h); the GUI thread makes the records of each
// run in file order, so that the lists, the line numbers, the texts and
// the first line told as an error are those of a reading line by line.
// Memory stays within a few runs, however large the file.

#include <QtGlobal>

class LineApplier;
class LoadTally;
class PointFileProgress;
namespace platform {
class TextFileReader;
}

// The threads that cut the lines of a file of fileBytes that the reader
// has opened: 1 where it is read line by line on the GUI thread (a small
// file, or one in UTF-16, whose lines are no runs of bytes).
unsigned pointFileReadThreads(const platform::TextFileReader &reader, qint64 fileBytes);

// Reads every line of the file (up to the most points a load takes) on
// threads threads into the applier's records, each told to the tally and
// to the progress, and stops early where the user stopped the load;
// selected as for LineApplier::apply. What a thread threw (std::bad_alloc
// where memory ran short) comes out here once every thread has stopped.
void readPointLinesInParallel(platform::TextFileReader &reader, LineApplier &applier, unsigned threads,
                              qint64 fileBytes, bool selected, LoadTally &tally, PointFileProgress &progress);

// The sizes and threads of setParallelPointFileRead at their start values.
void resetParallelPointFileRead();
