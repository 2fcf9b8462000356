#pragma once
// TshCodeFrm, "Benyttede koder": the codes of the code table ("Kodetabel"
// mode) or of the data ("Koder i data" mode) in a grid, from which codes
// are switched on and off, made snappable, made active, edited in the
// code-table entry editor, inserted, copied, deleted, selected, sorted, and
// the table saved. Not modal; it stays on top and frees itself when closed.

#include <QDialog>

#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

class MapView;
class WindowChrome;

class TshCodeFrm : public QDialog {
public:
    // dataMode: the codes used by the points and texts, else the table.
    // A change draws the map again; a change of the codes fills the main
    // window's code box again.
    TshCodeFrm(bool dataMode, MapView &map, WindowChrome &chrome, QWidget *parent = nullptr);
    ~TshCodeFrm() override;

    enum Column { ColT, ColS, ColPkt, ColLin, ColFla, ColKode, ColPrioritet, ColBeskriv, ColAntal, numColumns };

    // "&Opdatér": the grid filled again.
    void refill();
    // The grid's rows ordered by the cells of a column ("Kode" ascending,
    // "Prioritet" descending), stable.
    void sortBy(int column);
    // A double-click on a cell (row -1: the header).
    void cellDoubleClick(int row, int column);

    // The commands of the pop-up menu, on the selected rows.
    void activeCommand();
    void switchCommand(bool vis);
    void insertCommand();
    void copyCommand();
    void deleteCommand();
    void symbologyCommand(int column);
    void selectCommand();
    // "&Gem".
    void saveTable();

    QString codeOfRow(int row) const;

    QTableWidget *StringGrid1;
    QLabel *HelpLabel;
    QPushButton *AllOnButton, *AllOffButton, *ApplyButton, *RefreshButton, *SaveButton, *CloseButton;
    QMenu *PopupMenu1;
    QAction *ActiveItem, *OnItem, *OffItem, *InsertItem, *CopyItem, *DeleteItem, *SymbologyItem, *SelectItem;

private:
    void setRow(int row, const struct table_type &shown, const QString &antal);
    QList<int> selectedRows() const;
    void selectCode(const QString &code);
    void addRowFor(const QString &code, const struct table_type &model);
    bool m_dataMode;
    MapView &m_map;
    WindowChrome &m_chrome;
};

// The handlers of "Kodetabe&l" and "Koder i &data".
// The window is a child of the chrome's dialog parent.
void showCodeTable(MapView &map, WindowChrome &chrome);
void showCodesInData(MapView &map, WindowChrome &chrome);
