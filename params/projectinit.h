#pragma once
// Initialising a project folder: copying the parameter files (zupo.par,
// zupo.adm, tyx.par, zupo2.par, zupo3.par) from the program folder, or from
// a folder template of the program folder's qelinit.par, into a folder. The
// files are read into memory from the source and written into the folder by
// their own writers (atomic saves; each reports its own failures), so the
// copied values are in memory afterwards and the folder's zupo.par names
// the folder itself as its standard folder (entry 51).

#include <QString>

// A folder text without its closing "/" ("/" itself stays).
QString folderWithoutSlash(const QString &folder);

// Whether two folder texts name the same folder (the same folder on disk
// when both exist, else the same cleaned path).
bool sameFolder(const QString &a, const QString &b);

// "&Initialisér" of the project dialog, for the folder it shows.
// - The program folder itself is refused: "Qel Program-mappen kan ikke
//   initialiseres".
// - When the program folder's qelinit.par can be read, the template is
//   chosen in TqelInitParF ("Afbryd" copies nothing); a template folder
//   that does not exist gives "Mappen " CR LF folder CR LF " findes ikke."
// - The copy is confirmed with "Kopiér parametre fra: " + source + "?".
// Returns true when the files were written; QelPrjDir is then the folder
// (without a closing "/"), otherwise it is what it was before.
bool initialiseFolder(const QString &folder);

// "Initiali&sér mappe" of the main window: copies the program folder's
// parameter files into the project folder QelPrjDir. When the folder holds
// any of the parameter files already, "Skal eksisterende parameterfiler
// overskrives ?" is asked first, and "Nej" leaves everything as it was.
// tyx.par, zupo2.par and zupo3.par are written only when the program
// folder's zupo.par names no other folder for them. The caller refuses the
// command while a drawing is open. Returns true when the files were written.
bool initialiseProjectFolder();
