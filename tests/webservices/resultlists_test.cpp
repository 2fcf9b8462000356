/*
 * Checks the shared tables that collect result files: their fixed capacity, adding from several
 * threads at once, and sorting by service. The tables are global, so the fixture empties them
 * before and after each test.
 */
#include "webservices/resultlists.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class ResultLists : public ::testing::Test {
protected:
    ResultLists() { resetResultLists(); }
    ~ResultLists() override { resetResultLists(); }
};

// idx is the service the file belongs to, which sortedByService orders by.
WmsImageFile_Type image(int idx, const QString &file)
{
    WmsImageFile_Type e;
    e.idx = idx;
    e.fileName = file;
    e.ok = true;
    return e;
}

TEST_F(ResultLists, TableHoldsAHundredEntriesAndRefusesMore)
{
    // Names run from "0" to "99", so the last entry also shows that the refused one replaced
    // nothing.
    for (int i = 0; i < maxResultFiles; ++i)
        ASSERT_TRUE(WmsImageFiles.add(image(i, QString::number(i))));
    EXPECT_FALSE(WmsImageFiles.add(image(999, QStringLiteral("extra"))));
    EXPECT_EQ(WmsImageFiles.count(), maxResultFiles);
    EXPECT_EQ(WmsImageFiles.entries().last().fileName, QStringLiteral("99"));
    WmsImageFiles.clear();
    EXPECT_EQ(WmsImageFiles.count(), 0);
    EXPECT_TRUE(WmsImageFiles.entries().isEmpty());
}

TEST_F(ResultLists, TasksAddSideBySideWithoutLosingEntries)
{
    // 8 times 12 stays under the capacity, so a missing entry means a lost one and not a refused
    // one.
    constexpr int threads = 8;
    constexpr int perThread = 12;  // 96 of the 100 places
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                WfsImageFile_Type e;
                // idx alone is not unique: t = 0 with i = 10 and t = 1 with i = 0 both give 10.
                // The file name is what tells entries apart.
                e.idx = t * 10 + i;
                e.fileName = QStringLiteral("wfs_%1_%2.gml").arg(t).arg(i);
                WfsImageFiles.add(e);
            }
        });
    // All threads must be done before the table is read and counted.
    for (std::thread &w : workers)
        w.join();
    const QList<WfsImageFile_Type> entries = WfsImageFiles.entries();
    ASSERT_EQ(entries.size(), threads * perThread);
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < perThread; ++i) {
            const QString name = QStringLiteral("wfs_%1_%2.gml").arg(t).arg(i);
            // Exactly one match is asked for, which catches an entry stored twice as well as one
            // lost.
            EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                    [&](const WfsImageFile_Type &e) { return e.fileName == name && e.idx == t * 10 + i; }),
                      1)
                << name.toStdString();
        }
}

TEST_F(ResultLists, SortByServiceKeepsEachServicesOrder)
{
    // The sort must be stable: c1 was added before c2 and stays before it, although entries of
    // other services lay between them.
    const QList<WmsImageFile_Type> sorted = sortedByService(
        {image(2, QStringLiteral("c1")), image(0, QStringLiteral("a1")), image(2, QStringLiteral("c2")),
         image(1, QStringLiteral("b1")), image(0, QStringLiteral("a2"))});
    QStringList files;
    for (const WmsImageFile_Type &e : sorted)
        files << e.fileName;
    EXPECT_EQ(files, (QStringList{"a1", "a2", "b1", "c1", "c2"}));
    EXPECT_TRUE(sortedByService({}).isEmpty());
}

}  // namespace
