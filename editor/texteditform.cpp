// The text editor window: its controls, menus, settings and small commands.
// Opening and saving files are in texteditfiles.cpp, the line dialogs in
// texteditlines.cpp.

#include "editor/texteditform.h"

#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/fonttable.h"
#include "core/projectdirs.h"
#include "core/svgicons.h"
#include "core/tracelog.h"
#include "editor/abouteditor.h"
#include "editor/filedroptarget.h"
#include "editor/linebuffer.h"
#include "editor/textconversions.h"
#include "params/colortable.h"
#include "params/openprojform.h"
#include "params/qelparamform.h"
#include "params/recentfiles.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "platform/fontmap.h"
#include "platform/registry.h"
#include "platform/windowstate.h"
#include "render/symbolimages.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjson.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qscimacro.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

// The constructor does not set this pointer; the destructor clears it when it names the window
// being destroyed.
TEditForm *EditForm = nullptr;

namespace {

const QString editorKey = QStringLiteral("\\Software\\qel\\editor");
const QString winStateKey = QStringLiteral("\\Software\\qel\\winstate\\qeleditor");

// Line and column are padded on the left to 7 and 3 places: "Linje", 12 and 5 give "Linje:      12
// Kol:   5". The word is read as Latin-1.
QString caretText(const char *lineWord, int line, int column)
{
    return QStringLiteral("%1: %2  Kol: %3").arg(QLatin1String(lineWord)).arg(line, 7).arg(column, 3);
}

}  // namespace

// True above one and a half times 96 dots per inch, reckoned in whole numbers: 144 gives 288 >
// 288, which is false, and 145 gives 290 > 288, which is true.
bool editorUsesLargeControls(int dotsPerInch) { return dotsPerInch * 2 > 3 * 96; }

QString editorVersionText(TEditForm::Build build)
{
    return build == TEditForm::Build::Qeleditor ? QStringLiteral("Qel Version 6.5.2 (2024.04.01)")
                                                : QStringLiteral("Qel Version 6.5.3 (2025.06.01)");
}

// The order matters. buildEditor makes the control that the drop target, the macro and the menus
// attach to; buildMenus names the actions that buildToolBar and readSettings look up; and
// readSettings comes after the defaults it may replace.
TEditForm::TEditForm(QWidget *parent, Build build) : QMainWindow(parent), m_build(build)
{
    setObjectName(QStringLiteral("EditForm"));
    resize(900, 700);
    buildEditor();
    for (QLabel *&panel : m_panels)
        panel = new QLabel;
    // The stretch factors 1, 2 and 1 give the middle panel about half of the bar.
    statusBar()->addWidget(m_panels[0], 1);
    statusBar()->addWidget(m_panels[1], 2);
    statusBar()->addWidget(m_panels[2], 1);
    Timer1 = new QTimer(this);
    // Only the interval of five seconds is set here. showEvent starts the timer and closeEvent
    // stops it, so the file on disk is not checked before the window is first shown.
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TEditForm::checkFileAge);
    DragFilesTrg1 = new TDragFilesTrg(this);
    // The viewport is the child widget that covers the text area and receives the drops there, so
    // it is the target rather than the control around it.
    DragFilesTrg1->setTarget(QelEditor->viewport());
    DragFilesTrg1->OnDrop = [this](TDragFilesTrg *) { DragFilesTrg1Drop(); };
    Macro = new QsciMacro(QelEditor);
    buildMenus();
    buildToolBar();
    PathName = newTextName();
    setCaptionFile();
    traceLog(build == Build::Qeleditor ? QStringLiteral("QELEDITOR") : QStringLiteral("NOT QELEDITOR"));
    fieldChoice.fill(true);
    setUpLineShading();
    readSettings();
    // Tyxmain's main window has loaded them already.
    if (build == Build::Qeleditor)
        loadSymbolLists();
}

// The picture and SVG symbols that the symbol browser and the code-table
// lines show, from the list files of the parameters when they exist.
void TEditForm::loadSymbolLists()
{
    // The two lists are handled apart from each other: when one has no file, its symbols stay as
    // they are and the other is still loaded.
    const QString pictureList = parameterFile(pictSymbListFile);
    if (!pictureList.isEmpty() && QFileInfo(pictureList).isFile()) {
        loadSymbolImages(pictureList);
        traceLog(QStringLiteral("bmpSymbListFile antal ") + pictureList + QLatin1Char(' ') +
                 QString::number(symbolImages.size()));
    }
    const QString svgList = parameterFile(svgSymbListFile);
    if (!svgList.isEmpty() && QFileInfo(svgList).isFile()) {
        loadSvgIcons(svgList);
        traceLog(QStringLiteral("svgSymbListFile antal ") + svgList + QLatin1Char(' ') +
                 QString::number(svgSymbolFiles.size()));
    }
}

