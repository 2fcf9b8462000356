/*
 * Shows a record's fields as a two-column table with one editor widget per row, and moves text
 * between rows and callers by key. The constructor builds the cells in the order of m_rows, and
 * lookups rely on that order: key to row, row index to cell, cell to its combo box or line edit.
 * OK closes the dialog only once numberRowsTaken has passed; number rows with a plain editor are
 * also gathered in m_numberRows, where orderRows can tie two of them together. A "..." button
 * calls rowButtonClicked, from which a derived kind can fetch the capabilities with askService and
 * let the user choose with pickIntoRow.
 */
#include "webservices/servicesettingsdialog.h"

#include "core/dialogbuttons.h"
#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/numberfieldwatch.h"
#include "core/tracelog.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The text of a row only its "..." fills. A key it has no use for stays in
// it: passed on, the table would take a typed letter, space or delete as
// the start of an edit of the row it is on and hand that row's editor the
// keyboard, so the rest of what was typed went into another row. Tab,
// Return, Escape and the arrow keys still go on, to move or close.
class ButtonFilledEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        QLineEdit::keyPressEvent(event);
        // QLineEdit marks a key it did not use as ignored, so only those need a decision here. An
        // editable field (a Picked row) keeps the normal behaviour.
        if (event->isAccepted() || !isReadOnly())
            return;
        const QString text = event->text();
        // Tab, Return and Escape carry control characters or no text, so isPrint() lets them pass
        // on. Backspace and Delete are not printable either and must be named, as must F2, the
        // usual key to start an edit in an item view.
        const bool typed = (!text.isEmpty() && text.front().isPrint()) || event->key() == Qt::Key_Backspace ||
                           event->key() == Qt::Key_Delete || event->key() == Qt::Key_F2;
        if (typed)
            event->accept();
    }
};

// The editor of one row, in the table's value column.
QWidget *settingsEditorFor(const ServiceSettingsRow &row, const QStringList &codes,
                           const std::function<void()> &buttonClicked)
{
    // The cases that return build a combo box or a composite cell; the three that break share the
    // plain line edit below. The editors are made without a parent, as setCellWidget hands them to
    // the table.
    switch (row.editor) {
    case SettingsEditor::Choice:
    case SettingsEditor::YesNo:
    case SettingsEditor::Codes: {
        auto *box = new QComboBox;
        if (row.editor == SettingsEditor::Choice)
            box->addItems(row.choices);
        else if (row.editor == SettingsEditor::YesNo)
            box->addItems({QStringLiteral("JA"), QStringLiteral("NEJ")});
        else
            box->addItems(codes);
        return box;
    }
    case SettingsEditor::Picked:
    case SettingsEditor::PickedFixed: {
        auto *cell = new QWidget;
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *edit = new ButtonFilledEdit;
        edit->setReadOnly(row.editor == SettingsEditor::PickedFixed);
        auto *button = new QPushButton(QStringLiteral("..."));
        // The row's key as object name tells the "..." buttons of the rows apart.
        button->setObjectName(row.key);
        button->setMaximumWidth(30);
        QObject::connect(button, &QPushButton::clicked, button, buttonClicked);
        layout->addWidget(edit);
        layout->addWidget(button);
        return cell;
    }
    case SettingsEditor::Text:
    case SettingsEditor::Password:
    case SettingsEditor::Number:
        break;
    }
    auto *edit = new QLineEdit;
    if (row.editor == SettingsEditor::Password)
        edit->setEchoMode(QLineEdit::Password);
    // The validator limits typing to digits and their count: digits = 3 gives [0-9]{1,3}, so
    // "1234" cannot be typed. The field can still be emptied, which is how a row is left without a
    // value. The edit owns the validator.
    if (row.editor == SettingsEditor::Number)
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,%1}").arg(row.digits)), edit));
    // A number is checked as its field is left or entered, as "OK" checks
    // every row; blank is no value.
    if (row.number)
        watchNumberField({edit, row.key, *row.number, true});
    return edit;
}

}  // namespace

