// Every progress window the program shows takes the keyboard as it shows,
// and Esc typed where the keyboard is stops its work, leaving the document
// as it was (tests/support/scriptedprogress.h drives the real window: a
// window without the keyboard does not get the Esc, and fails the case).
// The walk reaches each window from the main window and stops it at its
// first look; every file of the program that opens a progress window is
// walked. The loads ("Å&bn...", "&Hent...", "Hent og placér", "&Sæt ind"
// of record lines and of X, Y, Z lines) are stopped at 10 %, 50 %, 99 % and
// during their last step, the index step: the document saved afterwards is
// the document saved before, byte for byte, and its name, selection,
// changed mark and undo levels are as they were.

#include "commands/measurefixture.h"

#include "commands/edit/pastetext.h"

#include "calc/selection.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/radioform.h"
#include "core/recordlines.h"
#include "engine/objectcreation.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "engine/savemethods.h"
#include "engine/undo.h"
#include "platform/textfile.h"
#include "support/documentstate.h"
#include "support/inputanswers.h"
#include "support/scriptedprogress.h"
#include "terrain/netdialogs.h"
#include "terrain/terrainpicturedialog.h"
#include "terrain/triangulationdialog.h"
#include "windows/bufferform.h"
#include "windows/polygonopsform.h"
#include "webservices/capabilities.h"
#include "windows/selectionmatrixform.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <map>
#include <set>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The lines of a load's progress come every this many lines: a file of
// ten times as many is reported at every tenth.
constexpr int loadLinesPerReport = 10000;
constexpr int loadLines = 10 * loadLinesPerReport;

class ProgressKeys : public qeltest::MeasureCommandTest {
public:
    // What the walk's table below drives the main window with.
    using MeasureCommandTest::answerJa;
    using MeasureCommandTest::click;
    using MeasureCommandTest::measureForm;
    using MeasureCommandTest::path;
    using MeasureCommandTest::pixel;
    using MeasureCommandTest::pointAt;
    using MeasureCommandTest::start;
    TTyxMainForm &mainWindow() { return *form; }
    QString statusPanelMessage() const { return form->statusPanelText(2); }

protected:
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        resetPointFileRead();
        MeasureCommandTest::TearDown();
    }