TEditForm::~TEditForm()
{
    // Several editor windows can exist at once, since editFileInOwnWindow makes one of its own.
    // Only the window that the pointer names may clear it.
    if (EditForm == this)
        EditForm = nullptr;
}

// The name also marks a text that has no file yet: Save1Click then asks for a name, checkFileAge
// does nothing and Open leaves it out of the recent files. The comparisons use the name without
// its folder, so Saveas1Click refuses it as a target in every folder.
QString TEditForm::newTextName() const
{
    return m_build == Build::Qeleditor ? QStringLiteral("uden_navn.pkt") : QStringLiteral("uden_navn.txt");
}

void TEditForm::buildEditor()
{
    QelEditor = new QsciScintilla(this);
    QelEditor->setObjectName(QStringLiteral("QelEditor"));
    // loadFileText puts UTF-8 bytes straight into the control and compares its length with their
    // count, so the control must hold its text as UTF-8.
    QelEditor->setUtf8(true);
    QelEditor->setEolMode(QsciScintilla::EolWindows);
    QFont font = platform::windowsFont(QStringLiteral("Courier New"));
    font.setBold(true);
    QelEditor->setFont(font);
    QelEditor->setMarginsFont(platform::windowsFont(QStringLiteral("Courier New")));
    // The width is measured from these eight digits in the margin font, so the font has to be set
    // first.
    QelEditor->setMarginWidth(0, QStringLiteral("00000000"));
    QelEditor->setTabWidth(4);
    QelEditor->setIndentationsUseTabs(false);
    QelEditor->setTabIndents(true);
    QelEditor->setBackspaceUnindents(true);
    QelEditor->setEdgeMode(QsciScintilla::EdgeLine);
    QelEditor->setEdgeColumn(1000);
    QelEditor->setCaretLineVisible(true);
    QelEditor->setCaretLineBackgroundColor(QColor(0xF0, 0xFB, 0xFF));
    QelEditor->setFolding(QsciScintilla::NoFoldStyle);
    // With tracking on, the horizontal scroll range grows to fit the widest line displayed so far.
    QelEditor->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
    // Lets the user place the caret beyond the end of a line, where the control would otherwise
    // hold it at the last character.
    QelEditor->SendScintilla(QsciScintillaBase::SCI_SETVIRTUALSPACEOPTIONS, QsciScintillaBase::SCVS_USERACCESSIBLE);
    // Our own pop-up replaces the menu of the control. It shares the cut, copy and paste actions
    // with the edit menu, and their enabled state is brought up to date just before it opens.
    QelEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(QelEditor, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        editMenuAboutToShow();
        PopupMenu1->popup(QelEditor->mapToGlobal(pos));
    });
    // Both objects are watched because keys go to the control itself while the mouse events of the
    // text area go to its viewport; eventFilter tells the two apart.
    QelEditor->installEventFilter(this);
    QelEditor->viewport()->installEventFilter(this);
    setCentralWidget(QelEditor);
}

// The object name is the key by which action() finds the entry later, so it must be unique in the
// window and change together with its uses. The menu owns the new action.
QAction *TEditForm::addAction(QMenu *menu, const QString &caption, const QString &name, const QString &shortcut)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty())
        item->setShortcut(QKeySequence(shortcut));
    return item;
}

// Searches the children at every depth, so entries of submenus and tool buttons are found too. An
// unknown name gives null, and the callers here use the result without a test: the name must exist
// when it is asked for.
QAction *TEditForm::action(const QString &objectName) const { return findChild<QAction *>(objectName); }

