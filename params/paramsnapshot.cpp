#include "params/paramsnapshot.h"

#include "core/projectdirs.h"

ProjectParamsSnapshot::ProjectParamsSnapshot()
{
    globalsToParams();
    settingsToTyxPar();
    m_prjDir = QelPrjDir;
    m_zupoPar = zupoPar;
    m_fileDirs = fileDirs;
    m_fileExts = fileExts;
    m_catDirs = catDirs;
    m_plotRotate90 = plotRotate90;
    m_parFile = parFile;
    m_admFile = admFile;
    m_tyxPar = tyxPar;
    m_admLines = admLines;
    m_opgave = opgave;
    m_commPar = commPar;
    m_numComm = numComm;
    m_commParFile = commParFile;
    m_supMenu = supMenu;
}

void ProjectParamsSnapshot::restore() const
{
    QelPrjDir = m_prjDir;
    zupoPar = m_zupoPar;
    paramsToGlobals();
    // Kept as they were rather than derived again: a folder may have been
    // set directly, and entry 28 leaves plotRotate90 alone unless it begins
    // with "J" or "N".
    fileDirs = m_fileDirs;
    fileExts = m_fileExts;
    catDirs = m_catDirs;
    plotRotate90 = m_plotRotate90;
    parFile = m_parFile;
    admFile = m_admFile;
    tyxPar = m_tyxPar;
    tyxParToSettings();
    admLines = m_admLines;
    opgave = m_opgave;
    commPar = m_commPar;
    numComm = m_numComm;
    commParFile = m_commParFile;
    supMenu = m_supMenu;
}
