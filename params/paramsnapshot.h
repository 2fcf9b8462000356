#pragma once
// The parameter state of the project in memory: the project folder, the
// entries of zupo.par, tyx.par, zupo.adm, zupo2.par and zupo3.par with the
// settings derived from them, and the names of the files last used.
//
// The project dialog reads the parameter files of every folder the user
// moves to, and its "Initialisér" reads those of the program folder. It
// takes a snapshot first and restores it when the user cancels, so that
// browsing never makes another folder the project nor puts another folder's
// parameters in memory (they would be written into the project when the
// program closes).

#include "params/tyxpar.h"
#include "params/zupo2par.h"
#include "params/zupo3par.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"

#include <QString>

#include <array>

class ProjectParamsSnapshot {
public:
    // Takes the snapshot now. The working settings are first written back
    // into their entries (as a save would), so that the entries hold them.
    ProjectParamsSnapshot();

    // Puts everything back and derives the working settings from it again.
    void restore() const;

    const QString &projectFolder() const { return m_prjDir; }

private:
    QString m_prjDir;
    std::array<qelpar_type, numZupoPar + 1> m_zupoPar;
    std::array<QString, 50> m_fileDirs;
    std::array<QString, 50> m_fileExts;
    std::array<QString, 50> m_catDirs;
    int m_plotRotate90 = 0;
    QString m_parFile;
    QString m_admFile;
    std::array<qelpar_type, numTyxPar + 1> m_tyxPar;
    std::array<QString, numAdmLines + 1> m_admLines;
    QString m_opgave;
    std::array<qelcomm_type, numCommChannels + 1> m_commPar;
    int m_numComm = 0;
    QString m_commParFile;
    std::array<supMenu_type, numSupMenu + 1> m_supMenu;
};