public:
    // The document of three points, a text and an info line, named, points
    // 1 and 3 and the text selected, changed, with an undo level.
    TTyxMainForm &documentForm()
    {
        TTyxMainForm &main = measureForm({QStringLiteral(" 2 Målt med GPS"), pointAt("1", "K1.0", 200, 100),
                                          pointAt("2", "K1.0", 210, 100), pointAt("3", "K1.0", 220, 110),
                                          putTekstLine("K1", 105.0, 215.0, undefReal, 180.0, 200.0, 2, "Vej")});
        {
            UndoStepScope step(QStringLiteral("Flyt"));
            pkt("2")->zp = 12.5;
            keepUndoStep();
        }
        setSelected(*pkt("1"), true);
        setSelected(*pkt("3"), true);
        setSelected(*txtFirst, true);
        dataChanged = true;
        return main;
    }

    // count points numbered from first, point i at (1000 + i, 2000 + i / 2).
    static QStringList pointLines(int first, int count)
    {
        QStringList lines;
        lines.reserve(count);
        for (int i = first; i < first + count; ++i)
            lines << pointAt(QByteArray::number(i).constData(), "K1.0", 1000.0 + i, 2000.0 + i / 2.0);
        return lines;
    }
    QString pointFileOf(const QString &name, int first, int count)
    {
        const QString file = path(name);
        writeLines(file, pointLines(first, count));
        return file;
    }

    // The texts the loads below paste.
    QString recordText, xyzText;

    // What a stop must leave as it was.
    struct Kept {
        QStringList records;  // with their selection
        QStringList infoLines;
        bool changed;
        QString name;
        int undoLevels;
        int group;
        bool operator==(const Kept &) const = default;
    };
    static Kept kept()
    {
        Kept state{qeltest::documentState(), {}, dataChanged, dataFileName, undoLevel, aktGrp};
        for (const infotype *i = infoFirst; i != nullptr; i = i->next)
            state.infoLines << i->info;
        return state;
    }

    // The document as "Ge&m som..." writes it to a file of its own, its
    // name and changed mark left as they were; without its first line,
    // which holds the time of the save.
    QByteArray savedDocument(const QString &name)
    {
        const QString file = path(name);
        const QString documentName = dataFileName;
        const bool changed = dataChanged;
        bool ok = false;
        const SaveOutcome saved =
            Save_win(saveMethodSaveAs, ok, false, [file](const FileChoice &) { return std::optional<QString>(file); });
        dataFileName = documentName;
        dataChanged = changed;
        EXPECT_EQ(saved.result, SaveResult::Saved) << saved.messages.join(u'|').toStdString();
        QFile written(file);
        if (!written.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = written.readAll();
        const qsizetype firstLineEnd = bytes.indexOf('\n');
        EXPECT_TRUE(bytes.startsWith(" 8 1==> ")) << "the header with the time of the save";
        return bytes.mid(firstLineEnd + 1);
    }

    // "&Sæt ind" of the text, read as the reading chosen in "Valg".
    void paste(const QString &text, PasteReading reading)
    {
        QGuiApplication::clipboard()->setText(text);
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([reading](QDialog &dialog) {
            auto *radio = qobject_cast<TradioFrm *>(&dialog);
            EXPECT_NE(radio, nullptr) << "not the choice window";
            if (!radio)
                return int(QDialog::Rejected);
            radio->setItemIndex(reading);
            return qeltest::pressButton(dialog, radio->OKButton);
        });
        start("Paste1");
        EXPECT_TRUE(dialogs.allAnswered());
    }

    // "&Hent..." or "Å&bn..." with these files chosen; a question whether
    // to save the document first is answered no.
    void openFiles(const char *item, const QStringList &files)
    {
        qeltest::ScriptedDialogs dialogs;
        if (std::string_view(item) == "Open1" && dataChanged)
            dialogs.answerMessage(QMessageBox::No);
        dialogs.answerFiles(files);
        start(item);
        EXPECT_TRUE(dialogs.allAnswered());
    }

    // "Hent og placér" of the file, placed at (230, 120) with factors 1.
    void placeFile(const QString &file)
    {
        snapPkts = false;
        {
            qeltest::ScriptedDialogs dialogs;
            dialogs.answerFiles({file});
            start("Hentogplacr1");
            EXPECT_TRUE(dialogs.allAnswered());
        }
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Skalering": factors 1
        click(pixel(230, 120));
        EXPECT_TRUE(dialogs.allAnswered());
    }

    static void answerInput(qeltest::ScriptedDialogs &dialogs, const char *text)
    {
        qeltest::answerInputWindow(dialogs, QString::fromUtf8(text));
    }
    static void answerNej(qeltest::ScriptedDialogs &dialogs)
    {
        dialogs.onModal([](QDialog &dialog) {
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(accept, nullptr) << "not the accept window";
            return accept ? qeltest::pressButton(dialog, accept->NejButton) : int(QDialog::Rejected);
        });
    }
    // The terrain's input window answered with text.
    static void answerTerrainInput(qeltest::ScriptedDialogs &dialogs, const char *text)
    {
        dialogs.onModal([text](QDialog &dialog) {
            auto *window = qobject_cast<TinputFrm *>(&dialog);
            EXPECT_NE(window, nullptr) << "not the input window";
            if (!window)
                return int(QDialog::Rejected);
            window->RzMRUComboBox1->setEditText(QString::fromUtf8(text));
            window->Button1->click();
            return dialog.result();
        });
    }

    // The map shows the world from (x1, y1) to (x2, y2), with a margin.
    void showWorld(double x1, double y1, double x2, double y2)
    {
        const double margin = (x2 - x1) / 10;
        curView() = view_type{x1 - margin, y1 - margin, x2 + margin, y2 + margin, 0.0};
        updateView();
        form->redrawMap();
    }

    // A tilted plane of two triangles over (200, 80)-(220, 100), selected.
    void planeOfTriangles()
    {
        const auto corner = [](const char *nr, const char *kode, double x, double y) {
            return putPunktLine(nr, kode, y, x, 10.0 + 0.1 * (x - 200.0), "", undefReal, undefReal, undefReal, undefInt,
                                undefInt, undefInt, undefReal);
        };
        measureForm({corner("1", "K1.1", 200, 80), corner("2", "K1.1", 220, 80), corner("3", "K1.1", 220, 100),
                     corner("4", "K1.8", 200, 80), corner("5", "K1.1", 200, 80), corner("6", "K1.1", 220, 100),
                     corner("7", "K1.1", 200, 100), corner("8", "K1.8", 200, 80)});
        select_all(true);
        dataChanged = false;
    }
    // The line from (200, 80) to (240, 80), selected.
    void lineForm()
    {
        measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 220, 80), pointAt("3", "K1.1", 220, 100),
                     pointAt("4", "K1.8", 200, 100)});
        select_all(true);
        dataChanged = false;
    }
};

