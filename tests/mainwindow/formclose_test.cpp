/*
 * Checks what closing the main window stores and what it leaves alone. A close that goes through
 * writes the parameter files and the registry and releases the document. A refused close keeps the
 * document and tyx.par as they were, yet has already stored the tool window slots. If a parameter
 * file could not be read at the start, the window closes by itself and the files keep their bytes.
 */
#include "support/mainwindowfixture.h"

#include "core/projectregistry.h"
#include "support/scripteddialogs.h"
#include "toolwindows/toolwindows.h"
#include "support/filebytes.h"

#include <QCryptographicHash>
#include <QTest>

namespace {

using FormClose = qeltest::MainWindowTest;

QString tyxParEntry(const QString &file, int entry)
{
    QStringList lines;
    platform::readTextLines(file, lines);
    const QString prefix = QString("%1 ").arg(entry, 3);
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return "<none>";
}

TEST_F(FormClose, WritesTheParameterFilesAndTheRegistryBack)
{
    TTyxMainForm &main = createForm();
    lineWidthScale = 5;
    showTexts = false;  // the user's choice survives the release of the document
    admLines[admInitialsLine] = "JKL";
    runningCommand.autoAcceptOn = true;
    EXPECT_TRUE(main.close());
    EXPECT_EQ(tyxParEntry(path("tyx.par"), 34), "5");
    EXPECT_EQ(tyxParEntry(path("tyx.par"), 16), "0");
    // The raw bytes are searched, so the padding of the number and the CRLF line end are checked
    // as well.
    EXPECT_TRUE(qeltest::fileBytes(path("zupo.adm")).contains(" 8  JKL\r\n"));
    EXPECT_TRUE(qeltest::fileBytes(path("zupo.par")).contains(" 2 S34J\r\n"));
    EXPECT_EQ(platform::Registry("Software\\qel").readString("Lastproj"), QelPrjDir);
    EXPECT_EQ(platform::Registry("Software\\qel\\tyx").readString("autoAccept"), "1");
    EXPECT_EQ(platform::Registry("Software\\qel\\tyx").readString("AALines"), "1");  // on until switched off
    EXPECT_EQ(platform::Registry("Software\\qel\\tyx\\menus").readString("menu2"), "0");
    EXPECT_TRUE(main.AppClosing);
    EXPECT_EQ(numPkt, 0);  // the document is released
    const QStringList lines = trace();
    const qsizetype start = lines.indexOf("FormClose");
    // A missing start line would give -1, and the comparison below would then pass for an end line
    // at any place.
    ASSERT_GE(start, 0);
    EXPECT_GT(lines.indexOf("FormClose End"), start);
}

TEST_F(FormClose, ParameterFilesThatCouldNotBeReadAreNeverReplaced)
{
    struct Case {
        const char *what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"zupo.par with a bad line",
         [this] { writeLines(path("zupo.par"), {"  1 400 GON", "ikke et tal", "  2 UTM"}); }},
        {"zupo.adm missing", [this] { QFile::remove(path("zupo.adm")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new project and a reset GUI layer, so that only its own damage
        // is present.
        form.reset();
        writeProject();
        qeltest::resetGuiLayer();
        QelPrjDir = projectDir;
        loadFileName = pointFile();
        c.spoil();
        // Read after spoil(), so the files have to stay as they were spoiled, not as
        // writeProject() made them.
        const QByteArray zupoPar = qeltest::fileBytes(path("zupo.par"));
        const QByteArray zupoAdm = qeltest::fileBytes(path("zupo.adm"));
        const QByteArray tyxPar = qeltest::fileBytes(path("tyx.par"));

        qeltest::ScriptedDialogs dialogs;
        // Queued before createForm(), because the message comes while the form is being created.
        dialogs.answerMessage(QMessageBox::Ok);  // "Filen ... kan ikke åbnes !"
        createForm();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(dialogs.messages().front().text.endsWith(" kan ikke åbnes !"));
        EXPECT_FALSE(paramsRead);

        // The program ends once the event loop runs: the window closes.
        QTest::qWait(50);
        EXPECT_TRUE(form->AppClosing);
        EXPECT_EQ(qeltest::fileBytes(path("zupo.par")), zupoPar);
        EXPECT_EQ(qeltest::fileBytes(path("zupo.adm")), zupoAdm);
        EXPECT_EQ(qeltest::fileBytes(path("tyx.par")), tyxPar);
    }
}

TEST_F(FormClose, RefusedCloseKeepsTheWindowAndHasStoredTheToolWindows)
{
    TTyxMainForm &main = createForm();
    dataChanged = true;
    // A changed setting would alter tyx.par if it were written, so equal bytes below show that the
    // refused close did not write it.
    lineWidthScale = 6;
    const QByteArray tyxPar = qeltest::fileBytes(path("tyx.par"));
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Cancel);  // "Gem data.pkt?" - Afbryd
    EXPECT_FALSE(main.close());
    EXPECT_FALSE(main.AppClosing);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().front().text, "Gem data.pkt?");
    EXPECT_EQ(qeltest::fileBytes(path("tyx.par")), tyxPar);
    // The slot is stored even though the close was refused.
    EXPECT_EQ(platform::Registry("Software\\qel\\tyx\\menus").readString("menu1"), "0");
    EXPECT_EQ(numPkt, 3);  // nothing lost
}

TEST_F(FormClose, ToolWindowSlotsAreRestoredAndStored)
{
    platform::Registry menus("\\Software\\qel\\tyx\\menus");
    menus.writeString("menu2", "1");
    // Slot 3 belongs to the TtegnTFrm window created below.
    menus.writeString("menu3", "1");
    menus.writeString("menu9", "1");
    menus.writeString("menu11", "1");
    menus.writeString("menu12", "x");
    menus.writeString("KeepMenuPlacements", "0");
    TTyxMainForm &main = createForm();
    QWidget *tegn = createToolWindow("TtegnTFrm", main);
    ASSERT_TRUE(tegn);
    // The window has to exist by now: a slot without a window shows nothing, and its value is only
    // kept for writing back.
    main.RestoreMenusReg();
    EXPECT_TRUE(tegn->isVisible());
    EXPECT_FALSE(main.keepMenuPlacements);
    // Hidden before the close, so slot 3 goes from the "1" written above to "0".
    tegn->hide();
    ASSERT_TRUE(main.close());
    const platform::Registry stored("Software\\qel\\tyx\\menus");
    EXPECT_EQ(stored.readString("menu3"), "0");   // its window was hidden again
    EXPECT_EQ(stored.readString("menu2"), "0");   // slot 2 is never shown
    EXPECT_EQ(stored.readString("menu9"), "1");   // no window: kept for writing back
    EXPECT_EQ(stored.readString("menu11"), "1");  // a window this program lacks: kept
    EXPECT_EQ(stored.readString("menu12"), "0");  // not a number: left as it was (off)
    EXPECT_EQ(stored.readString("KeepMenuPlacements"), "0");
}

TEST_F(FormClose, AFreshUserKeepsThePlacements)
{
    TTyxMainForm &main = createForm();
    main.RestoreMenusReg();
    // With nothing stored the placements are kept; a stored "0", as in the test above, turns this
    // off.
    EXPECT_TRUE(main.keepMenuPlacements);
    for (int slot = 1; slot <= 20; ++slot)
        EXPECT_FALSE(main.menuShown[slot]) << slot;
}

}  // namespace