// Needs the control from buildEditor, because the undo, clipboard and selection entries connect
// directly to it. The names given here are what the pop-up, the tool bar, the settings and
// applyFileKind work with afterwards.
void TEditForm::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Filer"));
    file->setObjectName(QStringLiteral("Filer1"));
    connect(addAction(file, QStringLiteral("&Ny"), QStringLiteral("New1"), QStringLiteral("Ctrl+N")), &QAction::triggered,
            this, &TEditForm::FileNew);
    connect(addAction(file, QStringLiteral("Å&bn..."), QStringLiteral("Open1"), QStringLiteral("Ctrl+O")),
            &QAction::triggered, this, &TEditForm::FileOpen);
    connect(addAction(file, QStringLiteral("&Gem"), QStringLiteral("Save1"), QStringLiteral("Ctrl+S")),
            &QAction::triggered, this, [this] { Save1Click(); });
    connect(addAction(file, QStringLiteral("Ge&m som..."), QStringLiteral("Saveas1")), &QAction::triggered, this,
            [this] { Saveas1Click(); });
    file->addSeparator();
    connect(addAction(file, QStringLiteral("&Udskriv"), QStringLiteral("Print1"), QStringLiteral("Ctrl+P")),
            &QAction::triggered, this, &TEditForm::Print1Click);
    connect(addAction(file, QStringLiteral("S&ideopsætning..."), QStringLiteral("Sideopstning1")), &QAction::triggered,
            this, &TEditForm::Printersetup1Click);
    connect(addAction(file, QStringLiteral("P&rinteropsætning..."), QStringLiteral("Printeropstning1")),
            &QAction::triggered, this, &TEditForm::Printeropstning1Click);
    file->addSeparator();
    connect(addAction(file, QStringLiteral("&Indstillinger"), QStringLiteral("Parameteropstning1")),
            &QAction::triggered, this, &TEditForm::Parameteropstning1Click);
    file->addSeparator();
    connect(addAction(file, QStringLiteral("&Afslut"), QStringLiteral("Exit1")), &QAction::triggered, this,
            &QWidget::close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Rediger"));
    edit->setObjectName(QStringLiteral("Edit1"));
    connect(edit, &QMenu::aboutToShow, this, &TEditForm::editMenuAboutToShow);
    connect(addAction(edit, QStringLiteral("&Undo"), QStringLiteral("Undo1"), QStringLiteral("Ctrl+Z")),
            &QAction::triggered, QelEditor, &QsciScintilla::undo);
    connect(addAction(edit, QStringLiteral("&Redo"), QStringLiteral("Redo1"), QStringLiteral("Ctrl+Shift+Z")),
            &QAction::triggered, QelEditor, &QsciScintilla::redo);
    edit->addSeparator();
    connect(addAction(edit, QStringLiteral("&Klip"), QStringLiteral("Cut1"), QStringLiteral("Ctrl+X")),
            &QAction::triggered, QelEditor, &QsciScintilla::cut);
    connect(addAction(edit, QStringLiteral("K&opier"), QStringLiteral("Copy1"), QStringLiteral("Ctrl+C")),
            &QAction::triggered, QelEditor, &QsciScintilla::copy);
    connect(addAction(edit, QStringLiteral("&Sæt ind"), QStringLiteral("Paste1"), QStringLiteral("Ctrl+V")),
            &QAction::triggered, QelEditor, &QsciScintilla::paste);
    connect(addAction(edit, QStringLiteral("&Vælg alt"), QStringLiteral("Selectall1"), QStringLiteral("Ctrl+A")),
            &QAction::triggered, QelEditor, [this] { QelEditor->selectAll(true); });
    edit->addSeparator();
    connect(addAction(edit, QStringLiteral("&Hent"), QStringLiteral("Hent1")), &QAction::triggered, this,
            &TEditForm::Hent1Click);
    edit->addSeparator();
    connect(addAction(edit, QStringLiteral("Sø&g"), QStringLiteral("Sog1"), QStringLiteral("Ctrl+F")),
            &QAction::triggered, this, &TEditForm::Sg1Click);
    connect(addAction(edit, QStringLiteral("Søg og &erstat"), QStringLiteral("Sogogerstat1")), &QAction::triggered,
            this, &TEditForm::Sgogerstat1Click);
    QAction *highlight = addAction(edit, QStringLiteral("&Fremhæv"), QStringLiteral("Fremhv1"));
    highlight->setCheckable(true);
    // Qt flips the tick of a checkable action before it emits triggered. The tick is put back to
    // markOn first, so the entry does not show a change that Fremhv1Click has not made.
    connect(highlight, &QAction::triggered, this, [this, highlight] {
        highlight->setChecked(markOn);
        Fremhv1Click();
    });
    connect(addAction(edit, QStringLiteral("Gå &til"), QStringLiteral("Gatil1"), QStringLiteral("Ctrl+G")),
            &QAction::triggered, this, &TEditForm::Gtil1Click);
    edit->addSeparator();
    connect(addAction(edit, QStringLiteral("&Redigér linie"), QStringLiteral("Redigr1"), QStringLiteral("Ctrl+E")),
            &QAction::triggered, this, &TEditForm::Redigr1Click);

    // New lines through dialogs, the column tools, sorting and formatting
    // come with their own commands.
    QMenu *input = menuBar()->addMenu(QStringLiteral("&Inddatér"));
    input->setObjectName(QStringLiteral("Inddatr1"));
    // Ctrl+N stays with "Ny" of the file menu: one key cannot start both.
    connect(addAction(input, QStringLiteral("&Punkt"), QStringLiteral("Punkt1")), &QAction::triggered, this,
            &TEditForm::Nytpunkt1Click);
    connect(addAction(input, QStringLiteral("&Opstilling"), QStringLiteral("Opstilling1")), &QAction::triggered, this,
            &TEditForm::Opstilling1Click);
    connect(addAction(input, QStringLiteral("Po&lær obs"), QStringLiteral("Polrobs1")), &QAction::triggered, this,
            &TEditForm::Polrobs1Click);
    connect(addAction(input, QStringLiteral("&Kommentar"), QStringLiteral("Kommentar1"), QStringLiteral("Ctrl+K")),
            &QAction::triggered, this, &TEditForm::Indstkommentar1Click);
    QMenu *column = menuBar()->addMenu(QStringLiteral("&Kolonne"));
    column->setObjectName(QStringLiteral("Kolonne1"));

    QMenu *special = menuBar()->addMenu(QStringLiteral("S&peciel"));
    special->setObjectName(QStringLiteral("Speciel1"));
    buildToolMenus(special, column);
    special->addSeparator();
    QMenu *convert = special->addMenu(QStringLiteral("&Tegn-konvertering"));
    connect(addAction(convert, QStringLiteral("Ascii -> Windows"), QStringLiteral("AsciiWindows1")), &QAction::triggered,
            this, &TEditForm::asciiToWindowsClick);
    connect(addAction(convert, QStringLiteral("Windows --> Ascii"), QStringLiteral("WindowsAscii1")),
            &QAction::triggered, this, &TEditForm::windowsToAsciiClick);
    connect(addAction(convert, QStringLiteral("UTF8 -> Windows"), QStringLiteral("UTF8Windows1")), &QAction::triggered,
            this, &TEditForm::utf8ToWindowsClick);
    connect(addAction(convert, QStringLiteral("Windows -> UTF8"), QStringLiteral("WindowsUTF81")), &QAction::triggered,
            this, &TEditForm::windowsToUtf8Click);
    connect(addAction(convert, QStringLiteral("UrlEncode"), QStringLiteral("UrlEncode1")), &QAction::triggered, this,
            &TEditForm::urlEncodeClick);
    connect(addAction(convert, QStringLiteral("UrlDecode"), QStringLiteral("UrlDecode1")), &QAction::triggered, this,
            &TEditForm::urlDecodeClick);
    special->addSeparator();
    QAction *colours = addAction(special, QStringLiteral("&Linje farvekodning"), QStringLiteral("Farver1"));
    colours->setCheckable(true);
    // Connected to triggered, not toggled: readSettings can then set the tick with setChecked
    // without running the command.
    connect(colours, &QAction::triggered, this, &TEditForm::Farver1Click);
    QAction *wrap = addAction(special, QStringLiteral("&Ombryd Tekst"), QStringLiteral("OmbrydTekst1"));
    wrap->setCheckable(true);
    // Here toggled is used, so the wrap mode follows the tick whether the user or the program
    // changes it.
    connect(wrap, &QAction::toggled, this, [this](bool on) {
        QelEditor->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    });
    QAction *numbers = addAction(special, QStringLiteral("Vis &linjenumre"), QStringLiteral("Vislinjenumre1"));
    numbers->setCheckable(true);
    connect(numbers, &QAction::toggled, this, [this](bool on) {
        QelEditor->setMarginLineNumbers(0, on);
        // An empty text measures as width 0, which hides the margin altogether.
        QelEditor->setMarginWidth(0, on ? QStringLiteral("00000000") : QString());
    });

    QMenu *about = menuBar()->addMenu(QStringLiteral("&Om"));
    about->setObjectName(QStringLiteral("Om2"));
    connect(addAction(about, QStringLiteral("&Skrifttype"), QStringLiteral("Character1")), &QAction::triggered, this,
            [this] {
                QFontDialog dialog(QelEditor->font(), this);
                if (platform::runModal(dialog) != QDialog::Accepted)
                    return;
                QelEditor->hide();
                QelEditor->setFont(dialog.selectedFont());
                // While a lexer is set, its styles decide the font of the text, so the lexer needs
                // the new font as well.
                if (QsciLexer *lexer = QelEditor->lexer())
                    lexer->setFont(dialog.selectedFont());
                QelEditor->show();
            });
    connect(addAction(about, QStringLiteral("&Tastaturgenveje"), QStringLiteral("astaturgenveje1")),
            &QAction::triggered, this, &TEditForm::astaturgenveje1Click);
    connect(addAction(about, QStringLiteral("&Om..."), QStringLiteral("Om1")), &QAction::triggered, this,
            &TEditForm::Om1Click);

    PopupMenu1 = new QMenu(this);
    // These are the same action objects as in the menus above, not copies, so their enabled state
    // is shared. That is why the pop-up is built after them.
    PopupMenu1->addAction(action(QStringLiteral("Undo1")));
    PopupMenu1->addAction(action(QStringLiteral("Redo1")));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(action(QStringLiteral("Cut1")));
    PopupMenu1->addAction(action(QStringLiteral("Copy1")));
    PopupMenu1->addAction(action(QStringLiteral("Paste1")));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(action(QStringLiteral("Redigr1")));
    connect(addAction(PopupMenu1, QStringLiteral("Nyt &punkt"), QStringLiteral("Nytpunkt1")), &QAction::triggered, this,
            &TEditForm::Nytpunkt1Click);
    connect(addAction(PopupMenu1, QStringLiteral("&Indsæt kommentar"), QStringLiteral("Indstkommentar1")),
            &QAction::triggered, this, &TEditForm::Indstkommentar1Click);
    PopupMenu1->addSeparator();
    QAction *record = addAction(PopupMenu1, QStringLiteral("Makro start/stop"), QStringLiteral("Makrostart1"),
                                QStringLiteral("Ctrl+Shift+R"));
    connect(record, &QAction::triggered, this, &TEditForm::toggleMacro);
    QAction *play = addAction(PopupMenu1, QStringLiteral("Makro afspil"), QStringLiteral("Makroafspil1"),
                              QStringLiteral("Ctrl+M"));
    // setShortcuts replaces the single key given to addAction, so Ctrl+M has to be listed again
    // beside the second key.
    play->setShortcuts({QKeySequence(QStringLiteral("Ctrl+M")), QKeySequence(QStringLiteral("Ctrl+Shift+P"))});
    // There is nothing to play yet; toggleMacro enables the entry when a recording ends.
    play->setEnabled(false);
    connect(play, &QAction::triggered, this, [this] { Macro->play(); });
    // The pop-up's own shortcuts work while it is closed.
    QelEditor->addActions({record, play});

    RecentFileList21 = new TRecentFileList2(this);
    RecentFileList21->setFileMenu(file);
    RecentFileList21->setIniFileName(QStringLiteral("software\\qel\\qeleditor"));
    RecentFileList21->setMaxRecFiles(8);
    // A chosen file does not go straight to Open: RecentFileList1Click first checks that it still
    // exists and then asks about unsaved changes.
    RecentFileList21->OnClick = [this](const QString &fileName) { RecentFileList1Click(fileName); };
    RecentFileList21->CreateFileList();
}