// One progress window of the walk: its caption, the file of the program
// that opens it, the document it works on and the way to its work.
struct ProgressWindow {
    const char *title;
    const char *openedIn;
    std::function<void(ProgressKeys &)> setUp;
    std::function<void(ProgressKeys &)> run;
};

const ProgressWindow progressWindows[] = {
    {"Åbn", "engine/opendata.cpp", [](ProgressKeys &t) { t.documentForm(); },
     [](ProgressKeys &t) { t.openFiles("Open1", {t.pointFileOf(QStringLiteral("ny.pkt"), 1001, 3000)}); }},
    {"Hent", "commands/edit/fileload.cpp", [](ProgressKeys &t) { t.documentForm(); },
     [](ProgressKeys &t) { t.openFiles("Hent1", {t.pointFileOf(QStringLiteral("ny.pkt"), 1001, 3000)}); }},
    {"Hent og placér", "commands/edit/fileload.cpp", [](ProgressKeys &t) { t.documentForm(); },
     [](ProgressKeys &t) { t.placeFile(t.pointFileOf(QStringLiteral("ny.pkt"), 1001, 3000)); }},
    {"Sæt ind", "commands/edit/pastetext.cpp", [](ProgressKeys &t) { t.documentForm(); },
     [](ProgressKeys &t) { t.paste(t.pointLines(1001, 3000).join(u'\n'), pasteRecordLines); }},
    {"Sæt ind", "commands/edit/pastetext.cpp", [](ProgressKeys &t) { t.documentForm(); },
     [](ProgressKeys &t) { t.paste(QStringLiteral("1000 2000 10\n1001 2001 11\n"), pasteXyzLines); }},
    {"Placér spiral", "commands/drawing/solidsplace.cpp",
     [](ProgressKeys &t) {
         t.measureForm({ProgressKeys::pointAt("1", "K1.0", 160, 60)});
         qeltest::ScriptedDialogs dialogs;
         for (const char *answer : {"10", "10", "50"})
             ProgressKeys::answerInput(dialogs, answer);
         ProgressKeys::answerNej(dialogs);
         t.start("Spiral1");
         EXPECT_TRUE(dialogs.allAnswered());
     },
     [](ProgressKeys &t) { t.click(t.pixel(180, 140)); }},
    {"Tilfældige punkter i kasse", "commands/drawing/solidspicked.cpp",
     [](ProgressKeys &t) {
         t.measureForm({ProgressKeys::pointAt("1", "K1.0", 160, 60)});
         snapPkts = false;
         t.start("Tilfldigepunkter1");
         t.click(t.pixel(200, 100));
         t.click(t.pixel(230, 120));
     },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         ProgressKeys::answerInput(dialogs, "25");
         t.click(t.pixel(250, 140));
         EXPECT_TRUE(dialogs.allAnswered());
     }},
    {"Kopier valgte i matrice", "commands/selection/selectiontransformcommands.cpp", [](ProgressKeys &t) { t.lineForm(); },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         dialogs.onModal([](QDialog &dialog) {
             auto *matrix = dynamic_cast<TMatrixF *>(&dialog);
             EXPECT_NE(matrix, nullptr) << "not the matrix dialog";
             if (!matrix)
                 return int(QDialog::Rejected);
             matrix->RzNumericEdit2->setValue(10);
             matrix->RzSpinEdit2->setValue(5);
             return qeltest::pressButton(dialog, matrix->OKButton);
         });
         t.start("Matrix1");
         EXPECT_TRUE(dialogs.allAnswered());
     }},
    {"Kopiér parallel", "commands/objects/selectionparallelcommand.cpp",
     [](ProgressKeys &t) {
         t.measureForm({ProgressKeys::pointAt("1", "K1.1", 200, 80), ProgressKeys::pointAt("2", "K1.9", 240, 80)});
         t.start("Kopirparallel1");
     },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         ProgressKeys::answerInput(dialogs, "5");
         ProgressKeys::answerNej(dialogs);
         ProgressKeys::answerInput(dialogs, "30");
         t.click(t.pixel(200, 80));
         EXPECT_TRUE(dialogs.allAnswered());
     }},
    {"Kvadratnet", "terrain/squaregrid.cpp",
     [](ProgressKeys &t) {
         // 100 m cells over 5 km: about 2700 cells.
         t.measureForm({ProgressKeys::pointAt("1", "K1.0", 160, 60)});
         t.showWorld(0, 0, 5000, 5000);
         qeltest::ScriptedDialogs dialogs;
         dialogs.onModal([](QDialog &dialog) {
             auto *window = qobject_cast<TradioFrm *>(&dialog);
             EXPECT_NE(window, nullptr) << "not the radio window";
             if (!window)
                 return int(QDialog::Rejected);
             window->setItemIndex(4);
             return qeltest::pressButton(dialog, window->OKButton);
         });
         t.start("Kvadratnet1");
         EXPECT_TRUE(dialogs.allAnswered());
         snapPkts = false;
         t.click(t.pixel(0, 0));
     },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         ProgressKeys::answerJa(dialogs);  // " Der dannes ... net-celler."
         ProgressKeys::answerNej(dialogs);  // " Udskriv liste til fil ?"
         t.click(t.pixel(5000, 5000));
     }},
    {"Koordinat net", "terrain/gridpoints.cpp",
     [](ProgressKeys &t) {
         t.measureForm({ProgressKeys::pointAt("1", "K1.0", 160, 60)});
         t.start("Dannet1");
         snapPkts = false;
         t.click(t.pixel(170, 70));
     },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         ProgressKeys::answerNej(dialogs);  // points, not lines
         ProgressKeys::answerInput(dialogs, "10");
         ProgressKeys::answerJa(dialogs);
         t.click(t.pixel(250, 140));
         EXPECT_TRUE(dialogs.allAnswered());
     }},
    {"Skravér flade", "commands/selection/linescommands.cpp", [](ProgressKeys &t) { t.lineForm(); },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         for (const char *answer : {"0.5", "100", "0.005"})
             ProgressKeys::answerInput(dialogs, answer);
         t.start("Skravr1");
         EXPECT_TRUE(dialogs.allAnswered());
     }},
    {"Dan flader", "commands/selection/linescommands.cpp",
     [](ProgressKeys &t) {
         // Lines whose last vertex lies 0.05 from their first, enough of
         // them for a report.
         QStringList lines;
         const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.05, 0}};
         for (int i = 0; i < 1000; ++i)
             for (int k = 0; k < 5; ++k)
                 lines << ProgressKeys::pointAt(QByteArray::number(1000 + 5 * i + k).constData(), k == 4 ? "K1.9" : "K1.1",
                                                200.0 + 2.0 * (i % 40) + corners[k][0], 80.0 + 2.0 * (i / 40) + corners[k][1]);
         t.measureForm(lines);
         select_all(true);
         dataChanged = false;
     },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         ProgressKeys::answerInput(dialogs, "0.1");
         ProgressKeys::answerJa(dialogs);
         t.start("Danflader1");
         EXPECT_TRUE(dialogs.allAnswered());
     }},
    {"Buffer", "windows/bufferform.cpp", [](ProgressKeys &t) { t.lineForm(); },
     [](ProgressKeys &t) {
         t.start("Buffer1");
         auto *window = t.mainWindow().findChild<TBufferFrm1 *>();
         ASSERT_NE(window, nullptr);
         window->ComboBox1->setEditText(QStringLiteral("K1"));
         window->ComboBox2->setEditText(QStringLiteral("NY"));
         window->LinjerBox->setChecked(false);
         window->Ends[1]->setChecked(true);
         window->AfstandEdit->setText(QStringLiteral("5"));
         QTest::mouseClick(window->OKButton, Qt::LeftButton);
     }},
    {"Polygon operationer", "windows/polygonopsform.cpp", [](ProgressKeys &t) { t.planeOfTriangles(); },
     [](ProgressKeys &t) {
         t.start("ValgvedKoder1");
         auto *window = t.mainWindow().findChild<TPolygonFrm1 *>();
         ASSERT_NE(window, nullptr);
         window->ComboBox1->setEditText(QStringLiteral("K1"));
         window->ComboBox2->setEditText(QStringLiteral("K1"));
         window->ComboBox3->setEditText(QStringLiteral("NY"));
         window->FletBox->setChecked(false);
         window->ValgteBox->setChecked(false);
         window->Operations[3]->setChecked(true);
         QTest::mouseClick(window->OKButton, Qt::LeftButton);
     }},
    {"Kopier valgte", "commands/objects/copyselected.cpp", [](ProgressKeys &t) { t.lineForm(); },
     [](ProgressKeys &t) {
         t.start("Kopir1");
         t.click(t.pixel(200, 80));
         t.click(t.pixel(230, 90));
     }},
    {"Dan trekanter", "terrain/triangulation.cpp", [](ProgressKeys &t) { t.planeOfTriangles(); },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         dialogs.onModal([](QDialog &dialog) {
             auto *window = dynamic_cast<TqelTrekantF *>(&dialog);
             EXPECT_NE(window, nullptr) << "not the triangulation dialog";
             if (!window)
                 return int(QDialog::Rejected);
             window->CheckBox1->setChecked(false);
             window->CheckBox4->setChecked(false);
             window->Edit4->setText(QStringLiteral("100"));
             return qeltest::pressButton(dialog, window->OKButton);
         });
         t.start("Dantrekanter1");
         EXPECT_TRUE(dialogs.allAnswered());
     }},
    {"Simplificér", "terrain/trianglemeshes.cpp",
     [](ProgressKeys &t) {
         t.measureForm({ProgressKeys::pointAt("1", "K1.0", 200, 80)});
         aktGrp = 2;
         for (int i = 0; i < 4; ++i)
             for (int j = 0; j < 4; ++j) {
                 addTriangle(200 + i, 80 + j, 0, 201 + i, 80 + j, 0, 201 + i, 81 + j, 0);
                 addTriangle(200 + i, 80 + j, 0, 201 + i, 81 + j, 0, 200 + i, 81 + j, 0);
             }
         dataChanged = false;
     },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         ProgressKeys::answerInput(dialogs, "2");
         t.start("Simplificr1");
     }},
    {"Dan net", "commands/dhm/terrainnetcommands.cpp", [](ProgressKeys &t) { t.planeOfTriangles(); },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         ProgressKeys::answerTerrainInput(dialogs, "2");
         ProgressKeys::answerJa(dialogs);
         dialogs.onModal(
             [](QDialog &dialog) { return qeltest::pressButton(dialog, qobject_cast<TgridzintF *>(&dialog)->OKButton); });
         ProgressKeys::answerTerrainInput(dialogs, "10");
         t.start("Dannet2");
         EXPECT_TRUE(dialogs.allAnswered());
     }},
    {"Højdekurver", "terrain/makecontours.cpp", [](ProgressKeys &t) { t.planeOfTriangles(); },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         for (const char *answer : {"100", "101", "-", "0.5", "0"})
             ProgressKeys::answerInput(dialogs, answer);
         t.start("Hjdekurver1");
     }},
    {"Dan 3D gridfil", "commands/dhm/terraingridcommands.cpp", [](ProgressKeys &t) { t.planeOfTriangles(); },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         ProgressKeys::answerTerrainInput(dialogs, "0.5");
         ProgressKeys::answerJa(dialogs);
         dialogs.answerFiles({t.path(QStringLiteral("plan.asc"))});
         t.start("Dan3Dgridfil1");
         t.click(t.pixel(200.3, 80.2));
         t.click(t.pixel(219.8, 99.7));
     }},
    {"Dan 3D Terræn", "commands/dhm/terraingridcommands.cpp", [](ProgressKeys &t) { t.planeOfTriangles(); },
     [](ProgressKeys &t) {
         qeltest::ScriptedDialogs dialogs;
         dialogs.onModal([](QDialog &dialog) {
             auto *terrain = qobject_cast<Tdan3DBitmapF *>(&dialog);
             EXPECT_NE(terrain, nullptr) << "not the terrain dialog";
             if (!terrain)
                 return int(QDialog::Rejected);
             terrain->RzSpinEdit1->setValue(0.5);
             terrain->BmpCheckBox->setChecked(true);
             terrain->GridCheckBox->setChecked(true);
             return qeltest::pressButton(dialog, terrain->OKButton);
         });
         ProgressKeys::answerJa(dialogs);
         t.start("Dan3DBillede1");
         t.click(t.pixel(200.3, 80.2));
         t.click(t.pixel(219.8, 99.7));
     }},
};

