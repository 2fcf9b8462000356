#include "gisio/gisimporttask.h"

#include "core/codetable.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/nothingread.h"
#include "core/tracelog.h"
#include "engine/coderows.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "gisio/dbconnectdialog.h"
#include "gisio/ogrreader.h"
#include "gisio/ogrsource.h"
#include "platform/failurereason.h"

#include <array>
#include <memory>
#include <new>

QStringList kodeListSource;
bool gisImportRunning = false;

namespace {

// The rows of the code table, and what goes with them, as they were before
// an import: one that is refused leaves the table as it found it.
class CodeTableBefore {
public:
    CodeTableBefore()
        : m_rows(std::make_unique<std::array<table_type, kodeTabLast + 1>>(kodeTab)), m_numKode(numKode),
          m_changed(kodeTabChanged), m_aktGrp(aktGrp)
    {
    }

    void restore() const
    {
        kodeTab = *m_rows;
        numKode = m_numKode;
        renewCodeRows();
        kodeTabChanged = m_changed;
        aktGrp = m_aktGrp;
    }

private:
    const std::unique_ptr<const std::array<table_type, kodeTabLast + 1>> m_rows;
    const int m_numKode;
    const bool m_changed;
    const int m_aktGrp;
};

// The rows read into the document, the code table grown by their codes.
// The source of the row being read is put in reading, its index in at; why
// each row that brought nothing did not, in whyNothing, but for the rows
// refused with a message of their own, which are counted in refused. A row
// that throws leaves none of its objects behind.
void readLayers(const ImportParameters &p, const std::function<void(const QString &)> &status, QString &reading,
                int &at, QStringList &whyNothing, int &refused)
{
    kodeListOn = p.readAttributes;
    kodeList = QStringList(p.rows.size(), QString());
    kodeListSource = QStringList(p.rows.size(), QString());
    bool tableFullTold = false;
    // Each source is opened once for all its rows.
    ImportSources sources;
    // The highest group in use: each row's objects form the group above
    // it, which is then the highest (a row that brings nothing leaves it).
    int highestGroup = 0;
    maxGroup(highestGroup);
    for (int i = 0; i < p.rows.size(); ++i) {
        const QStringList &row = p.rows[i];
        kodeListSource[i] = row[icSource];
        if (row[icSource].trimmed().isEmpty())
            continue;
        reading = redactPassword(row[icSource]);
        at = i;
        kodeList[i] = row[icCode];
        status(QStringLiteral("Konverterer ") + row[icLayer]);
        aktGrp = highestGroup + 1;
        ShapeReadRequest r;
        r.dsName = row[icSource];
        r.dataType = row[icDriver];
        r.layerName = row[icLayer];
        r.code = row[icCode].trimmed();
        r.swapXY = p.swapXY;
        r.negateFirst = p.negateFirst;
        r.negateSecond = p.negateSecond;
        r.oprFromAttribute = row[icOprOn] == QLatin1String("1");
        r.zFromAttribute = row[icZOn] == QLatin1String("1");
        r.attributesAsInfo = p.attributesAsInfo;
        r.oprAttribute = row[icOprField];
        r.zAttribute = row[icZField];
        // Attribute records and the filter apply to the first row only.
        if (i == 0 && row[icFilterOn] != QLatin1String("0"))
            r.attributeFilter = row[icFilter];
        r.encoding = p.encoding;
        r.useArea = p.useArea;
        r.area = p.area;
        const punkttype *before = pktLast;
        DocumentBuild layer(DocumentBuild::Kind::Append);
        const ShapeReadOutcome outcome = getShapeFile(r, sources);
        layer.commit();
        if (outcome.vertices > 0)
            highestGroup = aktGrp;
        // A layer refused has said why already, in a message of its own.
        if (!outcome)
            ++refused;
        else if (outcome.vertices == 0)
            whyNothing << QStringLiteral("lag %1 (%2): %3").arg(r.layerName, reading, outcome.whyNothing);
        aktGrp = 0;
        int idx = 0;
        bool found = false;
        findKode(r.code, idx, found);
        // A row only for a code that came with objects.
        if (outcome.vertices > 0 && !found && !r.code.isEmpty() && !addImportCodeRow(r.code, r.layerName, false)) {
            if (!tableFullTold) {
                err_win(QStringLiteral("Kodetabellen er fuld (%1 koder): koden %2 får ingen række.")
                            .arg(maxKodeRows)
                            .arg(r.code));
                tableFullTold = true;
            }
        }
        // The row's code and those made per DXF layer take the geometry of
        // what came in under each, where they have none.
        giveImportedGeometry(before ? before->next : pktFirst);
    }
}

}  // namespace