// Runs after buildMenus, since every button is made from a menu entry found by name.
void TEditForm::buildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    QStyle *look = style();
    const std::pair<const char *, QAction *> buttons[] = {
        {"Ny fil", action(QStringLiteral("New1"))},       {"Åbn fil", action(QStringLiteral("Open1"))},
        {"Gem", action(QStringLiteral("Save1"))},         {"Undo", action(QStringLiteral("Undo1"))},
        {"Redo", action(QStringLiteral("Redo1"))},        {"Kopiér", action(QStringLiteral("Copy1"))},
        {"Klip", action(QStringLiteral("Cut1"))},         {"Sæt ind", action(QStringLiteral("Paste1"))},
        {"Redigér linje", action(QStringLiteral("Redigr1"))}, {"Søg", action(QStringLiteral("Sog1"))},
        {"Print", action(QStringLiteral("Print1"))},
    };
    // The icons stand in the same order as the buttons above, and one counter walks through them.
    // A button added there needs its icon at the same place here.
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_FileIcon,          QStyle::SP_DialogOpenButton,  QStyle::SP_DialogSaveButton,
        QStyle::SP_ArrowBack,         QStyle::SP_ArrowForward,      QStyle::SP_FileDialogContentsView,
        QStyle::SP_DialogDiscardButton, QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogInfoView, QStyle::SP_DesktopIcon,
    };
    int i = 0;
    for (const auto &[hint, menuItem] : buttons) {
        // A button of its own (so that its enabled state is its own), doing
        // what the menu entry does.
        QAction *button = ToolBar1->addAction(look->standardIcon(icons[i++]), QString::fromUtf8(hint));
        button->setToolTip(QString::fromUtf8(hint));
        // The prefix keeps button and menu entry apart in action(): Undo1 is the entry and
        // ToolButton_Undo1 its button, which Open, FileNew and Hent1Click switch on their own.
        button->setObjectName(QStringLiteral("ToolButton_") + menuItem->objectName());
        button->setEnabled(menuItem->isEnabled());
        // The button goes through the menu entry instead of connecting to the command, so each
        // command is wired up in one place only.
        connect(button, &QAction::triggered, menuItem, &QAction::trigger);
    }
    action(QStringLiteral("ToolButton_Undo1"))->setEnabled(false);
    if (editorUsesLargeControls(logicalDpiX())) {
        ToolBar1->setIconSize(QSize(56, 56));
        statusBar()->setFixedHeight(50);
        QFont gutter = platform::windowsFont(QStringLiteral("Courier New"));
        gutter.setPointSize(10);
        QelEditor->setMarginsFont(gutter);
    }
}