// The progress windows on the screen.
int shownProgressWindows()
{
    int shown = 0;
    for (const QWidget *window : QApplication::topLevelWidgets())
        shown += window->objectName() == QLatin1String("WorkProgress") && window->isVisible() ? 1 : 0;
    return shown;
}

// Every window of the walk: it has the keyboard at each look, and Esc at
// its first look stops its work, the document as it was.
TEST_F(ProgressKeys, EveryProgressWindowHasTheKeyboardAndEscStopsItsWork)
{
    for (const ProgressWindow &window : progressWindows) {
        SCOPED_TRACE(std::string(window.title) + " (" + window.openedIn + ")");
        resetErrorWindow();
        window.setUp(*this);
        const Kept before = kept();
        {
            qeltest::ScriptedProgress progress;
            progress.stopAtReport(1);
            window.run(*this);
            EXPECT_TRUE(progress.stopped()) << "no progress window showed";
            EXPECT_EQ(progress.stoppedAt().title, QString::fromUtf8(window.title));
            EXPECT_TRUE(progress.keyboardAtEveryLook());
        }
        EXPECT_EQ(shownProgressWindows(), 0);
        EXPECT_TRUE(kept() == before) << "points " << numPkt << ", texts " << numTxt << ", selected " << numSel;
        form->commandContext().endCommand();
    }
}

