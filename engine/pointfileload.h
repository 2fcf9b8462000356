#pragma once
// The load of an opened point file (readPointFile, engine/pointfileread.h)
// as a sequence of named steps, and the reading of record lines one by one
// on the GUI thread that it and readPktLine share.

#include "core/codetable.h"
#include "core/records.h"
#include "engine/pointfileapply.h"
#include "engine/pointfilelineparse.h"
#include "engine/pointfileprogress.h"
#include "engine/pointfileread.h"
#include "engine/pointfiletally.h"
#include "engine/viewwindows.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>

namespace platform {
class TextFileReader;
}

// Reads the record lines of one file one by one on this thread.
class PointLineReader {
public:
    explicit PointLineReader(bool utf8);

    void read(std::string_view line, bool selected, bool &ok);

    LineApplier &applier() { return m_applier; }
    // Whether the point of the line read last was made without its height.
    bool heightRefused() const { return m_parsed.heightRefused; }

private:
    LineParser m_parser;
    LineApplier m_applier;
    ParsedLine m_parsed;
};

// What a read changes besides the lists, as it was before: a read that is
// refused puts it back, so that the document is as it was.
class ReadStateBefore {
public:
    ReadStateBefore();
    void restore() const noexcept;

private:
    const std::array<view_type, numViews + 1> m_views;
    const bool m_showTexts;
    const bool m_viewsRead;
    const std::array<bool, numUserViews + 1> m_userViewsRead;
    const QString m_base1, m_base2;
    const int m_kodeSystem;
    std::array<bool, kodeTabLast + 1> m_codesShown{};
};

class PointFileLoad {
public:
    PointFileLoad(platform::TextFileReader &reader, const QString &fileName, bool append, bool fit,
                  const LoadProgress &progress);

    DocumentLoad run();

private:
    // Before the first line: the globals of a read at their start, and
    // "Vent..." on the status line.
    void begin();
    // The document the records go into: a new one has every code visible,
    // its texts shown and extents of its own.
    void prepareDocument();
    // Every line, up to the most points a load takes: cut on several
    // threads when the file is large, one by one on this thread otherwise.
    // False when the user stopped the load.
    bool readLines();
    void readLineByLine();
    // What follows from the records: the code system of the first point,
    // the symbology, the warnings about the data.
    void finishRecords();
    // The memory for the file's records could not be had: the document and
    // what the read changed besides it as they were, the load refused.
    void refuse();
    // The user stopped the load: the same, the load stopped.
    void stop();
    // What the read changed besides the records (which the build takes
    // back) as it was.
    void putBack();
    // A replaced document goes with its terrain model and undo levels; what
    // was selected before an addition gives way to what the file added.
    void settleDocumentBefore();
    // The windows the file does not give, fitted to its data.
    void fitWindows();
    // The file names the document it replaced, unless it was read in part.
    void nameDocument();
    // The messages of the read, in the order the surveyor reads them.
    void tell();
    void end();

    static bool noObjects();

    platform::TextFileReader &m_reader;
    const QString m_fileName;
    const bool m_append;
    const bool m_fit;
    DocumentLoad m_load;
    const ReadStateBefore m_before;
    // The objects that were selected before an addition.
    punkttype *const m_lastPointBefore;
    txt_type *const m_lastTextBefore;
    const int m_selectedBefore;
    LoadTally m_tally;
    PointFileProgress m_progress;
    QStringList m_warnings;
    std::optional<PointLineReader> m_lines;
};
