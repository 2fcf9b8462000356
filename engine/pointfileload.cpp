// The load of a point file's lines (readPointFile) and of one line
// (readPktLine), and the globals of a read (engine/pointfileread.h). The
// steps of a load up to its records, built beside the document
// (DocumentBuild, engine/objectlists.h) and kept once every line is read,
// are here; the steps after that are in engine/pointfileloadend.cpp.

#include "engine/pointfileload.h"

#include "core/mainwindowhooks.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/tracelog.h"
#include "engine/codevisibility.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/ortocoord.h"
#include "engine/pointfileparallel.h"
#include "engine/pointfileviews.h"
#include "params/tyxpar.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QFileInfo>
#include <QLatin1String>

#include <cstddef>
#include <new>
#include <string_view>
#include <utility>

int lineCount = 0;
bool viewsRead = false;
bool readError = false;
bool loadingData = false;
bool manyPoints = false;

namespace {

// A first point further north than this suggests a UTM file read under
// another coordinate system.
constexpr double utmNorthing = 6000000.0;
// At most this many orto points are named in the message about missing
// base points.
constexpr int maxNamedOrtoPoints = 50;

// Code system 1 follows a first point code with a ".", 3 one without. The
// geometry digit and the table row of every code depend on the system: the
// objects get their symbology after this.
void followFirstPointCode()
{
    if (numPkt == 0 || pktFirst == nullptr)
        return;
    const bool dotted = pktFirst->pkode.contains(u'.');
    if (kodeSystem == 1 && dotted)
        kodeSystem = 3;
    else if (kodeSystem == 3 && !dotted)
        kodeSystem = 1;
}

void warnAboutCoordinateSystem(QStringList &messages)
{
    if (numPkt > 0 && pktFirst != nullptr && axisOrder != QLatin1String("NE") && pktFirst->yp > utmNorthing)
        messages << QStringLiteral("Koordinatsystem er måske forkert - Ret evt. til UTM i Indstillinger");
}

// Orto points whose base points are missing stay in the document; the user
// is told which they are, because the map cannot place them and a save
// cannot write them.
void warnAboutOrtoPointsWithoutBase(QStringList &messages)
{
    const QStringList missing = ortoPointsWithoutBase();
    if (missing.isEmpty())
        return;
    QString names = missing.mid(0, maxNamedOrtoPoints).join(QStringLiteral(", "));
    if (missing.size() > maxNamedOrtoPoints)
        names += QStringLiteral(" og %1 flere").arg(missing.size() - maxNamedOrtoPoints);
    messages << QStringLiteral("Basispunkter mangler for ortopunkt: ") + names;
}

}  // namespace

void readPktLine(const QString &line, bool selected, bool &ok)
{
    const QByteArray bytes = line.toUtf8();
    PointLineReader reader(true);
    reader.read(std::string_view(bytes.constData(), std::size_t(bytes.size())), selected, ok);
    reader.applier().publishLineValues();
}

DocumentLoad readPointFile(platform::TextFileReader &reader, const QString &fileName, bool append, bool fit,
                           const LoadProgress &progress)
{
    return PointFileLoad(reader, fileName, append, fit, progress).run();
}

void resetPointFileRead()
{
    resetParallelPointFileRead();
    lineCount = 0;
    base1Pktnr.clear();
    base2Pktnr.clear();
    viewsRead = false;
    userViewsRead.fill(false);
    readError = false;
    loadingData = false;
    manyPoints = false;
    resetDocumentIdentity();
}

PointLineReader::PointLineReader(bool utf8) : m_parser(utf8, axisOrder), m_applier(utf8) {}

void PointLineReader::read(std::string_view line, bool selected, bool &ok)
{
    ++lineCount;
    m_parsed = ParsedLine{};
    m_parser.parse(line, m_parsed);
    m_applier.apply(m_parsed, line, selected, ok);
}

ReadStateBefore::ReadStateBefore()
    : m_views(views), m_showTexts(showTexts), m_viewsRead(viewsRead), m_userViewsRead(userViewsRead),
      m_base1(base1Pktnr), m_base2(base2Pktnr), m_kodeSystem(kodeSystem)
{
    for (int i = 1; i <= numKode && i <= kodeTabLast; ++i)
        m_codesShown[std::size_t(i)] = kodeTab[std::size_t(i)].vis;
}

