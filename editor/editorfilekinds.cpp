/*
 * Picks the editor's settings from the extension of a file name through a chain of comparisons,
 * falling back to the defaults of EditorFileKind.
 */
#include "editor/editorfilekinds.h"

#include <QFileInfo>

EditorFileKind editorFileKind(const QString &fileName)
{
    // suffix() takes what follows the last dot, so a.kod.sql counts as SQL.
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == QLatin1String("XML") || ext == QLatin1String("GML") || ext == QLatin1String("XSD"))
        return {true, EditorHighlighter::Xml, false, false};
    // Only this kind sets the fifth value, codeTable.
    if (ext == QLatin1String("KOD"))
        return {false, EditorHighlighter::None, true, false, true};
    if (ext == QLatin1String("PAS"))
        return {false, EditorHighlighter::Pascal, true, true};
    if (ext == QLatin1String("HTML"))
        return {false, EditorHighlighter::Html, true, true};
    if (ext == QLatin1String("SQL"))
        return {false, EditorHighlighter::Sql, true, true};
    if (ext == QLatin1String("JSON"))
        return {false, EditorHighlighter::Json, true, true};
    return {};
}
