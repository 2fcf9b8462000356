#pragma once
// TEditForm, the text editor of survey files and a few other text formats,
// on a QScintilla text control (QelEditor). Tyxmain creates one, EditForm,
// at start-up and keeps it hidden; callers put a file into it with Open and
// show it. Qeleditor shows one as its main window (Build::Qeleditor): a new
// text is then named "uden_navn.pkt" instead of "uden_navn.txt", and the
// window opens the program's start-up file at once.
//
// The file kind (editor/editorfilekinds.h) decides how a file is decoded
// and saved (XML, GML and XSD as UTF-8; every other file as Windows-1252,
// CR LF), its highlighter and which line commands are enabled. A save goes
// through a temporary file and keeps the file it replaces as the ".bak"
// file beside it (data.pkt to data.bak). A text that holds characters
// Windows-1252 has no code for is not saved as Windows-1252: the error
// window names the first line that holds one, and the text stays as it is.
//
// Status bar: panel 0 the line count, the macro state and progress texts;
// panel 1 "Gemt..." after a save; panel 2 the caret position and the
// warning that another program changed the file (checked every 5 s).
//
// The tools that work on many lines (sorting, formatting, comments,
// column blocks) are in textedittools.cpp, search and replace in
// texteditsearch.cpp, the line colours in texteditshading.cpp and printing
// in texteditprinting.cpp.

#include "editor/editorfilekinds.h"
#include "editor/lineshading.h"
#include "editor/textformatting.h"
#include "editor/textprinting.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QsciMacro;
class QsciScintilla;
class TDragFilesTrg;
class TFindDialog;
class TRecentFileList2;

class TEditForm : public QMainWindow {
    Q_OBJECT
public:
    enum class Build { Tyxmain, Qeleditor };

    explicit TEditForm(QWidget *parent = nullptr, Build build = Build::Tyxmain);
    ~TEditForm() override;

    // The name of a text without file: "uden_navn.txt" ("uden_navn.pkt" in
    // Qeleditor).
    QString newTextName() const;

    // Loads the file (a missing file gives an empty text under its name);
    // neither shows the window nor asks to save the text it replaces. A
    // file larger than the memory can hold is refused in a message that
    // waits for OK, the editor left empty under the name of a new text.
    void Open(const QString &fileName);
    // When the text is modified, asks "Gem ændringer i <name>?" (Ja, Nej,
    // Afbryd); false when the user chose Afbryd (the command stops) or the
    // save failed.
    bool CheckFileSave();
    void FileNew();
    void FileOpen();
    // Save and Save As; false when nothing was written.
    bool Save1Click();
    bool Saveas1Click();
    // "&Hent": inserts a chosen file at the caret's line.
    void Hent1Click();
    // Opens a file of the recent-file list.
    void RecentFileList1Click(const QString &fileName);
    // Opens the first of the dropped files.
    void DragFilesTrg1Drop();
    // The file-age check of Timer1.
    void checkFileAge();
    void UpdateCursorPos();
    // "&Redigér linie": the line under the caret through the dialog of its
    // record type.
    void Redigr1Click();
    // "Nyt punkt", "Ny opstilling", "Ny observation": the dialog opens again
    // after each OK, each new line going after the one before (before the
    // first line when the caret is on it); Cancel ends. "Ny kommentar":
    // one dialog, its lines inserted after (or before) the caret line.
    void Nytpunkt1Click();
    void Opstilling1Click();
    void Polrobs1Click();
    void Indstkommentar1Click();
    // The character conversions of "Tegn-konvertering".
    void asciiToWindowsClick();
    void windowsToAsciiClick();
    void utf8ToWindowsClick();
    void windowsToUtf8Click();
    void urlEncodeClick();
    void urlDecodeClick();
    void Om1Click();
    void astaturgenveje1Click();

    // "Sortér": by point number (numeric, alphabetic) or code.
    void Punktnr1Click();
    void Punktnralfa1Click();
    void Kode1Click();
    // "Formatering", "Ombyt X-Y (Pkt)" and "Komprimér": every survey line
    // rewritten in that layout (XML texts pretty-printed).
    void Formatering1Click(LineLayout layout);
    void Kommenterertilfra1Click();
    enum class SelectionMode { Normal, Line, Column };
    void setSelectionMode(SelectionMode mode);
    SelectionMode selectionMode() const { return m_selectionMode; }
    void Udfyld1Click();
    // Search ("Søg") and replace ("Søg og erstat") through FindDialog1, a
    // window that stays open beside the text.
    void Sg1Click();
    void Sgogerstat1Click();
    void FindDialog1Find();
    void ReplaceDialog1Find();
    void ReplaceDialog1Replace();
    void ReplaceDialog1ReplaceAll();
    void Fremhv1Click();
    void Gtil1Click();
    void Farver1Click(bool on);
    // Repaints the line colours of the lines on screen.
    void shadeVisibleLines();
    // The text colour given to the line (invalid: the normal colour).
    QColor shownLineColour(int index) const;
    // "Udskriv": the print dialog, then FilePrint on the chosen printer.
    void Print1Click();
    // Prints the whole text with the current settings, titled PathName,
    // under a progress window with its stop (editor/textprinting.h).
    TextPrintResult FilePrint(QPrinter &printer);
    // "Sideopsætning": the page set-up dialog; the settings are stored
    // after OK.
    void Printersetup1Click();
    void Printeropstning1Click();
    // "&Indstillinger": the maker-wide settings dialog "Qel Indstillinger".
    void Parameteropstning1Click();
    // Defines the page header and footer from now (empties them when the
    // header is off).
    void DefPrintHeader();