// A load of the walk, stopped by Esc at a share of its work or during its
// last step.
struct Load {
    const char *name;
    std::function<void(ProgressKeys &)> run;
};

const Load loads[] = {
    {"Å&bn...", [](ProgressKeys &t) { t.openFiles("Open1", {t.path(QStringLiteral("stor.pkt"))}); }},
    {"&Hent... of one file", [](ProgressKeys &t) { t.openFiles("Hent1", {t.path(QStringLiteral("stor.pkt"))}); }},
    {"&Hent... of three files",
     [](ProgressKeys &t) {
         t.openFiles("Hent1", {t.path(QStringLiteral("stor.pkt")), t.path(QStringLiteral("mere.pkt")),
                               t.path(QStringLiteral("sidst.pkt"))});
     }},
    {"Hent og placér", [](ProgressKeys &t) { t.placeFile(t.path(QStringLiteral("stor.pkt"))); }},
    {"&Sæt ind of record lines", [](ProgressKeys &t) { t.paste(t.recordText, pasteRecordLines); }},
    {"&Sæt ind of X, Y, Z lines", [](ProgressKeys &t) { t.paste(t.xyzText, pasteXyzLines); }},
};

struct Stop {
    const char *name;
    double share;  // of the work reported; below 0: during the index step
};
const Stop stops[] = {{"at 10 %", 0.1}, {"at 50 %", 0.5}, {"at 99 %", 0.99}, {"during the index step", -1.0}};

