#pragma once
// The list window of one kind of web service (WMS, WFS, WCS): the kind's
// configured services as a check list whose tick is each service's Aktiv
// flag, the menus "&Liste" ("&Hent liste", "&Gem liste") and "&Funktioner"
// ("&Ny", "&Redigér", "&Kopiér", "&Slet", "&Egenskaber" and what the kind
// adds), the two move buttons, the kind's update buttons with the activity
// indicator, the "Log" box and the kind's own switches, and "&Luk".
//
// TWMSListF, TWFSListF and TWCSListF derive from it and add only what is
// their own: their texts (ServiceListKind), their extra buttons and items,
// the settings dialog and the capabilities display, and the hooks to the
// main window's commands. The list itself is the kind's arrays of
// params/servicelists.h, reached through a ServiceListStore.
//
// The window lives as long as its owner; closing it only hides it. Its
// switches are copied from their flags when it is made and back when it is
// closed or a box is clicked. Closing it also writes the list into the
// project's list file, but only when that file is already there. GUI
// thread only.

#include "core/windowmenuitems.h"
#include "params/servicelists.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;
class TActivityIndicator;

// The services of one kind as the window edits them, whatever their record.
class ServiceListStore {
public:
    virtual ~ServiceListStore() = default;
    // Index of the last service in use; -1 for an empty list.
    virtual int high() const = 0;
    virtual QString name(int i) const = 0;
    virtual bool active(int i) const = 0;
    virtual void setActive(int i, bool on) = 0;
    // The kind's "current" := a copy of service i, its Selected := i, its
    // list in use.
    virtual void choose(int i) = 0;
    // The kind's "current" := a copy of service i, nothing else.
    virtual void takeCurrent(int i) = 0;
    // A new last service: a fresh record (or, when fromPrevious and it is
    // the third or a later one, a copy of the one before it) named name,
    // not active.
    virtual void appendNew(const QString &name, bool fromPrevious) = 0;
    // A copy of service i appended, " - kopi" added to its name.
    virtual void appendCopy(int i, bool active) = 0;
    // Service i removed; those after it move up, the freed slot is fresh.
    virtual void remove(int i) = 0;
    virtual void swap(int i, int j) = 0;
    virtual int &selected() = 0;
    virtual bool loaded() const = 0;
};

// A ServiceListStore over one kind's array and its High, Selected, Loaded
// and current record.
template <class Service>
class ServiceArrayStore final : public ServiceListStore {
public:
    ServiceArrayStore(std::array<Service, numServices> &services, int &high, int &selected, bool &loaded,
                      Service &current)
        : m_services(services), m_high(high), m_selected(selected), m_loaded(loaded), m_current(current)
    {
    }
    int high() const override { return m_high; }
    QString name(int i) const override { return at(i).Navn; }
    bool active(int i) const override { return at(i).Aktiv; }
    void setActive(int i, bool on) override { at(i).Aktiv = on; }
    void choose(int i) override
    {
        m_current = at(i);
        m_selected = i;
        m_loaded = true;
    }
    void takeCurrent(int i) override { m_current = at(i); }
    void appendNew(const QString &name, bool fromPrevious) override
    {
        ++m_high;
        at(m_high) = fromPrevious && m_high >= 2 ? at(m_high - 1) : Service{};
        at(m_high).Navn = name;
        at(m_high).Aktiv = false;
    }
    void appendCopy(int i, bool active) override
    {
        ++m_high;
        at(m_high) = at(i);
        at(m_high).Navn += QStringLiteral(" - kopi");
        at(m_high).Aktiv = active;
    }
    void remove(int i) override
    {
        for (int k = i; k < m_high; ++k)
            at(k) = at(k + 1);
        at(m_high) = Service{};
        --m_high;
    }
    void swap(int i, int j) override { std::swap(at(i), at(j)); }
    int &selected() override { return m_selected; }
    bool loaded() const override { return m_loaded; }

private:
    Service &at(int i) const { return m_services[std::size_t(i)]; }

    std::array<Service, numServices> &m_services;
    int &m_high;
    int &m_selected;
    bool &m_loaded;
    Service &m_current;
};

