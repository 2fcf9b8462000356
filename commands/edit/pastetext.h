#pragma once
// Survey data from clipboard text, the part of "&Sæt ind" that needs no
// window: which reading the text most likely wants, the text read as
// survey record lines (through a private temporary file, so that the point
// file reader serves unchanged) or as lines of X, Y, Z coordinates. Both
// readings leave exactly the pasted objects selected. The callers take the
// undo step and redraw. GUI thread only.

#include <QString>
#include <QStringList>
#include <QStringView>

class QWidget;

// The readings offered, in the order of the choice window.
enum PasteReading { pasteRecordLines = 0, pasteXyzLines = 1, pasteTextObjects = 2 };

// The reading proposed for the text: its first field (blanks, TABs and
// commas separate, double quotes group) read as a number that rounds (half
// to even) to 6, the record type of a survey point, proposes record lines;
// any other number X, Y, Z lines; anything else text objects.
PasteReading proposedPasteReading(const QString &text);

// The lines of the clipboard text one after another, as views into it:
// each ends at CR LF, LF or CR, and a last empty line after the final line
// break is not a line. The text must outlive the walk.
class PastedLineWalk {
public:
    explicit PastedLineWalk(QStringView text) : m_text(text) {}
    // The next line; false after the last.
    bool next(QStringView &line);
    // The characters of the text walked so far, line breaks included.
    qsizetype walked() const { return m_at; }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

// The clipboard text cut into lines as PastedLineWalk walks them.
QStringList pastedLines(const QString &text);

// How a paste ended: the objects are in the document (the caller keeps
// the undo step); nothing came in (a message told why, or nothing was
// read); the user stopped it, the document and its selection as before.
enum class PasteEnd { Pasted, Nothing, Stopped };

// A paste is a load: it shows its progress under "Sæt ind" centred on
// parent, from its first line to the index step at its end
// (finishWithSpatialIndex, engine/longwork.h), and "Afbryd" or Esc up to
// then leaves the document and its selection as before the paste.

// Every object deselected, then the lines of the text read as survey
// record lines appended to the document, selected. The lines pass through a temporary
// file in a folder of this user's only (UTF-8 with a byte-order mark, so no
// character is lost), removed afterwards. Nothing when the file could not
// be written (error window).
PasteEnd pasteRecordLinesIntoDocument(const QString &text, QWidget *parent = nullptr);

// Every object deselected, then each line of the text of at least two readable numbers
// one new selected point: the first two in the axis order of the
// coordinate system, the third the height (undefined when missing or
// dashes); the next point number after the last point, the active code
// with geometry digits "0" "0" and the current origin. A line whose first
// three values are not numbers the program takes (letters, "1e308", "nan",
// beyond coordinateRange of core/numberfield.h) gives no point; one error
// window afterwards names the first such line and tells how many there
// were and which (empty lines are no fault). Nothing when no point was
// made.
PasteEnd pasteXyzLinesIntoDocument(const QString &text, QWidget *parent = nullptr);

// Every point and text deselected, hidden or not.
void deselectEverything();
