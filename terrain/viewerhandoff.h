#pragma once
// What the editor hands to the outside 3D viewer: the program (named by a
// setting), its argument list and the private folder of the temporary
// files. The viewer is started without a shell, each argument one entry
// of the list, so names with blanks or quotes pass unharmed.

#include <QString>
#include <QStringList>

// The settings key and value that name the viewer program.
inline constexpr const char *viewerSettingsKey = "Software\\qel\\tyx";
inline constexpr const char *viewerSettingsValue = "3DViewer";

// The viewer program: the setting when it is given, else qel3d_64 in the
// program folder.
QString viewerProgram();

// A file-name component made of the task name: blanks trimmed, every
// character other than letters, digits, '-' and '_' (path separators,
// dots, quotes, ...) replaced by '_'; "qel" when nothing is left.
QString safeFileComponent(const QString &name);

// The folder for the viewer's temporary files, private to this user
// (owner-only rights), made when missing; empty when it cannot be made.
QString viewerTempFolder();

// The arguments of "Vis 3D-model" (the selected data only): project
// folder, "-", "-", the point file, the view centre's y and x (coordinate
// format) and the height (height format).
QStringList selectedDataArguments(const QString &projectFolder, const QString &pointFile, double centreY,
                                  double centreX, double height);

// The arguments after a 3D terrain picture: project folder, grid file,
// picture file and "-" ("-" for a file not made), "0.0", "0.0" and the
// active height.
QStringList terrainPictureArguments(const QString &projectFolder, const QString &gridFile,
                                    const QString &pictureFile, double height);

// What "Vis 3D Terræn" hands over. An empty file name is passed as "-".
struct TerrainViewArguments {
    QString projectFolder, gridFile, pictureFile, pointFile, codeTable;
    double centreY = 0.0, centreX = 0.0;  // the view centre (internal x)
    double height = 0.0;                  // the active height, undefined or not
    bool withExtent = false;              // "Aktuelt udsnit": the view's size follows
    double viewHeight = 0.0, viewWidth = 0.0;
};
// Project folder, grid, picture and point file, the centre's y and x
// (coordinate format), the height (height format), the view's height and
// width (coordinate format, or "-" and "-") and the 3D code table.
QStringList terrainModelArguments(const TerrainViewArguments &a);
// The nine lines of "Gem opsætning": project folder, grid file, picture,
// points, centre y and x, height, view height and width.
QStringList terrainViewSetup(const TerrainViewArguments &a);

// Starts the viewer detached with the arguments in the working folder.
// False with the reason when the program is missing or does not start.
bool startViewer(const QString &program, const QStringList &arguments, const QString &workingFolder,
                 QString &reason);
