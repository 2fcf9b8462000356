#pragma once
// "Redigér linie" on a line of a code-table file (.kod): a row of a 2D code
// table in the code-table entry editor ("Redigér kodelinie"), a line of a
// 3D code table (its first line holds "#3D") in the 3D line editor with its
// geometry list enabled. A comment line ("999") opens nothing; a 3D line
// that does not read opens nothing and is named in the error window.

#include <QString>

#include <optional>

class QWidget;

// The line as the editor wrote it after OK; nothing when no dialog opened
// or it was cancelled.
std::optional<QString> editCodeTableLine(const QString &line, bool is3D, QWidget *parent);
