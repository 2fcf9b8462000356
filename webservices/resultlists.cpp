#include "webservices/resultlists.h"

#include <algorithm>

ResultTable<WmsImageFile_Type> WmsImageFiles;
ResultTable<WfsImageFile_Type> WfsImageFiles;

QList<WmsImageFile_Type> sortedByService(QList<WmsImageFile_Type> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WmsImageFile_Type &a, const WmsImageFile_Type &b) { return a.idx < b.idx; });
    return entries;
}

void resetResultLists()
{
    WmsImageFiles.clear();
    WfsImageFiles.clear();
}
