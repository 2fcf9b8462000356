#pragma once
// Tqel3shpF, "GIS --> Qel": the list of layers to import (files, folders,
// PostGIS tables), each with its code and its own origin, height and filter
// settings, the options for all of them, an area filter, and "&Start",
// which imports every listed layer in one background task
// (gisio/gisimporttask.h) while the map shows the progress. A modeless
// window on top of the main window; one instance, hidden by "&Luk".
//
// The list is a grid of twelve columns (ImportColumn): code, data source,
// driver, layer, geometry type and feature count shown, the per-row
// settings hidden. A PostGIS source is listed by its name without the
// password (gisio/ogrsource.h).
//
// Codes: a file listing gives each layer the code of the code-table row
// whose theme is the layer name, else the next free code from
// 10^(kodeLength - 1) up, added to the code table with "Opdatér
// kodetabel" while it has room; a folder or database listing counts on from
// the row number + 101, skipping codes the table uses.
//
// Filters are built from the field, an operator of the fixed list and a
// value: the field's name in double quotes, a text value in single quotes
// with its quotes doubled, any other value only when it is a number.
//
// What the dialog needs of the main window comes through GisImportHooks.

#include "core/numberfield.h"
#include "gisio/gisimporttask.h"

#include <QDialog>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
namespace platform {
class TaskMonitor;
}

class CommandFacets;
class LayerListing;
struct ListedLayer;

// The command that "Udpeg" runs (CommandFrame::runMenuItem): the two-corner
// pick of the area.
inline constexpr const char *importAreaPickCommand = "GisImportAreaPick";

// The names of the undo steps of the import and of the extent it shows.
inline const QString importUndoName = QStringLiteral("GIS import");
inline const QString importExtentUndoName = QStringLiteral("GIS udstrækning");

class Tqel3shpF : public QDialog {
    Q_OBJECT
public:
    // What the dialog needs of the main window comes through the command
    // context: the map's extent ("Kortvindue"), the two-corner pick of the
    // area ("Udpeg"), the status line, the window gated while the import
    // owns the lists, the code box and the redraw after an import, a listing
    // that added code-table rows and "Vis".
    Tqel3shpF(CommandFacets &context, QWidget *parent);
    ~Tqel3shpF() override;

    // --- The list ---------------------------------------------------------
    // "Vælg fil": the file dialog, then listFiles.
    void OpenCadGISFileClick();
    // The layers of the files, replacing the list; false when the layer
    // choice was cancelled or the listing stopped (the list and the code
    // table then stay as they were). Each file is opened once, under a
    // progress window that a long listing shows (gisio/layerlisting.h).
    bool listFiles(const QStringList &files);
    // "Åbn Mappe med GIS-filer" and "Åbn database".
    void openFileDBClick();
    void OpenDbClick();
    // The layers of one folder or database source, appended; the source
    // opened once, as by listFiles, and nothing appended when the choice
    // was cancelled or the listing stopped.
    void getDBLayers(const QString &dsName);
    // "Fjern alle".
    void SpeedButton2Click();
    // The code dialog for a row.
    void editRowCode(int row);
    // The list back to one empty row (the command does it at each opening).
    void clearListCells();
    // The map window's extent into the area fields ("Kortvindue").
    void Button3Click();
    // The extent of the current row's layer as a closed line ("Vis").
    void Button5Click();
    // "Opret betingelse": the condition of the filter boxes appended.
    void SpeedButton3Click();
    // "Værdier": the distinct values of the chosen field.
    void SpeedButton5Click();
    // Shows the settings of the current row on "Indstillinger" and "Filter".
    void showRowSettings();

    // --- Import -----------------------------------------------------------
    ImportParameters parameters() const;
    // "&Start": refuses while an import runs, and with "Benyt
    // område-filter" an area corner that is no coordinate (named by its row
    // and axis, the "Område" page shown).
    void Button1Click();
    // Waits for a running import (tests).
    bool waitForImport(int timeoutMs);

    // Data rows in the list (those with a data source or not).
    int dataRows() const;
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);

    int nextRow = 0;
    int settingsRow = 0;
    QString lastDriver;

    QTabWidget *PageControl1;
    QTableWidget *StringGrid1;
    QCheckBox *SwapCheck, *AttribCheck, *InfoCheck, *NegFirstCheck, *NegSecondCheck, *UpdateCodesCheck;
    QComboBox *EncodingBox;
    QCheckBox *OprCheck, *ZCheck;
    QComboBox *OprBox, *ZBox;
    QCheckBox *FilterCheck;
    QComboBox *FieldBox, *OperatorBox, *JoinBox, *ValueBox;
    QPlainTextEdit *Memo1;
    QLabel *FilterNote;  // "Filter kan kun vælges for 1. datakilde"
    QCheckBox *AreaCheck;
    QLineEdit *p1XEdit, *p1YEdit, *p2XEdit, *p2YEdit;
    QPushButton *StartButton;

private:
    // The rest of getDBLayers, with the source open in the listing and its
    // layers read from it.
    void listOpenedSource(LayerListing &listing, const QString &dsName, QStringList layers);
    void setSettingsTabsEnabled(bool on);
    void fillRow(int row, const QString &code, const QString &source, const ListedLayer &layer);
    // The codes of the listed rows.
    QSet<QString> listedCodes() const;
    // A layer's code: with useFeatureRows the code of the code-table row
    // themed by the layer, else the next code above counter that neither
    // the table nor listed holds; listed gets it.
    QString freeCode(int &counter, bool useFeatureRows, const QString &layer, QSet<QString> &listed);
    // The task ended; refused tells why nothing of it was kept (empty when
    // it was), nothingRead that it brought nothing, and why, failed that it
    // failed, and where it stopped (importLayers), what came before staying.
    void onTerminated(const QString &refused, const QString &nothingRead, const QString &failed);
    std::vector<NumberField> areaFields() const;
    bool areaFieldsTaken();

    CommandFacets &m_context;
    std::unique_ptr<platform::TaskMonitor> m_monitor;
    // The counts before the import, to tell whether it brought anything.
    int m_pointsBefore = 0;
    int m_textsBefore = 0;
    bool m_updatingSettings = false;
};
