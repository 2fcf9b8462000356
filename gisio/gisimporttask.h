#pragma once
// The background task of the GIS import ("GetData"): every listed layer
// read by getShapeFile into the point list, one new group per layer, the
// code table grown by the codes that it lacks, of the layers that brought
// objects (engine/coderows.h).
//
// Hand-over: the dialog copies everything the task needs into an
// ImportParameters record when the import starts. From then until the end
// handler runs on the GUI thread, the point, text and info lists, the code
// table, the attribute-source list below and aktGrp belong to the task;
// gisImportRunning is true for that time, and the main window refuses
// commands, redraws and timers while it is (loadBusy). The task reports
// only through its messages ("Konverterer " + layer) and its end.

#include <QString>
#include <QStringList>
#include <QVector>

#include <exception>
#include <functional>

#include "engine/usedcodes.h"
#include "gisio/ogrreader.h"

// The attribute-source list: per listed row (in order) its code, in the
// main window's code list kodeList (engine/usedcodes.h; empty for a row
// without a source), and its data source here. kodeListOn is switched on
// when attributes are read.
extern QStringList kodeListSource;

// An import task owns the document lists now.
extern bool gisImportRunning;

// The twelve columns of one listed layer.
enum ImportColumn : int {
    icCode = 0,
    icSource = 1,
    icDriver = 2,
    icLayer = 3,
    icGeomType = 4,
    icCount = 5,
    icOprOn = 6,
    icOprField = 7,
    icZOn = 8,
    icZField = 9,
    icFilterOn = 10,
    icFilter = 11,
    importColumns = 12,
};

struct ImportParameters {
    bool swapXY = true;
    bool readAttributes = false;
    bool negateFirst = false;
    bool negateSecond = false;
    bool attributesAsInfo = false;
    QString encoding = QStringLiteral("UTF-8");
    bool useArea = false;
    ShapeExtent area;
    QVector<QStringList> rows;  // twelve texts each
};

// The body of the task: reads every row. status gets "Konverterer " +
// layer before each. Runs on the task's thread. Every row comes, or none:
// where the memory runs short, the objects of the rows read so far go
// again, the code table and the active group are as before, and the
// message that tells it (noMemoryToLoadMessage, engine/objectlists.h,
// naming the source being read) comes back; empty when every row was read.
// An import that brought no object puts in nothingRead the message that
// says so, with each row's reason (core/nothingread.h); a row refused with
// a message of its own (a file that cannot be opened or is refused whole)
// is not told again there, and where every row was so, nothingRead stays
// empty.
// A row that fails any other way (an error of the program or of a library
// it calls) ends the import there: that row's objects go, those of the rows
// before it stay, and stopped gets the message that names the task, the
// reason (platform/failurereason.h), the layer and source it stopped at and
// what came before it (importStoppedMessage).
[[nodiscard]] QString importLayers(const ImportParameters &parameters,
                                   const std::function<void(const QString &)> &status,
                                   QString *nothingRead = nullptr, QString *stopped = nullptr);

// The name of the import's background task, which its failure names.
inline const QString gisImportTaskName = QStringLiteral("GIS-import");

// "Opgaven "GIS-import" mislykkedes: <reason>#Den stoppede ved lag <layer>
// (<source>); <points> [og <texts>] fra lagene før er indlæst." ("intet er
// indlæst" where nothing came before it).
QString importStoppedMessage(const QStringList &row, const QString &source, std::exception_ptr thrown, int points,
                             int texts);

// For tests: the list empty, no import running, the encoding back to
// UTF-8, no remembered PostGIS password.
void resetGisImport();