// Brings back what the registry holds: line colouring, line numbers, the print setup and the
// window's place. It needs the named actions, and it sets their ticks as well as the state behind
// them.
void TEditForm::readSettings()
{
    platform::Registry editor(editorKey);
    // Only the text "1", with blanks around it ignored, switches the colouring on; anything else
    // means off.
    lineColoring = editor.readString(QStringLiteral("Highlight")).trimmed() == QLatin1String("1");
    action(QStringLiteral("Farver1"))->setChecked(lineColoring);
    const platform::Registry print(QStringLiteral("\\Software\\qel\\editor\\print"));
    const bool numbers = print.readString(QStringLiteral("PrLineNumbers")).trimmed() == QLatin1String("1");
    action(QStringLiteral("Vislinjenumre1"))->setChecked(numbers);
    // setChecked emits toggled only when the tick changes. With numbers off it stays as it was and
    // the handler does not run, so the margin that buildEditor opened has to be closed here.
    QelEditor->setMarginLineNumbers(0, numbers);
    QelEditor->setMarginWidth(0, numbers ? QStringLiteral("00000000") : QString());
    readPrintSetup();
    // A stored size of 100 pixels or less is not taken; a stored place
    // comes back whole on its screen.
    platform::restoreWindowState(*this, winStateKey, platform::WindowKeeps::PositionAndSize, 101);
    // A window beyond the desktop comes back to its middle.
    if (m_build == Build::Tyxmain) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect desktop = screen->availableGeometry();
            // Each direction is judged alone, after the stored place has been restored. On a
            // desktop 1920 wide, a window 900 wide at x 2500 moves to (1920 - 900) / 2 = 510 and
            // keeps its y.
            if (x() > desktop.width())
                move((desktop.width() - width()) / 2, y());
            if (y() > desktop.height())
                move(x(), (desktop.height() - height()) / 2);
        }
    }
}

