#pragma once
// TRecentFileList2: the most-recent-first list of files at the end of a
// window's file menu, kept in the registry store. The main window keeps its
// point files under "software\qel\tyx", the text editor its files under
// "software\qel\qeleditor", each with at most 8 entries.
//
// Store layout: the key IniFileName + "\RecentFiles" holds "Num", the number
// of entries as decimal text, and "File1", "File2", ... newest first (the
// project dialog reads the main window's list from there too).
//
// Menu entries: a separator line (added once, the first time there are
// entries, and kept for the life of the menu), then "&1 " + the newest file,
// "&2 " + the next, ... A '&' in a file name is shown as such, not taken as
// a shortcut key.

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The list stored under the key (empty "FileN" values skipped; a missing
// key or a "Num" that is not a whole number gives an empty list).
QStringList readRecentFiles(const QString &iniFileName);
// Replaces the stored list by these files.
void writeRecentFiles(const QString &iniFileName, const QStringList &files);
// The caption of menu entry number (1 for the newest).
QString recentFileCaption(int number, const QString &file);

class TRecentFileList2 : public QObject {
    Q_OBJECT
public:
    explicit TRecentFileList2(QObject *parent = nullptr);
    ~TRecentFileList2() override;

    // The menu whose end receives the entries (not owned).
    QMenu *FileMenu() const { return m_fileMenu; }
    void setFileMenu(QMenu *menu) { m_fileMenu = menu; }
    // The registry key under which the list is kept ("software\qel\tyx").
    QString IniFileName() const { return m_iniFileName; }
    void setIniFileName(const QString &key) { m_iniFileName = key; }
    // The largest number of entries kept (5).
    int MaxRecFiles() const { return m_maxRecFiles; }
    void setMaxRecFiles(int count) { m_maxRecFiles = count < 0 ? 0 : count; }
    // Called with the file of the menu entry chosen.
    std::function<void(const QString &fileName)> OnClick;

    // Reads the stored list (cut to MaxRecFiles) and builds the menu
    // entries. The owner calls it once it has set the properties; it does
    // nothing without IniFileName and FileMenu.
    void CreateFileList();
    // Makes the file the newest entry: a listed file (compared without
    // regard to case) moves to the top with its stored spelling, a new one
    // is put there; entries beyond MaxRecFiles are dropped; the menu and the
    // store follow. Does nothing without FileMenu; without IniFileName
    // nothing is stored.
    void AddFile(const QString &fileName);

    // The entries, newest first, and their menu items.
    QStringList files() const { return m_files; }
    QList<QAction *> entryActions() const;

private:
    void clearEntryActions();
    void buildEntryActions();
    void cutToMax();

    QPointer<QMenu> m_fileMenu;
    QString m_iniFileName;
    int m_maxRecFiles = 5;
    QStringList m_files;
    QPointer<QAction> m_separator;
    std::vector<QPointer<QAction>> m_entryActions;
};
