#pragma once
// Desktop shortcuts, written as freedesktop desktop entries (".desktop"
// files, UTF-8), and the main window's command "&Projekt genvej", which puts
// one on the user's desktop that starts tyxmain with the project folder and
// the current point file.

#include <QString>
#include <QStringList>

class TWinShortcut {
public:
    QString Target;            // the program started
    QStringList Arguments;     // one each, quoted in the file as needed
    QString Description;       // "Comment"
    QString WorkingDirectory;  // "Path"
    QString IconFile;          // "Icon"; left out when empty

    // The folder the shortcut goes to; a closing '/' is added.
    QString ShortcutPath() const { return m_shortcutPath; }
    void setShortcutPath(const QString &path);
    // The file name; ".desktop" is added unless the name ends with it (in
    // any case).
    QString ShortcutFileName() const { return m_shortcutFileName; }
    void setShortcutFileName(const QString &name);

    // The file's text. Its "Name" is the file name without ".desktop".
    QString desktopEntry() const;
    // Writes ShortcutPath + ShortcutFileName (replacing one of that name
    // safely) and makes it executable, as desktops require of launchers.
    // False when it could not be written; errorText() says why.
    bool SaveShortcut();
    QString errorText() const { return m_error; }

private:
    QString m_shortcutPath;
    QString m_shortcutFileName;
    QString m_error;
};

// One argument of an "Exec" line, quoted by the desktop-entry rules: an
// argument that holds a reserved character (blank, quotes, '\', '$', '`',
// shell signs, ...) or is empty goes in double quotes, with '"', '`', '$'
// and '\' escaped by a '\'; '%' is doubled. The line is then written as a
// string value (desktopStringValue).
QString desktopExecArgument(const QString &argument);
// A string value of a desktop entry: '\' doubled; newline, tab and carriage
// return as "\n", "\t", "\r"; a leading blank as "\s".
QString desktopStringValue(const QString &value);

// The user's desktop folder with a closing '/' (tests point it elsewhere
// with setDesktopFolder; an empty text restores the user's).
QString desktopFolder();
void setDesktopFolder(const QString &folder);

// The project shortcut's file name: the last name of the project folder in
// upper case (Danish letters too) + ".desktop". Closing '/' of the folder
// are ignored.
QString projectShortcutFileName(const QString &prjDir);

// Sets the shortcut up for the project QelPrjDir and the point file
// dataFileName in the desktop folder: tyxmain of the program folder with the
// two as its two arguments, "Qel Projekt", working folder QelPrjDir.
void setUpProjectShortcut(TWinShortcut &shortcut, const QString &dataFileName);

// "&Projekt genvej": writes the project shortcut, replacing one of the same
// name. When it cannot be written, "Filen " + file + " kan ikke gemmes !"
// goes to the error window and the result is false.
bool saveProjectShortcut(const QString &dataFileName);

// For tests: the user's desktop folder again.
void resetShortcuts();
