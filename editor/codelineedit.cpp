/*
 * Takes one line of a code table through a modal editor and back to text: the line is read into a
 * record, the dialog works on that record, and after OK the record is composed into a new line for
 * the caller.
 */
#include "editor/codelineedit.h"

#include "core/codetablerow.h"
#include "core/errorwindow.h"
#include "core/materialline.h"
#include "editor/red3dkodform.h"
#include "editor/redkodform.h"
#include "platform/dialogs.h"

#include <QComboBox>

std::optional<QString> editCodeTableLine(const QString &line, bool is3D, QWidget *parent)
{
    if (line.startsWith(QLatin1String("999")) || line.trimmed().isEmpty())
        return std::nullopt;
    if (is3D) {
        table_data_3d mat;
        bool ok = false;
        get3DKodeLine(line, mat, ok);
        if (!ok) {
            err_win(QStringLiteral("Linien er ikke en 3D-kodelinie: ") + line.trimmed());
            return std::nullopt;
        }
        Tred3DKodfrm editor(mat, parent);
        editor.GeomTypeBox->setEnabled(true);
        if (platform::runModal(editor) != QDialog::Accepted)
            return std::nullopt;
        return put3DKodeLine(editor.mat3DRec);
    }
    table_type row;
    // The row starts from defaults and ok is not consulted, so unlike a 3D line, a 2D line that
    // getKodeLine rejects still opens the editor.
    setDefaultKodeRow(row);
    bool ok = false;
    getKodeLine(line, row, ok);
    completeKodeRow(row);
    TredKodfrm editor(row, parent);
    editor.setWindowTitle(QStringLiteral("Redigér kodelinie"));
    if (platform::runModal(editor) != QDialog::Accepted)
        return std::nullopt;
    return putKodeLine(editor.kodeRec);
}