    // The text's lines without their line ends, and their number (an empty
    // text has none).
    QStringList lines() const;
    int lineCount() const;
    QString statusText(int panel) const;
    // The menu entry, tool button or pop-up entry of that object name.
    QAction *action(const QString &objectName) const;

    QString PathName;
    QsciScintilla *QelEditor;
    QToolBar *ToolBar1;
    QMenu *PopupMenu1;
    QTimer *Timer1;
    TDragFilesTrg *DragFilesTrg1;
    TRecentFileList2 *RecentFileList21;
    QsciMacro *Macro;

    bool lineColoring = false;
    bool markOn = false;
    QString markText;
    bool editLineOn = false;
    int editLineIdx = -1;
    TFindDialog *FindDialog1 = nullptr;
    EditorPrintSettings printSettings;
    PrintHeaderTexts printHeader;
    QDateTime editFileAge;
    bool kodIs2D = true;
    bool kodIs3D = false;
    EditorFileKind fileKind;

signals:
    // The window was closed (after its question about saving).
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildEditor();
    void buildMenus();
    void buildToolBar();
    void readSettings();
    void writeSettings();
    void applyFileKind(const EditorFileKind &kind);
    void setCaptionFile();
    void setStatus(int panel, const QString &text);
    bool writeFile(const QString &fileName);
    void setAllText(const QString &text);
    // The whole text replaced by the lines, under one update, marked
    // modified; the caret stays on its line.
    void setAllLines(const QStringList &lines);
    // The text's lines as the control holds them (UTF-8), without their line
    // ends; valid until the text changes.
    std::vector<std::string_view> utf8Lines() const;
    // The whole text replaced as setAllLines does, by the header (position 0)
    // and the lines (line i at position i + 1) in the order of the positions.
    void setLinesInOrder(std::string_view header, const std::vector<std::string_view> &lines,
                         const std::vector<qsizetype> &order);
    void buildToolMenus(QMenu *special, QMenu *column);
    void openFindDialog(bool replace);
    // Finds the search text after the selection (or the caret); false when
    // there is none. Case-sensitive (search) from the selection's end,
    // case-insensitive (replace) from the character after its start.
    bool findNext(Qt::CaseSensitivity sensitivity);
    LineShadeState shadeState() const;
    void setUpLineShading();
    void readPrintSetup();
    void replaceLine(int index, const QString &line);
    // Inserts the line before the line at index, or appends it when index
    // is past the last line.
    void insertLineAt(int index, const QString &line);
    template <typename Dialog>
    void insertLinesThroughDialog(const QString &caption, bool moveCaret, const std::function<QString()> &write);
    // Replaces the whole text by convert(text), with the status texts.
    void convertText(QString (*convert)(const QString &));
    void editMenuAboutToShow();
    void toggleMacro();
    QAction *addAction(QMenu *menu, const QString &caption, const QString &name, const QString &shortcut = QString());

    void loadSymbolLists();

    Build m_build;
    QLabel *m_panels[3];
    bool m_recording = false;
    SelectionMode m_selectionMode = SelectionMode::Normal;
    QPrinter m_printer{QPrinter::HighResolution};
};

// Tyxmain's text editor window; nullptr until start-up created it (and
// again when it is destroyed).
extern TEditForm *EditForm;

// Edits the file in a text-editor window of its own, shown modally (through
// platform::runModal), and frees it when it is closed. Tyxmain's EditForm
// is not touched.
void editFileInOwnWindow(const QString &fileName, TEditForm::Build build);
// Installs editFileInOwnWindow as the project dialog's "Redigér fil".
void installProjectDialogEditor(TEditForm::Build build);

// Screens of more than 1.5 times 96 pixels per inch get the large tool
// buttons (56 x 56), a 50 pixel status bar and a gutter font of size 10.
bool editorUsesLargeControls(int dotsPerInch);

// The editor's about-box version texts.
QString editorVersionText(TEditForm::Build build);