// What tells one kind's list window from another's.
struct ServiceListKind {
    const char *objectName;  // "WMSListF"
    QString caption;         // "WEB Map Server (WMS)"
    QString kind;            // "WMS": "Ny WMS", "Hent WMS-liste", "... WMS-kilder."
    QString listName;        // the list file's proposed name, "tyxwms.par"
    void (*readList)(const QString &fileName, bool &ok);
    void (*writeList)(const QString &fileName, bool &ok);
    QString (*projectListFile)();
    bool *log;               // the flag of the "Log" box
    QString logHint;
    QString updateText;      // SpeedButton3
    QString updateHint;
    QString areaHint;        // SpeedButton4
    // A click on a row, its box included, makes that service the only
    // active one; a copy starts inactive.
    bool oneActive = false;
    // "&Ny" from the third entry on copies the entry before it.
    bool newFromPrevious = false;
    // The list is refilled after the settings dialog also when it was
    // cancelled.
    bool refillAfterCancelledEdit = false;
};

// One item of the window's menus: its object name, text and command, and
// its hint; an item without a name is a separator.
struct ServiceListItem {
    QString name;
    QString text;
    std::function<void()> command;
    QString hint;
};

class TServiceListF : public QWidget {
    Q_OBJECT
public:
    ~TServiceListF() override;

    QListWidget *CListBox1;
    QToolButton *SpeedButton1;  // "Ryk aktiv op i liste"
    QToolButton *SpeedButton2;  // "Ryk aktiv ned i liste"
    QToolButton *SpeedButton3;  // the kind's update of the map window
    QToolButton *SpeedButton4;  // the kind's update of a picked area
    TActivityIndicator *ActivityIndicator1;
    QCheckBox *CheckBox1;  // "Log"
    QPushButton *Button1;  // "&Luk"
    QMenuBar *MainMenu1;

    // The menu or pop-up item of that object name (nullptr when none).
    QAction *item(const QString &name) const;

    // The list filled again from the services 0..High; row Selected
    // selected when the list is in use.
    void UpdateListBox();

    // The commands of the window; r is the selected row, and a command that
    // needs one does nothing without it.
    void CListBox1Click();  // the kind's current := service r, Selected := r
    void CListBox1ClickCheck(QListWidgetItem *item);  // Aktiv := the row's tick
    void HentListe1Click();
    void GemListe1Click();
    void Ny1Click();
    void Kopir1Click();
    void Slet1Click();
    void Redigr1Click();          // the settings dialog of service r; also a double click
    void Egenskaber1Click();      // the capabilities of the kind's current
    void moveSelected(int step);  // -1 "Ryk aktiv op", +1 "Ryk aktiv ned"
    // The switches copied out and the list written to an existing list file.
    void FormClose();

protected:
    TServiceListF(const ServiceListKind &kind, std::unique_ptr<ServiceListStore> store, QWidget *parent);

    // A switch beside "Log" that copies its tick into flag when clicked and
    // when the window closes.
    QCheckBox *addSwitch(const char *name, const QString &text, const QString &hint, bool &flag);
    QToolButton *addToolButton(const char *name, const QString &text, const QString &hint);
    // The items appended to menu.
    void addItems(QMenu *menu, std::initializer_list<ServiceListItem> items);
    // The controls placed: the tool buttons (the activity indicator among
    // them) and the switches, either as a row of tools above the list
    // or at the left of the bar below it, the move buttons then at its
    // right.
    enum class ToolPlace { AboveTheList, InTheBottomBar };
    void arrange(ToolPlace place, std::initializer_list<QWidget *> tools, std::initializer_list<QWidget *> switches);

    // The selected row, -1 when none.
    int selectedRow() const;
    // The row selected without it counting as a click.
    void selectRowQuietly(int row);
    ServiceListStore &store() const { return *m_store; }

    // The kind's settings dialog for service r; true when it changed it.
    virtual bool editService(int r) = 0;
    // The kind's capabilities display, a row being selected.
    virtual void showProperties() = 0;
    // After the tick of service r was switched by the user.
    virtual void activeSwitched(int r, bool on);
    // After "Log" was ticked by the user.
    virtual void logSwitchedOn();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool listIsFull() const;

    const ServiceListKind &m_kind;
    std::unique_ptr<ServiceListStore> m_store;
    WindowMenuItems m_menuItems;
    std::vector<std::pair<QCheckBox *, bool *>> m_switches;
    bool m_filling = false;
    bool m_placed = false;
};
