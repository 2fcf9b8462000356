#pragma once
// The kinds of file the text editor knows, decided on the extension of the
// file's name without regard to case: how its text is decoded, which
// highlighter colours it and which of the editor's survey-line commands it
// allows.
//
// | extension          | UTF-8 | highlighter | line editing | point tools |
// | .xml, .gml, .xsd   | yes   | XML         | no           | no          |
// | .kod               | no    | none        | yes          | no          |
// | .pas               | no    | Pascal      | yes          | yes         |
// | .html              | no    | HTML        | yes          | yes         |
// | .sql               | no    | SQL         | yes          | yes         |
// | .json              | no    | JSON        | yes          | yes         |
// | any other          | no    | none        | yes          | yes         |
//
// Line editing is "Redigér linie"; the point tools are "Nyt punkt",
// "Indsæt kommentar", the "Inddatér" menu, "Sortér" and "Linje
// farvekodning".

#include <QString>

enum class EditorHighlighter { None, Xml, Html, Json, Sql, Pascal };

struct EditorFileKind {
    bool utf8 = false;  // the text is UTF-8 (read and written so)
    EditorHighlighter highlighter = EditorHighlighter::None;
    bool lineEditing = true;
    bool pointTools = true;
    bool codeTable = false;  // rows of a code table (.kod)

    bool operator==(const EditorFileKind &) const = default;
};

EditorFileKind editorFileKind(const QString &fileName);
