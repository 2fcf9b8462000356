/*
 * Connects the code menu items and three symbology previews to handlers that ask through modal
 * windows, change the shared code table or the data, and bring the map up to date. The handlers
 * are bound once and keep a reference to the context, so it must outlive the connections. State
 * passes between windows and handlers through globals such as aktKode, kodeTab and the two
 * conversion counts. Converting codes, inserting info and changing the code system run inside an
 * undo step scope.
 */
#include "commands/codes/activecode.h"
#include "commands/codes/codescommands.h"

#include "calc/objectchanges.h"
#include "commands/commandcontext.h"
#include "core/codetable.h"
#include "core/conversiontables.h"
#include "core/errorwindow.h"
#include "core/filenames.h"
#include "core/pointcodes.h"
#include "editor/codeconversion.h"
#include "editor/redkodform.h"
#include "engine/codevisibility.h"
#include "engine/objectlists.h"
#include "engine/symbology.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "windows/codeforms.h"
#include "windows/getcodeform.h"
#include "windows/shcodeform.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMouseEvent>

#include <functional>

namespace {

// A released left click on a preview runs its command.
class SymbologyPreviewClick : public QObject {
public:
    // The preview is the QObject parent, so Qt deletes this filter together with the label it
    // watches.
    SymbologyPreviewClick(QObject *preview, std::function<void()> command)
        : QObject(preview), m_command(std::move(command))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true ends the event here, so the label itself does not get the release;
        // presses and other buttons go on as usual.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_command();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_command;
};

// Asks for a code and hands it to adoptActiveCode. Nothing changes while checkDrawing holds the
// command back, when the dialog is cancelled, or when the answer is blank.
void chooseActiveCode(CommandContext &context)
{
    if (context.checkDrawing())
        return;
    QString code = aktKode;
    bool ok = false;
    TgetCodeF::getObjCode(code, ok, context.dialogParent());
    // Trimmed before the blank test and the lookup, and because adoptActiveCode expects its caller
    // to have done it.
    code = code.trimmed();
    if (!ok || code.isEmpty())
        return;
    int idx = 0;
    bool found = false;
    findKode(code, idx, found);
    if (found) {
        // Both warnings only inform: a code that is switched off or not shown at this scale still
        // becomes active below. A code the table lacks skips them and is left to adoptActiveCode
        // to add or refuse.
        if (!kodeTab[std::size_t(idx)].vis)
            err_win(QStringLiteral("Advarsel: Kode er slukket!"));
        if (!isKodeInScale(code))
            err_win(QStringLiteral("Advarsel: Aktuel kode vises ikke i denne skala!"));
    }
    adoptActiveCode(context, code);
}

// "&Sluk kode" / "&Tænd kode": the map is redrawn also when cancelled.
void switchCode(CommandContext &context, bool vis)
{
    QString code;
    bool ok = false;
    TgetCodeF::getObjCode(code, ok, context.dialogParent());
    if (ok && !code.trimmed().isEmpty())
        setKodeVis(code.trimmed(), vis);
    context.redrawMap();
}

void switchAllCodes(CommandContext &context, bool vis)
{
    setAllKodeVis(vis);
    context.redrawMap();
}

void convertCodes(CommandContext &context)
{
    // Zeroed before the window opens, so that a count left by an earlier conversion cannot pass
    // the test after it closes.
    numKodeConv = 0;
    TedtConCodesF window(context.dialogParent());
    if (platform::runModal(window) == QDialog::Accepted && numKodeConv > 0) {
        // The scope lives to the end of this block and so covers the whole conversion; the redraw
        // comes after it has closed.
        UndoStepScope step(QStringLiteral("Konvertér koder"));
        keepUndoStep();  // the selection is cleared even when nothing converts
        convertCodesOfData();
    }
    context.redrawMap();
}

// Works as convertCodes does, with its own count: accepting the window with numInfoConv still 0
// opens no undo step and inserts nothing, but the map is redrawn.
void insertCodeInfo(CommandContext &context)
{
    numInfoConv = 0;
    TedtCodeInfoF window(context.dialogParent());
    if (platform::runModal(window) == QDialog::Accepted && numInfoConv > 0) {
        UndoStepScope step(QStringLiteral("Indsæt Info"));
        keepUndoStep();
        insertCodeInfoLines();
    }
    context.redrawMap();
}

void chooseCodeSystem(CommandContext &context)
{
    TkodsysFrm window(context.dialogParent());
    // Choosing the system already in use counts as a cancel: no undo step, no change and no
    // redraw.
    if (platform::runModal(window) != QDialog::Accepted || window.chosenSystem() == kodeSystem)
        return;
    UndoStepScope step(QStringLiteral("Kodesystem"));
    // The same check box decides both whether the undo step is kept and what changeCodeSystem is
    // told. Keeping comes first, before the change begins.
    if (window.CheckBox1->isChecked())
        keepUndoStep();
    changeCodeSystem(window.chosenSystem(), window.CheckBox1->isChecked());
    context.redrawMap();
}

// The standard font's name chosen in the font dialog; style and size are
// not kept.
void chooseStandardFont(WindowChrome &chrome, QString &fontName)
{
    QFontDialog dialog(QFont(fontName), chrome.dialogParent());
    if (platform::runModal(dialog) == QDialog::Accepted)
        fontName = dialog.currentFont().family();
}

// "&Symbologi" and the three previews beside the code box: the active
// code's row in the code-table entry editor, on the page of the preview.
void editActiveSymbology(CommandContext &context, int page)
{
    if (context.checkDrawing())
        return;
    // The row is found by the trimmed active code, and idx is valid only when found is true, hence
    // the return before kodeTab is indexed.
    int idx = 0;
    bool found = false;
    findKode(aktKode.trimmed(), idx, found);
    if (!found) {
        err_win(QStringLiteral("Koden: ") + aktKode.trimmed() + QStringLiteral(" findes ikke i kodetabel."));
        return;
    }
    TredKodfrm editor(kodeTab[std::size_t(idx)], context.dialogParent());
    editor.showPage(page);
    if (platform::runModal(editor) == QDialog::Accepted) {
        // Accepting overwrites the whole row. The colours are derived from the new row before the
        // symbology is rebuilt, and the redraw comes last so that it uses both.
        kodeTab[std::size_t(idx)] = editor.kodeRec;
        deriveKodeColors(kodeTab[std::size_t(idx)]);
        updateSymbology();
        context.redrawMap();
    }
    // Runs after a cancel too, since it stands outside the accepted branch.
    context.showActiveCode();
}

void listCodeTable(CommandContext &context)
{
    const QString file = platform::findFileNoCase(fullFileName(zupoPar[161].value, 2));
    // The blank setting is tested on its own, whatever path fullFileName makes of it, and isFile
    // also turns down a directory.
    if (zupoPar[161].value.trimmed().isEmpty() || !QFileInfo(file).isFile()) {
        err_win(QStringLiteral("Kodetabel eksisterer ikke !"));
        return;
    }
    showCodeTable(context, context);
    context.redrawMap();
}

void listCodesInData(CommandContext &context)
{
    // Either kind of record is enough: with 0 points and 5 texts the list still opens.
    if (numPkt <= 0 && numTxt <= 0) {
        err_win(QStringLiteral("Ingen data !"));
        return;
    }
    showCodesInData(context, context);
}

void editFilter(WindowChrome &chrome)
{
    TFiltFrm window(chrome.dialogParent());
    platform::runModal(window);
}

}  // namespace