// Each load stopped by Esc at 10 %, 50 %, 99 % and during the index step at
// its end: the document saved afterwards is the document saved before, and
// its name, selection, changed mark and undo levels are as they were. Its
// window had the keyboard throughout, and the status line says the load
// was stopped.
TEST_F(ProgressKeys, EscStopsEachLoadUpToItsLastStepLeavingTheDocumentAsItWas)
{
    documentForm();
    dataFileName = path(QStringLiteral("gammel.pkt"));
    const QByteArray saved = savedDocument(QStringLiteral("før.pkt"));
    ASSERT_FALSE(saved.isEmpty());
    pointFileOf(QStringLiteral("stor.pkt"), 1001, loadLines);
    recordText = pointLines(1001, loadLines).join(QStringLiteral("\r\n"));
    QStringList xyz;
    xyz.reserve(loadLines);
    for (int i = 0; i < loadLines; ++i)
        xyz << QStringLiteral("%1 %2 %3").arg(2000.0 + i / 2.0).arg(1000.0 + i).arg(i / 4.0);
    xyzText = xyz.join(u'\n');
    pointFileOf(QStringLiteral("mere.pkt"), 200001, loadLines / 4);
    pointFileOf(QStringLiteral("sidst.pkt"), 300001, loadLines / 4);
    for (const Load &load : loads) {
        for (const Stop &stop : stops) {
            SCOPED_TRACE(std::string(load.name) + ", stopped " + stop.name);
            resetErrorWindow();
            const Kept before = kept();
            {
                qeltest::ScriptedProgress progress;
                if (stop.share < 0)
                    progress.stopInIndexStep();
                else
                    progress.stopAt(stop.share);
                load.run(*this);
                ASSERT_TRUE(progress.stopped());
                const platform::ProgressReport &at = progress.stoppedAt();
                if (stop.share < 0) {
                    EXPECT_EQ(at.label, qeltest::ScriptedProgress::indexStepLabel());
                } else {
                    EXPECT_NE(at.label, qeltest::ScriptedProgress::indexStepLabel());
                    // The first report at the share, one report past it at most.
                    EXPECT_GE(double(at.done), stop.share * double(at.total));
                    EXPECT_LE(double(at.done), std::min(1.0, stop.share + 0.11) * double(at.total));
                }
            }
            EXPECT_TRUE(kept() == before) << "points " << numPkt << ", selected " << numSel << ", name "
                                          << dataFileName.toStdString();
            EXPECT_EQ(savedDocument(QStringLiteral("efter.pkt")), saved);
            EXPECT_EQ(statusPanelMessage(), "Indlæsningen er afbrudt");
            EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join(u'|').toStdString();
            EXPECT_EQ(shownProgressWindows(), 0);
            form->commandContext().endCommand();
        }
    }
}

