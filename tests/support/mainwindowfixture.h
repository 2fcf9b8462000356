#pragma once
// A small project folder for the main window's tests: zupo.par, zupo.adm,
// tyx.par, a colour table, a code table and a point file, written with the
// program's own writers, and the windows and commands layer (every global
// the main window touches) at its start state around each case. Tracing
// goes to a file of the case's own that trace() reads back without the
// times.

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/picksequence.h"
#include "commands/rubberband.h"
#include "core/codetable.h"
#include "core/colors.h"
#include "core/errorwindow.h"
#include "core/fonttable.h"
#include "core/mainwindowhooks.h"
#include "core/picturecache.h"
#include "core/planecoords.h"
#include "core/projectdirs.h"
#include "core/recordlines.h"
#include "core/svgicons.h"
#include "core/symbolfiles.h"
#include "core/tracelog.h"
#include "core/vectorfont.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/opendata.h"
#include "engine/papersizes.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/tyxmainform.h"
#include "params/colortable.h"
#include "params/reloadparams.h"
#include "params/servicelists.h"
#include "params/startup.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "platform/application.h"
#include "platform/registry.h"
#include "platform/textfile.h"
#include "render/symbolimages.h"
#include "support/guilayer.h"
#include "support/testdata.h"
#include "windows/functionwindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace qeltest {

class MainWindowTest : public GuiLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        projectDir = m_dir.path();
        QelProgramDir = projectDir + QStringLiteral("/");
        QelPrjDir = projectDir;
        writeProject();
        // The project is on disk; what writing it left in memory is not.
        resetGuiLayer();
        QelPrjDir = projectDir;
        QelProgramDir = projectDir + QStringLiteral("/");
        loadFileName = pointFile();
        startTrace();
    }
    void TearDown() override { form.reset(); }

    QString path(const QString &name) const { return projectDir + QStringLiteral("/") + name; }
    QString pointFile() const { return path(QStringLiteral("data.pkt")); }

    // The project: system "S34J" (axis order "NW"), the colour table, code
    // table and point file below, tyx.par with a few settings changed and
    // an active code that the code table has.
    void writeProject()
    {
        paramDefaults();
        zupoPar[2].value = QStringLiteral("S34J");
        zupoPar[127].value = path(QStringLiteral("farver.tab"));
        zupoPar[161].value = path(QStringLiteral("koder.kod"));
        paramsToGlobals();
        write_zupo_par_file();
        admLines[1] = QStringLiteral("Testprojekt");
        admLines[admTaskLine] = QStringLiteral("Opgave 7");
        write_zupo_adm_file();
        resetTyxPar();
        lineWidthScale = 3;
        pointSize = 4;
        bgColorNr = 15;
        aktKode = QStringLiteral("K1");
        gridShow = false;  // the map's pixels without the coordinate grid
        write_tyx_par_file();
        QFile::copy(dataPath(QStringLiteral("codetable_fixed.kod")), path(QStringLiteral("koder.kod")));
        writeLines(path(QStringLiteral("farver.tab")), {QStringLiteral("25 $000080FF")});
        axisOrder = QStringLiteral("NW");
        writeLines(pointFile(), {putPunktLine("1", "K1.0", 100.0, 200.0, 10.0, "", undefReal, undefReal,
                                              undefReal, undefInt, undefInt, undefInt, undefReal),
                                 putPunktLine("2", "K1.1", 110.0, 200.0, 11.0, "", undefReal, undefReal,
                                              undefReal, undefInt, undefInt, undefInt, undefReal),
                                 putPunktLine("3", "K1.9", 110.0, 230.0, 12.0, "", undefReal, undefReal,
                                              undefReal, undefInt, undefInt, undefInt, undefReal),
                                 putTekstLine("K1", 105.0, 215.0, undefReal, 180.0, 200.0, 2, "Vej")});
    }

    static void writeLines(const QString &file, const QStringList &lines)
    {
        ASSERT_TRUE(platform::writeTextLines(file, lines));
    }

    void startTrace()
    {
        QFile marker(path(tyxTraceMarker));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        ASSERT_EQ(openTraceLog(tyxTraceMarker, projectDir), TraceStart::On);
    }

    // The trace lines written so far, without the time of day.
    QStringList trace() const
    {
        QStringList lines;
        platform::readTextLines(path(tyxTraceMarker), lines);
        for (QString &line : lines)
            line = line.section(QStringLiteral(" * "), 1);
        return lines;
    }

    TTyxMainForm &createForm()
    {
        form = std::make_unique<TTyxMainForm>();
        return *form;
    }

    // The next pick of the running command (commands/picksequence.h).
    int nextPick() const { return nextPickOf(form->commandTable, runningCommand.cmdState, runningCommand.cmdSubState); }
    // The running command's picks with pick `step` next, as its clicks would
    // leave them; a command that keeps no picks gets a sequence of its own.
    PickSequence &setNextPick(int step)
    {
        CommandRow *row = form->commandTable.find(runningCommand.cmdState, runningCommand.cmdSubState);
        if (!row)
            row = &form->commandTable.rowFor(runningCommand.cmdState, runningCommand.cmdSubState);
        if (!row->picks)
            row->picks = std::make_shared<PickSequence>();
        row->picks->goTo(step);
        return *row->picks;
    }
    // The map view's rubber band (commands/rubberband.h), which the commands
    // and the window's feedback draw.
    RubberBand &band() { return form->commandContext().rubberBand(); }

    QTemporaryDir m_dir;
    QString projectDir;
    std::unique_ptr<TTyxMainForm> form;
};

}  // namespace qeltest
