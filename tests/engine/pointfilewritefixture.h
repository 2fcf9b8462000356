#pragma once
// A clean document and project state (the base layer at its start state)
// for the point-file writer and the list exports, a temporary folder to
// write in, the status line captured, and helpers that build points, texts,
// info blocks and orto points the way the point-file reader links them.

#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "params/startup.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qeltest {

// Texts and lists as std::string, so that a failing comparison shows them
// (one line per list entry).
inline std::string str(const QString &s) { return s.toStdString(); }
inline std::string str(const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

class WriterDocumentTest : public BaseLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saveViewExtents = true;
        MainWindowHooks hooks;
        hooks.wr_status = [this](const QString &text) { statuses << text; };
        setMainWindowHooks(hooks);
    }
    void TearDown() override { EXPECT_TRUE(dialogs.allAnswered()); }

    // The next row of a table starts as a new case would: the base layer at
    // its start state and this fixture's settings on top.
    void startOver()
    {
        resetBaseLayer();
        WriterDocumentTest::SetUp();
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    static QByteArray readBytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The lines of a file written by the system (CR LF, Windows-1252).
    static QStringList fileLines(const QString &file)
    {
        QStringList lines = QString::fromLatin1(readBytes(file)).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Starts a new info block of the given lines (as read before an object).
    static infotype *infoBlock(const QStringList &lines)
    {
        infoOpen = false;
        infotype *first = nullptr;
        for (const QString &line : lines) {
            infotype *info = appendInfo(line.mid(0, 3).trimmed().toInt(), line);
            if (first == nullptr)
                first = info;
        }
        infoOpen = false;
        return first;
    }

    static punkttype *point(const QString &pktnr, const QString &kode, double xp, double yp,
                            infotype *info = nullptr, double zp = undefReal)
    {
        punkttype *p = newPktRecord();
        p->pktnr = pktnr;
        p->pkode = kode;
        p->xp = xp;
        p->yp = yp;
        p->zp = zp;
        p->info = info;
        appendPktRecord(p);
        return p;
    }

    static punkttype *ortoPoint(const QString &pktnr, const QString &kode, const QString &base1,
                                const QString &base2, double station, double offset, infotype *info = nullptr)
    {
        punkttype *p = point(pktnr, kode, offset, station, info);
        p->orto = true;
        p->oprind = QStringLiteral(" ");
        appendOrto(base1, base2, pktnr);
        return p;
    }

    static txt_type *text(const QString &kode, double xp, double yp, const QString &txt, infotype *info = nullptr,
                          double zp = undefReal)
    {
        txt_type *t = newTxtRecord();
        t->pkode = kode;
        t->xp = xp;
        t->yp = yp;
        t->zp = zp;
        t->txt = txt;
        t->info = info;
        t->just = 1;
        appendTxtRecord(t);
        return t;
    }

    static void select(punkttype *p)
    {
        p->selected = true;
        ++numSel;
    }
    static void select(txt_type *t)
    {
        t->selected = true;
        ++numSel;
    }

    // Answers the next save dialog with a file, or cancels it (empty).
    void answerSaveDialog(const QString &file)
    {
        dialogs.answerFiles(file.isEmpty() ? QStringList{} : QStringList{file});
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QStringList statuses;
};

}  // namespace qeltest