// Called by closeEvent once the closing is settled, so a close that the user cancels stores
// nothing. The tick for line numbers is read in readSettings but not written here.
void TEditForm::writeSettings()
{
    platform::Registry(editorKey).writeString(QStringLiteral("Highlight"),
                                              lineColoring ? QStringLiteral("1") : QStringLiteral("0"));
    platform::saveWindowState(*this, winStateKey, platform::WindowKeeps::PositionAndSize);
}

// Runs each time the window is shown, not just the first time, so the colour and font tables are
// read afresh and the status bar is filled again. Starting a timer that already runs merely begins
// its interval anew.
void TEditForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    read_color_table();
    read_font_table();
    QelEditor->show();
    QelEditor->setFocus();
    UpdateCursorPos();
    Timer1->start();
}

void TEditForm::closeEvent(QCloseEvent *event)
{
    // False means that the user cancelled or that the save failed. The window then stays open with
    // its text, and neither the settings nor the timer are touched.
    if (!CheckFileSave()) {
        event->ignore();
        return;
    }
    // After the answer "Nej" the text still counts as changed. Clearing the mark keeps
    // CheckFileSave from asking again if the window is closed once more.
    QelEditor->setModified(false);
    writeSettings();
    Timer1->stop();
    event->accept();
    // Emitted last, when the settings are stored and the timer is stopped, because EditFileDialog
    // ends itself on this signal.
    emit closed();
}

// Only observes: the events go on to the base class. Releases are used because the control has by
// then handled the press that moved the caret.
bool TEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QelEditor && event->type() == QEvent::KeyRelease) {
        int line = 0, column = 0;
        QelEditor->getCursorPosition(&line, &column);
        // The control counts lines and columns from 0, the status bar from 1: the start of the
        // text shows as 1 and 1.
        setStatus(2, caretText("Linie", line + 1, column + 1));
    } else if (watched == QelEditor->viewport() && event->type() == QEvent::MouseButtonRelease) {
        int line = 0, column = 0;
        QelEditor->getCursorPosition(&line, &column);
        setStatus(2, caretText("Linje", line + 1, column + 1));
        setStatus(0, QStringLiteral("Antal linjer: ") + QString::number(lineCount()));
    }
    return QMainWindow::eventFilter(watched, event);
}

// Panel 0 takes the line count and progress messages, panel 1 the note that the file was saved,
// and panel 2 the caret position or the warning that the file changed on disk. The index is not
// checked and must be 0 to 2.
void TEditForm::setStatus(int panel, const QString &text) { m_panels[panel]->setText(text); }

QString TEditForm::statusText(int panel) const { return m_panels[panel]->text(); }