void ReadStateBefore::restore() const noexcept
{
    views = m_views;
    showTexts = m_showTexts;
    viewsRead = m_viewsRead;
    userViewsRead = m_userViewsRead;
    base1Pktnr = m_base1;
    base2Pktnr = m_base2;
    kodeSystem = m_kodeSystem;
    for (int i = 1; i <= numKode && i <= kodeTabLast; ++i)
        kodeTab[std::size_t(i)].vis = m_codesShown[std::size_t(i)];
}

bool PointFileLoad::noObjects()
{
    return numPkt == 0 && numTxt == 0;
}

PointFileLoad::PointFileLoad(platform::TextFileReader &reader, const QString &fileName, bool append, bool fit,
                             const LoadProgress &progress)
    : m_reader(reader), m_fileName(fileName), m_append(append), m_fit(fit), m_lastPointBefore(pktLast),
      m_lastTextBefore(txtLast), m_selectedBefore(numSel), m_progress(progress, fileName)
{
}

DocumentLoad PointFileLoad::run()
{
    begin();
    try {
        // The file comes whole or not at all: the records are built beside
        // the document, which stays as it is until every line is read, and
        // which a build that ends unkept puts back as it was.
        DocumentBuild build(m_append ? DocumentBuild::Kind::Append : DocumentBuild::Kind::Replace);
        prepareDocument();
        if (readLines()) {
            finishRecords();
            // Nothing after the commit could bring a replaced document back:
            // such a load ends its command's stop itself, the index step
            // included, as does the last load of a command; another load
            // that adds leaves that to its command.
            const bool endsProgress = !m_append || m_progress.endsCommand();
            if (!endsProgress || m_progress.lastStep())
                build.commit();
        }
    } catch (const std::bad_alloc &) {
        refuse();
        return std::move(m_load);
    }
    if (m_progress.stopped()) {
        stop();
        return std::move(m_load);
    }
    m_load.done = true;
    settleDocumentBefore();
    m_lines->applier().publishLineValues();
    fitWindows();
    nameDocument();
    tell();
    end();
    return std::move(m_load);
}

void PointFileLoad::begin()
{
    loadingData = true;
    readError = false;
    mainwin::wr_status(QStringLiteral("Vent..."));
    viewsRead = false;
    userViewsRead.fill(false);
    lineCount = 0;
    base1Pktnr.clear();
    base2Pktnr.clear();
}

void PointFileLoad::prepareDocument()
{
    if (!m_append) {
        setAllKodeVis(true);
        resetExtents();
    } else if (noObjects()) {
        resetExtents();
    }
    showTexts = true;
}

bool PointFileLoad::readLines()
{
    m_lines.emplace(m_reader.encoding() != platform::TextEncoding::Windows1252);
    const qint64 fileBytes = QFileInfo(m_fileName).size();
    if (const unsigned threads = pointFileReadThreads(m_reader, fileBytes); threads > 1)
        readPointLinesInParallel(m_reader, m_lines->applier(), threads, fileBytes, m_append, m_tally, m_progress);
    else
        readLineByLine();
    return m_progress.fileRead(m_reader.handedOutBytes());
}

void PointFileLoad::readLineByLine()
{
    QByteArrayView bytes;
    bool ok = true;
    const auto bytesRead = [this] { return m_reader.handedOutBytes(); };
    while (numPkt < maxPktCount && m_reader.readLine(bytes)) {
        const std::string_view line(bytes.data(), size_t(bytes.size()));
        m_lines->read(line, m_append, ok);
        m_tally.note(ok, m_lines->heightRefused(), line, m_lines->applier());
        if (!m_progress.lineRead(bytesRead))
            return;
    }
}

void PointFileLoad::finishRecords()
{
    if (!m_append)
        followFirstPointCode();
    traceLog(QStringLiteral("Symbologi start"));
    updateSymbology();
    traceLog(QStringLiteral("Symbologi slut"));
    warnAboutCoordinateSystem(m_warnings);
    // A replaced document holds only the orto points of this file.
    if (m_append || m_lines->applier().madeOrtoPoints())
        warnAboutOrtoPointsWithoutBase(m_warnings);
}

void PointFileLoad::refuse()
{
    putBack();
    mainwin::wr_status(QString());
    m_load.outcome = Outcome::refused(noMemoryToLoadMessage(m_fileName));
}

void PointFileLoad::stop()
{
    putBack();
    mainwin::wr_status(QString());
    m_load.stopped = true;
}

void PointFileLoad::putBack()
{
    m_lines.reset();
    m_before.restore();
    loadingData = false;
    readError = false;
    lineCount = 0;
}