// Builds the table row by row, then the focus tracking and the button bar. The rows still hold no
// values here; they are filled afterwards through setValue.
TServiceSettingsF::TServiceSettingsF(const QString &caption, std::vector<ServiceSettingsRow> rows,
                                     CapabilitiesKind kind, const QStringList &codes, QWidget *parent)
    : QDialog(parent), m_rows(std::move(rows))
{
    setWindowTitle(caption);
    setMinimumSize(360, 280);
    fetch = [this, kind](const HttpRequest &request) { return fetchCapabilitiesShowingProgress(request, kind, this); };
    ValueListEditor1 = new QTableWidget(int(m_rows.size()), 2, this);
    ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
    ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Værdi")});
    ValueListEditor1->verticalHeader()->hide();
    ValueListEditor1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const ServiceSettingsRow &row = m_rows[std::size_t(i)];
        auto *keyItem = new QTableWidgetItem(row.key);
        // Enabled only: the key cell can be neither edited nor selected.
        keyItem->setFlags(Qt::ItemIsEnabled);
        ValueListEditor1->setItem(i, 0, keyItem);
        const QString key = row.key;
        // The lambda holds its own copy of the key. rowButtonClicked is pure virtual here, but it
        // runs only on a click, when the derived dialog is fully built.
        QWidget *editor = settingsEditorFor(row, codes, [this, key] { rowButtonClicked(key); });
        ValueListEditor1->setCellWidget(i, 1, editor);
        // Enter in a row's field moves on to the next row, as in any window.
        markFieldInCell(*editor);
        // Only a bare line edit matches the cast; the composite cell of a Picked row is a plain
        // QWidget and is not added.
        if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && row.number)
            m_numberRows.push_back({edit, row.key, *row.number, true});
    }
    ValueListEditor1->resizeColumnToContents(0);
    // The table's current row is the row whose editor has the keyboard, so
    // that what the table does on a key (the arrows) starts from there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The signal is application-wide, so focus moving in other windows, or leaving the
        // application (now is null), is ignored.
        if (!now || now->window() != this)
            return;
        for (int i = 0; i < ValueListEditor1->rowCount(); ++i) {
            QWidget *cell = ValueListEditor1->cellWidget(i, 1);
            // A plain editor is the cell itself; in a Picked row the focus lies on the line edit
            // or the button inside the cell.
            if (cell && (cell == now || cell->isAncestorOf(now))) {
                const QModelIndex at = ValueListEditor1->model()->index(i, 1);
                // NoUpdate moves the current index without changing the selection.
                if (ValueListEditor1->currentIndex() != at)
                    ValueListEditor1->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
                return;
            }
        }
    });

    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::No, {.okName = "OKBtn", .cancelName = "CancelBtn"});
    // Accepting is left to this handler, so a refused number keeps the dialog open with what was
    // typed.
    connect(okCancel.ok, &QPushButton::clicked, this, [this] {
        if (numberRowsTaken())
            accept();
    });
    m_bottom = okCancel.row;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ValueListEditor1);
    layout->addLayout(m_bottom);
}

const ServiceSettingsRow *TServiceSettingsF::rowOf(const QString &key) const
{
    for (const ServiceSettingsRow &row : m_rows)
        if (row.key == key)
            return &row;
    return nullptr;
}

QWidget *TServiceSettingsF::editorOf(const QString &key) const
{
    const ServiceSettingsRow *row = rowOf(key);
    // The distance from the start of m_rows is the table row, as both were filled in the same
    // order: the third entry gives 2 and so cellWidget(2, 1). Sorting or moving table rows would
    // break this.
    return row ? ValueListEditor1->cellWidget(int(row - m_rows.data()), 1) : nullptr;
}

// Tries the three cell shapes in turn: combo box, bare line edit, then the line edit inside a
// Picked cell. An unknown key gives an empty string, just as a blank row does.
QString TServiceSettingsF::value(const QString &key) const
{
    QWidget *editor = editorOf(key);
    if (auto *box = qobject_cast<QComboBox *>(editor))
        return box->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit->text();
    if (editor)
        if (auto *edit = editor->findChild<QLineEdit *>())
            return edit->text();
    return QString();
}

void TServiceSettingsF::setValue(const QString &key, const QString &text)
{
    QWidget *editor = editorOf(key);
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // For "K1" and the entry "K1 Skel" the exact search gives -1, then the loop compares the
        // entry's code "K1" and finds it. The code is upper-cased but text is not, so "k1" finds
        // no match here.
        int at = box->findText(text);
        // A code is offered by its whole entry ("K1 Skel"); the record holds its first field.
        if (at < 0 && !text.isEmpty() && rowOf(key)->editor == SettingsEditor::Codes)
            for (int i = 0; i < box->count() && at < 0; ++i)
                if (settingsCodeOf(box->itemText(i)) == text)
                    at = i;
        // A value not on offer is added as an entry of its own, so that a stored text survives
        // opening the dialog and pressing OK instead of turning into the first choice.
        if (at < 0) {
            box->addItem(text);
            at = box->count() - 1;
        }
        box->setCurrentIndex(at);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(text);
    } else if (editor) {
        if (auto *inner = editor->findChild<QLineEdit *>())
            inner->setText(text);
    }
}

