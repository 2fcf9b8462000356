#pragma once
// qelinit.par, the folder templates offered when a project folder is
// initialised. It lies in the folder being read as the project folder (the
// folder initialisation points QelPrjDir at the program folder first).
// Read only.
//
// File format: a header line, ignored; then up to 100 lines of a short name,
// a long name and a folder, cut by getStr (blanks, TABs and commas separate,
// double quotes group a field that holds blanks). The two names are
// upper-cased (a to z); the folder keeps its case, because folder names are
// case-sensitive here. At least one template is read: a file of only its
// header gives one template with three empty fields.

#include <QString>

#include <array>

// One folder template.
struct initline {
    QString kort;  // short name
    QString lang;  // long name
    QString sti;   // folder
};

inline constexpr int maxInitLines = 100;

// The templates, indexed 1 to 100 (element 0 unused).
extern std::array<initline, maxInitLines + 1> initLines;
extern int numInitLines;
// The file name.
extern QString initParFile;

// Reads the project folder's qelinit.par; err 0 on success. A file that
// cannot be read shows "Filen " + initParFile + " kan ikke åbnes !" and
// gives err 1 with no templates.
void read_qelinit_par_file(int &err);

// No templates. For tests.
void resetQelInitPar();
