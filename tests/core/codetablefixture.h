#pragma once
// A clean code table (the base layer at its start state) for each case, a
// temporary folder for files, and small helpers to build tables.

#include "core/codetable.h"
#include "core/errorwindow.h"
#include "params/colortable.h"
#include "platform/textfile.h"
#include "support/baselayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>

namespace qeltest {

class CodeTableTest : public BaseLayerTest {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    static QByteArray fileBytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFileBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QStringList fileLines(const QString &file)
    {
        QStringList lines;
        platform::readTextLines(file, lines);
        return lines;
    }
    void writeLines(const QString &name, const QStringList &lines) const
    {
        QString error;
        ASSERT_TRUE(platform::writeTextLines(path(name), lines, &error)) << error.toStdString();
    }

    // Rows 1.. of the active table from the codes, every other field as the
    // default row has it; unsorted.
    static void setRows(std::initializer_list<const char *> codes)
    {
        numKode = 0;
        setDefaultKodeRow(kodeTab[0]);
        for (const char *code : codes) {
            ++numKode;
            kodeTab[size_t(numKode)] = kodeTab[0];
            kodeTab[size_t(numKode)].kode = QString::fromUtf8(code);
            kodeTab[size_t(numKode)].vis = true;
        }
    }
    static QStringList codesInTable()
    {
        QStringList codes;
        for (int i = 1; i <= numKode; ++i)
            codes << kodeTab[size_t(i)].kode;
        return codes;
    }

    QTemporaryDir m_dir;
};

}  // namespace qeltest
