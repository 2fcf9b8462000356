#pragma once
// Who the document is: the file it was loaded from or saved to, that file's
// time stamp, whether it changed since, and the side state that goes with
// the file (its photo list, a placed print frame). The object lists
// themselves are engine/objectlists.h. GUI thread only.

#include <QDateTime>
#include <QString>

// The name of the new, unnamed document.
inline const QString unnamedDataFile = QStringLiteral("uden_navn.pkt");

// The document's file; unnamedDataFile for new data.
extern QString dataFileName;
// Time stamp of the document's file when it was loaded or saved; the main
// window's age check compares the file against it.
extern QDateTime dataFileAge;
// The document changed since it was last loaded or written.
extern bool dataChanged;
// The photo list of the document is in use.
extern bool photosLoaded;
// A print frame is placed.
extern bool printFrameSet;

// True when the document has no file of its own yet ("uden_navn.pkt").
bool isUnnamedDocument(const QString &fileName);

// The unnamed, unchanged document without photos or print frame. For tests.
void resetDocumentIdentity();
