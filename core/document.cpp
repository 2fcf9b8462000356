/*
 * Holds the document's identity as plain globals, which resetDocumentIdentity puts back to their
 * initial values.
 */
#include "core/document.h"

#include <QFileInfo>

QString dataFileName = unnamedDataFile;
QDateTime dataFileAge;
bool dataChanged = false;
bool photosLoaded = false;
bool printFrameSet = false;

bool isUnnamedDocument(const QString &fileName)
{
    // The folder and letter case do not count: "/a/UDEN_NAVN.PKT" is unnamed too.
    return fileName.trimmed().isEmpty()
           || QFileInfo(fileName).fileName().compare(unnamedDataFile, Qt::CaseInsensitive) == 0;
}

void resetDocumentIdentity()
{
    dataFileName = unnamedDataFile;
    dataFileAge = QDateTime();
    dataChanged = false;
    photosLoaded = false;
    printFrameSet = false;
}