// The caption does not follow PathName by itself, so this is called after each change of the name.
void TEditForm::setCaptionFile()
{
    setWindowTitle(QStringLiteral("Qel Editor - ") + PathName);
    traceLog(windowTitle());
}

void TEditForm::UpdateCursorPos()
{
    int line = 0, column = 0;
    QelEditor->getCursorPosition(&line, &column);
    setStatus(2, caretText("Linje", line + 1, column + 1));
    // During a recording the macro message keeps its place, which the line count would otherwise
    // take.
    setStatus(0, m_recording ? QStringLiteral("Makro optages...")
                             : QStringLiteral("Antal linjer: ") + QString::number(lineCount()));
}

// Serves both the edit menu and the pop-up, which share these three actions. Pasting needs text on
// the clipboard: with only a picture there the entry is disabled.
void TEditForm::editMenuAboutToShow()
{
    const bool selection = QelEditor->hasSelectedText();
    action(QStringLiteral("Paste1"))->setEnabled(!QApplication::clipboard()->text().isEmpty());
    action(QStringLiteral("Cut1"))->setEnabled(selection);
    action(QStringLiteral("Copy1"))->setEnabled(selection);
}

// One command both starts and ends a recording, and m_recording tells which is due. Starting drops
// the previous macro.
void TEditForm::toggleMacro()
{
    if (!m_recording) {
        Macro->clear();
        Macro->startRecording();
        m_recording = true;
        setStatus(0, QStringLiteral("Makro optages..."));
        // Playing is barred while recording, so a macro cannot be started in the middle of its own
        // recording.
        action(QStringLiteral("Makroafspil1"))->setEnabled(false);
    } else {
        Macro->endRecording();
        m_recording = false;
        setStatus(0, QStringLiteral("Makro afsluttet..."));
        action(QStringLiteral("Makroafspil1"))->setEnabled(true);
    }
}

// Converts the whole text whatever is selected. setAllText puts the result back as one undo step
// and marks the text as changed, even when the conversion altered nothing.
void TEditForm::convertText(QString (*convert)(const QString &))
{
    setStatus(0, QStringLiteral("Vent ..."));
    const QString converted = convert(QelEditor->text());
    setAllText(converted);
    setStatus(0, QStringLiteral("OK ..."));
}

void TEditForm::asciiToWindowsClick() { convertText(dosLettersToWindows); }
void TEditForm::windowsToAsciiClick() { convertText(windowsLettersToDos); }
// This changes the characters in the window, for example "Ã¦" to "æ". The encoding used for saving
// is still decided by the kind of file in writeFile.
void TEditForm::utf8ToWindowsClick() { convertText(utf8ReadAsWindows); }
void TEditForm::windowsToUtf8Click() { convertText(utf8ShownAsWindows); }
void TEditForm::urlEncodeClick() { convertText(urlEncodeText); }
void TEditForm::urlDecodeClick() { convertText(urlDecodeText); }

void TEditForm::Om1Click()
{
    TAboutBoxEditor box(this);
    box.fill(PathName, lineCount(), editorVersionText(m_build));
    platform::runModal(box);
}

void TEditForm::astaturgenveje1Click()
{
    const std::pair<const char *, const char *> keys[] = {
        {"<Pile>", "Flyt i pile-retning"},         {"<Ctrl><Pile>", "Scroll i pile-retning"},
        {"<Shift><Pile>", "Vælg i pile-retning"},  {"<PgUp>", "Side op"},
        {"<PgDn>", "Side ned"},                    {"<Home>", "Gå til linje Start"},
        {"<Shift><Home>", "Vælg til Linje Start"}, {"<Ctrl><Home>", "Gå til 1. linje"},
        {"<End>", "Gå til end af linje"},          {"<Shift><End>", "Vælg til linje ende"},
        {"<Ctrl><End>", "Gå til sidste linje"},    {"<Ctrl><G>", "Gå til linje N"},
        {"<Ctrl><E>", "Redigér linje"},            {"<Ctrl><N>", "Indsæt linje"},
        {"<Ctrl><Y>", "Slet linje"},
    };
    QStringList text{QStringLiteral("Qel Editor - Genveje: ")};
    // Keys are padded to 16 places, more than the longest here (13), so the dashes start at the
    // same character position: "<PgUp>" gets ten blanks. The literals hold Danish letters and are
    // therefore read as UTF-8.
    for (const auto &[key, meaning] : keys)
        text << QString::fromUtf8(key).leftJustified(16) + QStringLiteral("- ") + QString::fromUtf8(meaning);
    TinfoFrm::info_win(text.join(QLatin1Char('#')), false);
}