// Checks in two passes: first each row's own range, in table order and stopping at the first
// failure, then the collected fields with the orders between them.
bool TServiceSettingsF::numberRowsTaken()
{
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const ServiceSettingsRow &row = m_rows[std::size_t(i)];
        const QString text = value(row.key);
        if (!row.number || text.trimmed().isEmpty() || numberInRange(text, *row.number))
            continue;
        // The row is brought into view before the error window opens, so that the user can see
        // which one is meant; the focus is set after it closes.
        ValueListEditor1->scrollToItem(ValueListEditor1->item(i, 0));
        err_win(numberFieldMessage(row.key, *row.number, text));
        if (QWidget *editor = editorOf(row.key))
            editor->setFocus();
        return false;
    }
    if (checkNumberFields(m_numberRows))
        return true;
    // The failed check has moved the focus to the row to mend, so the cell that is this dialog's
    // focusWidget() is the one to scroll to.
    for (int i = 0; i < ValueListEditor1->rowCount(); ++i)
        if (QWidget *cell = ValueListEditor1->cellWidget(i, 1); cell && cell == focusWidget())
            ValueListEditor1->scrollToItem(ValueListEditor1->item(i, 0));
    return false;
}

void TServiceSettingsF::orderRows(const QString &lower, const QString &upper, NumberOrderRule rule)
{
    // Searches m_numberRows, not m_rows. If either key is missing there, no order is set and
    // nothing is reported.
    const auto rowNamed = [this](const QString &key) {
        return std::find_if(m_numberRows.begin(), m_numberRows.end(), [&key](const NumberField &row) { return row.name == key; });
    };
    const auto low = rowNamed(lower), high = rowNamed(upper);
    if (low != m_numberRows.end() && high != m_numberRows.end())
        orderNumberFields(*low, *high, rule);
}

// Equal scales are accepted: 5000 and 5000 pass, 5000 and 2000 do not, while 5000 and 0 pass
// because 0 sets no bound.
void TServiceSettingsF::orderScaleRows()
{
    orderRows(QStringLiteral("Min skala"), QStringLiteral("Max skala"), {.equalTaken = true, .noBound = 0.0});
}

std::optional<Capabilities> TServiceSettingsF::askService(const HttpRequest &request) const
{
    return capabilitiesOrReason(fetch(request));
}

QString TServiceSettingsF::pickIntoRow(const QString &key, const QString &caption, const QStringList &offered,
                                      const QString &current)
{
    const QString picked = pickOneOf(caption, offered, current, this);
    // Cancelling leaves the row as it was. An offered text that is itself empty counts as
    // cancelled too.
    if (!picked.isEmpty())
        setValue(key, picked);
    return picked;
}

std::optional<Capabilities> capabilitiesOrReason(const Capabilities &caps)
{
    if (!caps.ok) {
        err_win_reason(QStringLiteral("Tjenestens beskrivelse kan ikke hentes"), caps.error);
        return std::nullopt;
    }
    // What the reading skipped (a bounding box that is no box, lists cut
    // short) goes to the trace.
    for (const QString &message : caps.messages)
        traceLog(QStringLiteral("Tjenestens beskrivelse: ") + message);
    return caps;
}

// Stops at the first separator, so "k1 Skel" gives "K1" and an entry that begins with a blank
// gives an empty code. Letters outside a-z keep their case: "abå,x" gives "ABå".
QString settingsCodeOf(const QString &entry)
{
    QString code;
    for (const QChar c : entry) {
        if (c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QLatin1Char(','))
            break;
        code += (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? c.toUpper() : c;
    }
    return code;
}

QString pickOneOf(const QString &caption, const QStringList &choices, const QString &current, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setMinimumSize(300, 150);
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("ChoiceList"));
    list->addItems(choices);
    // MatchFixedString compares the whole text but ignores case, so a current value that differs
    // only in case is still preselected.
    const auto found = list->findItems(current, Qt::MatchFixedString);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
    const OkCancelButtons okCancel = addOkCancelButtons(dialog, OkAccepts::Yes, {.okName = nullptr, .cancelName = nullptr});
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addLayout(okCancel.row);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return QString();
    // OK with no current entry, as with an empty list, returns the same empty string as a cancel.
    if (!list->currentItem())
        return QString();
    return list->currentItem()->text();
}
