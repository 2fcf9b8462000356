/*
 * Keeps a most-recently-used file list in the registry and shows it as numbered entries at the end
 * of a menu. CreateFileList loads the stored list, while AddFile puts a file first and writes the
 * list back. Both drop the old menu actions before changing m_files, then cut the list to its
 * maximum and build new actions from it. Without a menu, AddFile does nothing; without an ini
 * name, it updates the menu but stores nothing.
 */
#include "params/recentfiles.h"

#include "platform/registry.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

QString recentFilesKey(const QString &iniFileName) { return iniFileName + QStringLiteral("\\RecentFiles"); }

QString fileValueName(int number) { return QStringLiteral("File") + QString::number(number); }

}  // namespace

QStringList readRecentFiles(const QString &iniFileName)
{
    const platform::Registry key(recentFilesKey(iniFileName));
    // No more entries than values, whatever "Num" claims.
    const int count = std::min(key.readInteger(QStringLiteral("Num")), int(key.valueNames().size()));
    QStringList files;
    // An empty value is skipped and later files move up, so a gap in the numbering does not end
    // the list.
    for (int number = 1; number <= count; ++number) {
        const QString file = key.readString(fileValueName(number));
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

void writeRecentFiles(const QString &iniFileName, const QStringList &files)
{
    const QString keyPath = recentFilesKey(iniFileName);
    // Clearing the key first keeps old values from outliving a shorter list: going from five files
    // to three would otherwise leave File4 and File5.
    platform::Registry::deleteKey(keyPath);
    platform::Registry key(keyPath);
    key.writeString(QStringLiteral("Num"), QString::number(files.size()));
    for (int i = 0; i < files.size(); ++i)
        key.writeString(fileValueName(i + 1), files[i]);
}

QString recentFileCaption(int number, const QString &file)
{
    QString shown = file;
    // A single & in a menu text marks the shortcut key, so number 2 with "R&D.txt" becomes "&2
    // R&&D.txt".
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + QString::number(number) + QLatin1Char(' ') + shown;
}

TRecentFileList2::TRecentFileList2(QObject *parent) : QObject(parent) {}

TRecentFileList2::~TRecentFileList2() { clearEntryActions(); }

QList<QAction *> TRecentFileList2::entryActions() const
{
    QList<QAction *> actions;
    for (const QPointer<QAction> &action : m_entryActions)
        if (action)
            actions << action;
    return actions;
}

void TRecentFileList2::CreateFileList()
{
    clearEntryActions();
    m_files.clear();
    if (m_iniFileName.isEmpty() || !m_fileMenu)
        return;
    m_files = readRecentFiles(m_iniFileName);
    cutToMax();
    if (!m_files.isEmpty())
        buildEntryActions();
}

void TRecentFileList2::AddFile(const QString &fileName)
{
    if (!m_fileMenu)
        return;
    clearEntryActions();
    const auto sameFile = [&fileName](const QString &file) {
        return file.compare(fileName, Qt::CaseInsensitive) == 0;
    };
    const auto listed = std::find_if(m_files.cbegin(), m_files.cend(), sameFile) - m_files.cbegin();
    // The comparison ignores case, and a file already listed moves to the top with its stored
    // spelling, not the new one.
    if (listed < m_files.size())
        m_files.move(listed, 0);
    else
        m_files.prepend(fileName);
    cutToMax();
    buildEntryActions();
    if (!m_iniFileName.isEmpty())
        writeRecentFiles(m_iniFileName, m_files);
}

void TRecentFileList2::clearEntryActions()
{
    // The menu owns the actions and may have deleted them already; the QPointer is then null and
    // the delete harmless.
    for (const QPointer<QAction> &action : m_entryActions)
        delete action.data();
    m_entryActions.clear();
}

void TRecentFileList2::buildEntryActions()
{
    // Made once and reused, since clearEntryActions leaves the separator in place.
    if (!m_separator)
        m_separator = m_fileMenu->addSeparator();
    for (int i = 0; i < m_files.size(); ++i) {
        const QString file = m_files[i];
        QAction *action = m_fileMenu->addAction(recentFileCaption(i + 1, file));
        connect(action, &QAction::triggered, this, [this, file] {
            if (OnClick)
                OnClick(file);
        });
        m_entryActions.emplace_back(action);
    }
}

void TRecentFileList2::cutToMax()
{
    while (m_files.size() > m_maxRecFiles)
        m_files.removeLast();
}