// Fits the window to the kind of file: which commands are enabled and which lexer colours the
// text. Open calls it once the text has been loaded, and the kind is kept in fileKind.
void TEditForm::applyFileKind(const EditorFileKind &kind)
{
    fileKind = kind;
    // The rows of a code table are edited in the code-table editors.
    const bool lineEditing = kind.lineEditing;
    action(QStringLiteral("Redigr1"))->setEnabled(lineEditing);
    action(QStringLiteral("ToolButton_Redigr1"))->setEnabled(lineEditing);
    // The point tools follow the file kind.
    findChild<QMenu *>(QStringLiteral("Inddatr1"))->menuAction()->setEnabled(kind.pointTools);
    // The pop-up has entries of its own, Nytpunkt1 and Indstkommentar1, that switching off the
    // input menu does not reach, so the actions are also set one by one.
    for (const char *name : {"Punkt1", "Opstilling1", "Polrobs1", "Kommentar1", "Nytpunkt1", "Indstkommentar1"})
        action(QString::fromLatin1(name))->setEnabled(kind.pointTools);
    action(QStringLiteral("Sorter1"))->setEnabled(kind.pointTools);
    action(QStringLiteral("Farver1"))->setEnabled(kind.pointTools);
    // Stays null for a file without highlighting, and setLexer then takes the colouring away.
    QsciLexer *lexer = nullptr;
    switch (kind.highlighter) {
    case EditorHighlighter::None:
        break;
    case EditorHighlighter::Xml:
        lexer = new QsciLexerXML(QelEditor);
        break;
    case EditorHighlighter::Html:
        lexer = new QsciLexerHTML(QelEditor);
        break;
    case EditorHighlighter::Json:
        lexer = new QsciLexerJSON(QelEditor);
        break;
    case EditorHighlighter::Sql:
        lexer = new QsciLexerSQL(QelEditor);
        break;
    case EditorHighlighter::Pascal:
        lexer = new QsciLexerPascal(QelEditor);
        break;
    }
    // The old lexer is remembered here and deleted only after setLexer has replaced it, because
    // the control uses it until then.
    QsciLexer *old = QelEditor->lexer();
    if (lexer) {
        lexer->setObjectName(QStringLiteral("Lexer"));
        // The default font serves styles without one of their own; setFont then gives the font to
        // every style, so the lexer's built-in fonts do not show.
        lexer->setDefaultFont(QelEditor->font());
        lexer->setFont(QelEditor->font());
    }
    QelEditor->setLexer(lexer);
    if (!lexer)
        QelEditor->setFont(QelEditor->font());
    // Null when the text before had no lexer, which delete accepts.
    delete old;
}

namespace {

// The dialog that holds an editor window of its own: closing it closes the
// editor, which asks about saving first.
class EditFileDialog : public QDialog {
public:
    EditFileDialog(const QString &fileName, TEditForm::Build build)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        form = new TEditForm(this, build);
        // A QMainWindow is a separate window even when it has a parent. Plain widget flags turn it
        // into a child that the layout can place inside the dialog.
        form->setWindowFlags(Qt::Widget);
        layout->addWidget(form);
        // Comes before the next two steps because Open sets the caption that the dialog copies.
        form->Open(fileName);
        setWindowTitle(form->windowTitle());
        resize(form->size());
        // The way out is a circle: closing the dialog calls reject, reject closes the editor,
        // closeEvent asks about saving, and only its closed signal ends the dialog. If the user
        // cancels, no signal comes and the dialog stays.
        connect(form, &TEditForm::closed, this, &QDialog::accept);
    }
    // Closing the editor (after its question) accepts the dialog.
    void reject() override { form->close(); }

    // A child of the dialog, destroyed together with it.
    TEditForm *form;
};

}  // namespace

// Returns only when the dialog has been closed, and does not tell the caller whether the file was
// saved.
void editFileInOwnWindow(const QString &fileName, TEditForm::Build build)
{
    EditFileDialog dialog(fileName, build);
    platform::runModal(dialog);
}

// Gives the project dialog a function to call for editing a file. The build is captured by value,
// so the function stays usable after this call has returned.
void installProjectDialogEditor(TEditForm::Build build)
{
    Topenproj::editFileInWindow = [build](const QString &fileName) { editFileInOwnWindow(fileName, build); };
}

void TEditForm::Parameteropstning1Click()
{
    // Qeleditor has no default project of its own to set.
    TQelParamForm dialog(m_build == Build::Tyxmain, this);
    // The dialog has tried to load its settings by now. After a failure the message is shown in
    // its place, so no half-filled dialog is opened.
    if (!dialog.loadError().isEmpty()) {
        err_win(dialog.loadError());
        return;
    }
    dialog.PageControl1->setCurrentIndex(0);  // "Generelle"
    platform::runModal(dialog);
}
