#pragma once
// Printing the text editor's text: margins, an optional page header and
// footer and optional line numbers, kept in the registry under
// "\Software\qel\editor\print" (values "prHeader", "PrLineNumbers" and the
// six margins "PrMarginsTop", ... in whole millimetres, all as strings).
//
// The header: right "Side: <page> of <pages>"; below it the title (the
// file name) on the left and "Print Dato: yyyy.mm.dd Tid: hh:mm" in a small
// font on the right. The footer: "<page>/<pages>" on the right and
// "Qel Editor - Opgave: <task>" in a small font on the left. The date and
// time are those of the moment the header was defined.
//
// Pages: the body lies within the top, bottom, left and right margins; the
// header starts at the header margin below the page's top edge, the footer
// ends at the footer margin above its bottom edge. The text is printed in
// its own colours on white (editor/printedtext.h lays out its pages).

#include <QDateTime>
#include <QString>

class QPrinter;
class QsciScintilla;
class QWidget;

struct EditorPrintSettings {
    bool header = false;
    bool lineNumbers = false;
    int top = 25, bottom = 25, left = 15, right = 15, headerMargin = 15, footerMargin = 15;

    bool operator==(const EditorPrintSettings &) const = default;
};

// The stored settings; a missing value, or one that is not a whole number,
// keeps its default. Registry errors are ignored.
EditorPrintSettings readPrintSettings();
void writePrintSettings(const EditorPrintSettings &settings);

// The header and footer texts; empty when the header is off.
struct PrintHeaderTexts {
    QString dateTime;  // "Print Dato: 2025.06.01 Tid: 14:05"
    QString task;      // "Qel Editor - Opgave: ..."
    bool defined = false;
};
// DefPrintHeader: the texts at that moment for that task.
PrintHeaderTexts definePrintHeader(const QDateTime &now, const QString &task);

// How a print ended: every page printed (none for an empty text), stopped
// by the user, or the printer could not be opened or took no further page.
enum class TextPrintEnd { Printed, Stopped, Failed };
struct TextPrintResult {
    TextPrintEnd end = TextPrintEnd::Printed;
    int pages = 0;
};

// Prints the editor's whole text on the printer (which the caller set up:
// a printer chosen in the print dialog, or a PDF file), page by page under
// a progress window (platform/progress.h) centred on progressParent, which
// counts the pages first where the header shows their number. Its stop
// ends the print at the page being written: the print job is aborted, so
// that a file printed to is left unfinished (render/printtofile.h keeps
// it from the user's file) and the pages for a printer are given up as far
// as the printer allows.
TextPrintResult printEditorText(QsciScintilla &editor, QPrinter &printer, const EditorPrintSettings &settings,
                                const PrintHeaderTexts &header, const QString &title,
                                QWidget *progressParent = nullptr);