void registerCodeCommands(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Aktivobjektkode1"), [&context] { chooseActiveCode(context); });
    context.connectMenuItem(QStringLiteral("Slukkode1"), [&context] { switchCode(context, false); });
    context.connectMenuItem(QStringLiteral("Tndkode1"), [&context] { switchCode(context, true); });
    context.connectMenuItem(QStringLiteral("Slukalle1"), [&context] { switchAllCodes(context, false); });
    context.connectMenuItem(QStringLiteral("Tndalle1"), [&context] { switchAllCodes(context, true); });
    context.connectMenuItem(QStringLiteral("Konvertrkoder1"), [&context] { convertCodes(context); });
    context.connectMenuItem(QStringLiteral("IndstInfo3"), [&context] { insertCodeInfo(context); });
    context.connectMenuItem(QStringLiteral("Kodesystem1"), [&context] { chooseCodeSystem(context); });
    context.connectMenuItem(QStringLiteral("Skrifttype1"), [&context] { chooseStandardFont(context, defaultFont); });
    context.connectMenuItem(QStringLiteral("Symbolfont1"), [&context] { chooseStandardFont(context, symbolFontName); });
    context.connectMenuItem(QStringLiteral("Redigrfilter1"), [&context] { editFilter(context); });
    context.connectMenuItem(QStringLiteral("N65"), [&context] { editActiveSymbology(context, TredKodfrm::KodePage); });
    // The point, line and area previews open the editor on their pages.
    if (QWidget *window = context.dialogParent()) {
        // The number in the label's name is also the editor page, so SymbImage2 opens page 2. It
        // is captured by value because the loop variable is gone when the click comes. A label
        // that is not found is skipped.
        for (int i = 1; i <= 3; ++i)
            if (auto *preview = window->findChild<QLabel *>(QStringLiteral("SymbImage%1").arg(i)))
                preview->installEventFilter(
                    new SymbologyPreviewClick(preview, [&context, i] { editActiveSymbology(context, i); }));
    }
    context.connectMenuItem(QStringLiteral("Listkodetabel1"), [&context] { listCodeTable(context); });
    context.connectMenuItem(QStringLiteral("Listkoderidata1"), [&context] { listCodesInData(context); });
}
