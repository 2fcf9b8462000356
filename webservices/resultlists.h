#pragma once
// The results of a batch of background downloads: one entry per fetched WMS
// image and one per fetched WFS file. The tasks of a batch add their entries
// side by side; the GUI thread reads them when the batch has ended.
//
// Each table is a fixed array of 100 entries with its count, guarded by one
// lock: adding increases the count and fills the new entry as one step, and
// the readers take a copy under the same lock. A table that is full refuses
// the 101st entry. WmsImageFiles.count() is numWmsImageFiles (likewise
// numWfsImageFiles); entries are numbered from 0.

#include <QList>
#include <QString>

#include <array>
#include <mutex>

// One fetched WMS image.
struct WmsImageFile_Type {
    QString fileName;          // the image file (full path)
    bool Transparent = false;  // the service's Transparent flag
    int Width = 0;             // image size in pixels as requested
    int Height = 0;
    int idx = 0;               // index of the service in wmsServices: the sort key
    bool ok = false;           // the download succeeded
    QString serviceError;      // what the service answered in place of the image (empty when nothing)

    bool operator==(const WmsImageFile_Type &) const = default;
};

// One fetched WFS file.
struct WfsImageFile_Type {
    QString fileName;           // the GML file
    int idx = 0;                // service index times 10 plus the feature type's index
    QString kode;               // the service's object code
    QString typename_;          // the feature type fetched
    QString iproj;              // the project's coordinate system as the GML reader names it
    bool d3 = false;            // the service's d3
    bool FnameToCode = false;   // the service's FnameToCode
    bool ok = false;            // the download succeeded
    // The origin of the imported objects: the service's identity and the
    // feature type (wfsrequests.h), by which a later fetch deletes them.
    QString origin;

    bool operator==(const WfsImageFile_Type &) const = default;
};

inline constexpr int maxResultFiles = 100;

template <typename Entry>
class ResultTable {
public:
    // Adds one entry; false (and nothing added) when the table is full.
    bool add(const Entry &entry)
    {
        const std::lock_guard lock(m_mutex);
        if (m_count >= maxResultFiles)
            return false;
        m_entries[m_count++] = entry;
        return true;
    }
    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_entries.fill(Entry{});
        m_count = 0;
    }
    int count() const
    {
        const std::lock_guard lock(m_mutex);
        return m_count;
    }
    // A copy of the entries in the order they were added.
    QList<Entry> entries() const
    {
        const std::lock_guard lock(m_mutex);
        return QList<Entry>(m_entries.begin(), m_entries.begin() + m_count);
    }

private:
    mutable std::mutex m_mutex;
    std::array<Entry, maxResultFiles> m_entries{};
    int m_count = 0;
};

// The results of the current (or just ended) WMS and WFS batch.
extern ResultTable<WmsImageFile_Type> WmsImageFiles;
extern ResultTable<WfsImageFile_Type> WfsImageFiles;

// The entries ascending by service index (QuickSortWmsImageFiles); entries of
// one service keep the order in which they were added.
QList<WmsImageFile_Type> sortedByService(QList<WmsImageFile_Type> entries);

// For tests: both tables empty.
void resetResultLists();