// A service that takes the request and never answers: "GetCapabilities"
// waits for it under its progress window, and Esc there ends the fetch.
TEST_F(ProgressKeys, EscStopsAFetchOfAServicesDescription)
{
    TTyxMainForm &main = documentForm();
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 4), 0);
    ASSERT_EQ(::getsockname(listening, reinterpret_cast<sockaddr *>(&address), &length), 0);
    HttpRequest request;
    request.url = QStringLiteral("http://127.0.0.1:%1/wms?SERVICE=WMS&REQUEST=GetCapabilities").arg(ntohs(address.sin_port));
    Capabilities fetched;
    {
        qeltest::ScriptedProgress progress;
        progress.stopAtReport(1);
        fetched = fetchCapabilitiesShowingProgress(request, CapabilitiesKind::Wms, &main);
        EXPECT_TRUE(progress.stopped());
        EXPECT_EQ(progress.stoppedAt().title, "GetCapabilities");
    }
    ::close(listening);
    EXPECT_FALSE(fetched.ok);
    EXPECT_EQ(fetched.error, "Hentningen blev afbrudt");
    EXPECT_EQ(shownProgressWindows(), 0);
}

// The files whose progress windows the tests of other programs, or tests
// that need the test servers, drive through their real window
// (tests/support/scriptedprogress.h), by the test file that does.
const std::map<QString, QString> drivenElsewhere = {
    {QStringLiteral("editor/textprinting.cpp"), QStringLiteral("tests/editor/textprint_test.cpp")},
    {QStringLiteral("pictures/picturemanager.cpp"), QStringLiteral("tests/pictures/picturemanager_test.cpp")},
    {QStringLiteral("render/printuserframe.cpp"), QStringLiteral("tests/render/printuserframe_test.cpp")},
    {QStringLiteral("commands/web/wfscommands.cpp"), QStringLiteral("tests/commands/wfscommands_test.cpp")},
    {QStringLiteral("gisio/gisimportdialog.cpp"), QStringLiteral("tests/gisio/giscommands_test.cpp")},
    {QStringLiteral("webservices/capabilitiesfetch.cpp"), QStringLiteral("tests/commands/progresskeys_test.cpp")},
};

