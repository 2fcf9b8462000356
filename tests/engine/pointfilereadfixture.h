#pragma once
// A clean document for each case of the point-file reader and the open
// commands (the base layer at its start state); a temporary folder for
// files; the status texts shown; and a code table that gives the fixtures'
// codes their own colours.

#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "engine/blocknumbers.h"
#include "engine/opendata.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "params/startup.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"
#include "support/documentfixture.h"
#include "support/testdata.h"

#include <QTemporaryDir>

namespace qeltest {

class PointFileTest : public DocumentTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        MainWindowHooks hooks;
        hooks.wr_status = [this](const QString &text) { m_statusTexts << text; };
        setMainWindowHooks(hooks);
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Writes the lines as a point file of the system (Windows-1252, CR LF).
    QString writeFile(const QString &name, const QStringList &lines) const
    {
        QString error;
        EXPECT_TRUE(platform::writeTextLines(path(name), lines, &error)) << error.toStdString();
        return path(name);
    }

    // get_data of a file, its messages and refusal then shown in the error
    // window as the command that loads shows them.
    static bool load(const QString &file, bool append = false, bool fit = true)
    {
        loadFileName = file;
        const DocumentLoad loaded = get_data(append, fit);
        for (const QString &message : loaded.messages)
            err_win(message);
        if (!loaded.outcome)
            err_win_reason(loaded.outcome.why(), loaded.outcome.reason());
        return loaded.done;
    }

    // Rows K1 (colour 4), LI (colour 5, style 2, width 3), FL (colour 6) and
    // TXT (colour 7, text box 1), sorted.
    static void loadCodeTable()
    {
        setDefaultKodeRow(kodeTab[0]);
        const auto add = [](const char *code, int color) -> table_type & {
            ++numKode;
            table_type &row = kodeTab[size_t(numKode)];
            row = kodeTab[0];
            row.kode = QString::fromUtf8(code);
            row.vis = true;
            row.color = color;
            return row;
        };
        add("K1", 4);
        table_type &line = add("LI", 5);
        line.lineStyle = 2;
        line.lineWidth = 3;
        add("FL", 6);
        add("TXT", 7).textboks = 1;
        sortCodeTable(1, numKode);
    }

    // The live points' numbers in list order.
    static QStringList pointNumbers()
    {
        QStringList numbers;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->slettet == 0)
                numbers << p->pktnr;
        return numbers;
    }
    static punkttype *pointNr(const QString &pktnr)
    {
        for (punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->pktnr == pktnr)
                return p;
        return nullptr;
    }
    static QStringList infoTexts()
    {
        QStringList lines;
        for (const infotype *i = infoFirst; i != nullptr; i = i->next)
            lines << i->info;
        return lines;
    }

    QStringList m_statusTexts;

private:
    QTemporaryDir m_dir;
};

}  // namespace qeltest