QString importStoppedMessage(const QStringList &row, const QString &source, std::exception_ptr thrown, int points,
                             int texts)
{
    QString kept;
    if (points == 0 && texts == 0)
        kept = QStringLiteral("intet er indlæst");
    else if (texts == 0)
        kept = countText(points, QStringLiteral("punkt"), QStringLiteral("punkter")) +
               QStringLiteral(" fra lagene før er indlæst");
    else
        kept = QStringLiteral("%1 og %2 fra lagene før er indlæst")
                   .arg(countText(points, QStringLiteral("punkt"), QStringLiteral("punkter")),
                        countText(texts, QStringLiteral("tekst"), QStringLiteral("tekster")));
    return platform::taskFailureMessage(gisImportTaskName, thrown) + QLatin1Char('#') +
           QStringLiteral("Den stoppede ved lag %1 (%2); %3.").arg(row.value(icLayer), source, kept);
}

QString importLayers(const ImportParameters &p, const std::function<void(const QString &)> &status,
                     QString *nothingRead, QString *stopped)
{
    traceLog(QStringLiteral(">> GetData"));
    QString reading;
    for (const QStringList &row : p.rows)
        if (reading.isEmpty() && !row[icSource].trimmed().isEmpty())
            reading = redactPassword(row[icSource]);
    try {
        const CodeTableBefore table;
        try {
            // Every row or none: the objects of the rows read before the
            // memory ran short go too.
            DocumentBuild build(DocumentBuild::Kind::Append);
            const CodeRowBatch rows;
            const int pointsBefore = numPkt;
            const int textsBefore = numTxt;
            QStringList whyNothing;
            int refused = 0;
            int at = -1;
            try {
                readLayers(p, status, reading, at, whyNothing, refused);
            } catch (const std::bad_alloc &) {
                throw;
            } catch (...) {
                if (!stopped)
                    throw;
                // The rows read before stay, one undo step with the rest;
                // what the user draws next goes to group 0 again.
                build.commit();
                aktGrp = 0;
                *stopped = importStoppedMessage(p.rows.value(at), reading, std::current_exception(),
                                                    numPkt - pointsBefore, numTxt - textsBefore);
                traceLog(QStringLiteral("<< GetData: stopped"));
                return QString();
            }
            build.commit();
            if (nothingRead && numPkt == pointsBefore && (refused == 0 || !whyNothing.isEmpty()))
                *nothingRead = nothingReadMessage(QStringLiteral("GIS-importen"),
                                                  whyNothing.isEmpty() ? QStringList{QStringLiteral("ingen lag valgt")}
                                                                       : whyNothing);
        } catch (const std::bad_alloc &) {
            table.restore();
            throw;
        }
    } catch (const std::bad_alloc &) {
        traceLog(QStringLiteral("<< GetData: no memory"));
        return noMemoryToLoadMessage(reading);
    }
    traceLog(QStringLiteral("<< GetData"));
    return QString();
}

void resetGisImport()
{
    resetKodeList();
    kodeListSource.clear();
    gisImportRunning = false;
    importEncoding = QStringLiteral("UTF-8");
    dbPassword.clear();
    resetPgPasswords();
}