QString readText(const QString &file)
{
    QFile source(file);
    return source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
}

// Every file of the program that opens a progress window (makes a
// platform::WorkProgress) is walked above, or its window is driven by a
// named test through the real window: a new progress window is walked
// from the day it is made.
TEST(ProgressWindowsWalked, EveryFileThatOpensAProgressWindowIsWalked)
{
    const QDir root(QStringLiteral(QEL_TEST_DATA_DIR "/../.."));
    ASSERT_TRUE(root.exists(QStringLiteral("platform/progress.h"))) << root.absolutePath().toStdString();
    std::set<QString> walked;
    for (const ProgressWindow &window : progressWindows)
        walked.insert(QString::fromUtf8(window.openedIn));
    const QRegularExpression opens(QStringLiteral("WorkProgress\\s+\\w+\\s*[({]"));
    // A class name in quotes (Qt's own windows named by inherits()) shows
    // no window.
    const QRegularExpression ownWindow(QStringLiteral("(?<!\")\\bQProgress(Dialog|Bar)\\b(?!\")"));
    // The status bar's meter and the wait window are no windows of work
    // that can be stopped.
    const std::set<QString> ownMeters = {QStringLiteral("mainwindow/formcreate.cpp"),
                                         QStringLiteral("mainwindow/tyxmainform.cpp"),
                                         QStringLiteral("windows/waitform.cpp")};
    const std::set<QString> notProgram = {QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("fuzz"),
                                          QStringLiteral("tools"), QStringLiteral("cmake")};
    int opening = 0;
    for (const QString &folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (notProgram.count(folder) || folder.startsWith(QStringLiteral("build")))
            continue;
        QDirIterator files(root.filePath(folder), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = root.relativeFilePath(files.next());
            if (file == QLatin1String("platform/progress.cpp"))
                continue;
            const QString text = readText(root.filePath(file));
            EXPECT_TRUE(ownMeters.count(file) || !ownWindow.match(text).hasMatch())
                << file.toStdString() << " shows progress in a window of its own, not through platform::WorkProgress";
            if (!opens.match(text).hasMatch())
                continue;
            ++opening;
            SCOPED_TRACE(file.toStdString());
            const auto elsewhere = drivenElsewhere.find(file);
            if (elsewhere == drivenElsewhere.end()) {
                EXPECT_TRUE(walked.count(file)) << "its progress window is not walked";
                continue;
            }
            EXPECT_TRUE(readText(root.filePath(elsewhere->second)).contains(QStringLiteral("ScriptedProgress")))
                << elsewhere->second.toStdString() << " does not drive a progress window";
        }
    }
    EXPECT_GE(opening, int(walked.size()));
}

}  // namespace
