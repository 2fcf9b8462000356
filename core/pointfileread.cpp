#include "core/pointfileread.h"

#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/mainwindowhooks.h"
#include "core/ortocoord.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/pointvalues.h"
#include "core/recordlines.h"
#include "core/textarena.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/undo.h"
#include "engine/blocknumbers.h"
#include "engine/codevisibility.h"
#include "engine/extents.h"
#include "engine/mesharrays.h"
#include "engine/objectlists.h"
#include "engine/recordpool.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

int lineCount = 0;
QString base1Pktnr;
QString base2Pktnr;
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

// The file's two plane values (first, second) become internal positions.
void toInternal(double first, double second, double &xp, double &yp)
{
    fileToInternal(axisOrder, first, second, xp, yp);
}

// The texts of one load, decoded in the file's encoding. Texts of their
// own (point numbers, the texts of text lines, info lines) are packed side
// by side in an arena when they are ASCII, as point numbers nearly always
// are: a heap block each would cost more than the point's record.
class LoadTexts {
public:
    explicit LoadTexts(bool utf8) : m_utf8(utf8) {}

    QString decode(std::string_view bytes) const
    {
        if (bytes.empty())
            return QString();  // as the text readers give a missing field
        const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
        return m_utf8 ? QString::fromUtf8(view) : platform::decodeWindows1252(view);
    }

    // A text of its own; ASCII reads the same in Windows-1252 and UTF-8.
    QString own(std::string_view bytes)
    {
        unsigned char high = 0;
        for (const char c : bytes)
            high |= static_cast<unsigned char>(c);
        if (high >= 0x80)
            return decode(bytes);
        return m_arena.text(QLatin1StringView(bytes.data(), qsizetype(bytes.size())));
    }

private:
    bool m_utf8;
    TextArena m_arena;
};

// The texts of one field of the records (their codes, or their origins):
// every record whose field has the same bytes shares one text, instead of
// a text of its own per record. A file of ever new values (an origin per
// point) stops filling the table once it is large; those fields get texts
// of their own.
class SharedTexts {
public:
    const QString &shared(std::string_view bytes, LoadTexts &texts)
    {
        // Codes come in runs (the vertices of one object) and origins often
        // repeat: the last text found is tried first.
        if (m_last != nullptr && m_last->first == bytes)
            return m_last->second;
        auto it = m_texts.find(bytes);
        if (it == m_texts.end()) {
            if (m_texts.size() >= maxShared) {
                m_unshared = texts.own(bytes);
                return m_unshared;
            }
            it = m_texts.emplace(std::string(bytes), texts.decode(bytes)).first;
        }
        m_last = &*it;
        return it->second;
    }

private:
    static constexpr std::size_t maxShared = 4096;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
    const std::pair<const std::string, QString> *m_last = nullptr;  // nodes of the map never move
    QString m_unshared;
};

int definedOrZero(int value)
{
    return isUndefInt(value) ? 0 : value;
}

// A fitted window's side below this has no size and is widened, to the
// other side or, when that has none either, to emptyFittedSide (as the
// current window is squared).
constexpr double minFittedSide = 0.0001;
constexpr double emptyFittedSide = 10.0;

// The user views (1 to 4) that the file being read has given.
std::array<bool, numUserViews + 1> userViewsRead{};

// A view line sets its user view; it and the header lines ("==>") are not
// kept. False for any other type-8 line, which is an info line. A view line
// whose values cannot be read gives ok false and sets nothing: its window
// is fitted to the data as that of a view the file does not hold.
bool readViewOrHeaderLine(const QString &line, bool &ok)
{
    if (const int nr = viewLineNr(line); nr != 0) {
        int readNr = 0;
        view_type view = views[size_t(nr)];
        getViewLine(line, readNr, view, ok);
        if (ok) {
            views[size_t(nr)] = view;
            userViewsRead[size_t(nr)] = true;
            viewsRead = true;
        }
    }
    return line.contains(QLatin1String("==>"));
}

// Whether the current window was given by the file.
bool currentViewRead()
{
    if (viewIdx >= 1 && viewIdx <= numUserViews)
        return userViewsRead[size_t(viewIdx)];
    return viewsRead;
}

// The windows that the file did not give take the data's extents: every
// user window without a readable view line, and the print, previous and
// next windows when the file gave no view at all. Their rotations stay.
// Extents without width or height (one point, points on one line) are
// widened about their centre to the other side, or to 10 map units: a
// window is never of size 0.
void fitViewsNotRead()
{
    view_type fitted{extXMin, extYMin, extXMax, extYMax, 0.0};
    const double width = extXMax - extXMin, height = extYMax - extYMin;
    double side = std::max(width, height);
    if (!(side >= minFittedSide))
        side = emptyFittedSide;
    if (!(width >= minFittedSide)) {
        const double cx = (extXMin + extXMax) / 2;
        fitted.xmin = cx - side / 2;
        fitted.xmax = cx + side / 2;
    }
    if (!(height >= minFittedSide)) {
        const double cy = (extYMin + extYMax) / 2;
        fitted.ymin = cy - side / 2;
        fitted.ymax = cy + side / 2;
    }
    for (int k = 1; k <= nextViewIdx; ++k) {
        const bool read = k <= numUserViews ? userViewsRead[size_t(k)] : viewsRead;
        if (!read)
            views[size_t(k)] = view_type{fitted.xmin, fitted.ymin, fitted.xmax, fitted.ymax, views[size_t(k)].rot};
    }
}

// Turns the record lines of one load, as bytes, into the lists (the table
// of core/pointfileread.h). Only the fields that are kept are decoded. The
// number, code and origin of the latest line reach the line globals
// (curPktnr, curKode, curOprind) once, in publishLineValues when the lines
// are read: each point takes its texts straight from the line, without
// passing them through the globals (every copy of a shared text costs).
class PointLineReader {
public:
    explicit PointLineReader(bool utf8) : m_texts(utf8) {}

    void read(std::string_view line, bool selected, bool &ok)
    {
        ok = true;
        ++lineCount;
        int pos = 0;
        int err = 0;
        int type = 0;
        getInt(ByteLine(line), type, pos, err);
        if (err != 0)
            return;  // empty, or not beginning with an integer: dropped
        switch (type) {
        case 6:
            readPoint(line, selected, ok);
            return;
        case 5:
            readOrtoPoint(line, selected, ok);
            return;
        case 10:
        case 12:
            readText(line, selected, ok);
            return;
        case 51:
        case 52:
            readBase(line, type);
            return;
        case 8:
            if (readViewOrHeaderLine(m_texts.decode(line), ok))
                return;
            break;
        default:
            break;
        }
        appendInfo(type, m_texts.own(line));
    }

    QString decode(std::string_view bytes) const { return m_texts.decode(bytes); }

    // The line globals take the values of the latest line that set them.
    void publishLineValues() const
    {
        if (m_lastPktnr != nullptr)
            curPktnr = *m_lastPktnr;
        if (m_lastKode != nullptr)
            curKode = *m_lastKode;
        if (m_lastOprind != nullptr)
            curOprind = *m_lastOprind;
    }

    // Whether an orto point was made.
    bool madeOrtoPoints() const { return m_madeOrtoPoints; }

private:
    // The point takes the number, code and origin of its line and is linked
    // at the tail of the list.
    void appendNewPoint(punkttype *point, QString &&pktnr, const QString &kode, const QString &oprind, bool selected)
    {
        point->pktnr = std::move(pktnr);
        point->pkode = kode;
        point->oprind = oprind;
        m_lastPktnr = &point->pktnr;  // records never move
        point->selected = selected;
        point->info = numInfo > 0 ? infoBlock : nullptr;
        appendPktRecord(point);
        if (selected)
            ++numSel;
    }

    void readPoint(std::string_view line, bool selected, bool &ok)
    {
        double first = 0.0, second = 0.0, z = undefReal;
        double r1 = undefReal, r2 = undefReal, r3 = undefReal, r4 = undefReal;
        int i1 = undefInt, i2 = undefInt, i3 = undefInt;
        getPunktLine(ByteLine(line), m_pktnr, m_kode, first, second, z, m_oprind, r1, r2, r3, i1, i2, i3, r4, ok);
        QString pktnr = m_texts.own(m_pktnr);
        const QString &kode = m_codes.shared(m_kode, m_texts);
        const QString &oprind = m_origins.shared(m_oprind, m_texts);
        m_lastKode = &kode;
        m_lastOprind = &oprind;
        infoOpen = false;
        if (!ok) {
            keepFailedPktnr(std::move(pktnr));
            return;
        }
        if (axisOrder == QLatin1String("NE"))
            std::swap(first, second);  // getPunktLine gives a "NE" pair exchanged; back to file order
        punkttype *point = newPktRecord();
        toInternal(first, second, point->xp, point->yp);
        point->zp = z;
        setValues(*point, PointValues{r1, r2, r3, r4});
        point->iRot = definedOrZero(i1);
        point->grp = definedOrZero(i2);
        point->photoIdx = definedOrZero(i3);
        if (!selected)
            addToExtents(point->xp, point->yp, point->zp);
        appendNewPoint(point, std::move(pktnr), kode, oprind, selected);
    }

    void readOrtoPoint(std::string_view line, bool selected, bool &ok)
    {
        double station = 0.0, offset = 0.0;
        getOrtoLine(ByteLine(line), m_pktnr, m_kode, station, offset, ok);
        QString pktnr = m_texts.own(m_pktnr);
        const QString &kode = m_codes.shared(m_kode, m_texts);
        static const QString blankOprind = QStringLiteral(" ");
        m_lastKode = &kode;
        m_lastOprind = &blankOprind;
        infoOpen = false;
        if (!ok) {
            keepFailedPktnr(std::move(pktnr));
            return;
        }
        punkttype *point = newPktRecord();
        point->yp = station;
        point->xp = offset;
        point->zp = undefReal;
        point->orto = true;
        appendOrto(base1Pktnr, base2Pktnr, pktnr);
        appendNewPoint(point, std::move(pktnr), kode, blankOprind, selected);
        m_madeOrtoPoints = true;
    }

    // The number of a point line that made no point stays for the globals.
    void keepFailedPktnr(QString &&pktnr)
    {
        m_failedPktnr = std::move(pktnr);
        m_lastPktnr = &m_failedPktnr;
    }

    void readText(std::string_view line, bool selected, bool &ok)
    {
        double first = 0.0, second = 0.0, z = undefReal, rot = 0.0;
        int size = 100, just = 0;
        getTekstLine(ByteLine(line), m_kode, first, second, z, rot, size, just, m_text, ok);
        const QString &kode = m_codes.shared(m_kode, m_texts);
        m_lastKode = &kode;
        infoOpen = false;
        if (!ok)
            return;
        txt_type *txt = newTxtRecord();
        txt->pkode = kode;
        toInternal(first, second, txt->xp, txt->yp);
        txt->zp = z;
        txt->rot = rot;
        txt->size = size;
        txt->just = just;
        txt->txt = m_texts.own(m_text);
        txt->selected = selected;
        txt->info = numInfo > 0 ? infoBlock : nullptr;
        if (!selected)
            addToExtents(txt->xp, txt->yp, 0.0);
        appendTxtRecord(txt);
        if (selected)
            ++numSel;
    }

    void readBase(std::string_view line, int type)
    {
        bool ok = true;
        getBaseLine(ByteLine(line), m_pktnr, ok);
        (type == 51 ? base1Pktnr : base2Pktnr) = m_texts.decode(m_pktnr);
        infoOpen = false;
    }

    LoadTexts m_texts;
    SharedTexts m_codes;
    SharedTexts m_origins;
    // Fields of the line being read; their room is kept from line to line.
    std::string m_pktnr, m_kode, m_oprind, m_text;
    // Where the values of the latest line are: in its point, in the shared
    // texts above, or (a point line that made no point) in m_failedPktnr.
    const QString *m_lastPktnr = nullptr;
    const QString *m_lastKode = nullptr;
    const QString *m_lastOprind = nullptr;
    QString m_failedPktnr;
    bool m_madeOrtoPoints = false;
};

// Replacing the document: every code visible, texts shown, all objects,
// orto references and info lines gone for good, no undo level left, the
// extents empty.
void emptyDocument()
{
    setAllKodeVis(true);
    showTexts = true;
    clearDocumentLists();
    clearMesh();
    resetUndo();
    resetExtents();
}

void deselectAll()
{
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->selected = false;
    for (txt_type *t = txtFirst; t != nullptr; t = t->next)
        t->selected = false;
    numSel = 0;
}

bool documentEmpty()
{
    return numPkt == 0 && numTxt == 0;
}

// Code system 1 follows a first point code with a ".", 3 one without.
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

void warnAboutCoordinateSystem()
{
    if (numPkt > 0 && pktFirst != nullptr && axisOrder != QLatin1String("NE") && pktFirst->yp > utmNorthing)
        err_win(QStringLiteral("Koordinatsystem er måske forkert - Ret evt. til UTM i Indstillinger"));
}

// Orto points whose base points are missing stay in the document; the user
// is told which they are, because the map cannot place them and a save
// cannot write them.
void warnAboutOrtoPointsWithoutBase()
{
    const QStringList missing = ortoPointsWithoutBase();
    if (missing.isEmpty())
        return;
    QString names = missing.mid(0, maxNamedOrtoPoints).join(QStringLiteral(", "));
    if (missing.size() > maxNamedOrtoPoints)
        names += QStringLiteral(" og %1 flere").arg(missing.size() - maxNamedOrtoPoints);
    err_win(QStringLiteral("Basispunkter mangler for ortopunkt: ") + names);
}

}  // namespace

void readPktLine(const QString &line, bool selected, bool &ok)
{
    const QByteArray bytes = line.toUtf8();
    PointLineReader reader(true);
    reader.read(std::string_view(bytes.constData(), size_t(bytes.size())), selected, ok);
    reader.publishLineValues();
}

bool openPointFile(const QString &fileName, platform::TextFileReader &reader)
{
    if (reader.open(fileName))
        return true;
    err_win(QStringLiteral("Filen ") + fileName + QStringLiteral(" kan ikke læses: ") + reader.errorString());
    return false;
}

void readPointFile(platform::TextFileReader &reader, const QString &fileName, bool append, bool fit)
{
    // The records of the document replaced give their memory to those read.
    const SpareRecordBlocksKept oldBlocks;
    loadingData = true;
    readError = false;
    if (!append)
        emptyDocument();
    if (documentEmpty())
        resetExtents();
    showTexts = true;
    deselectAll();
    mainwin::wr_status(QStringLiteral("Vent..."));
    viewsRead = false;
    userViewsRead.fill(false);
    lineCount = 0;
    base1Pktnr.clear();
    base2Pktnr.clear();

    PointLineReader lines(reader.encoding() != platform::TextEncoding::Windows1252);
    QByteArrayView bytes;
    QString firstBadLine;
    int firstBadNr = 0;
    bool ok = true;
    while (numPkt < maxPktCount && reader.readLine(bytes)) {
        const std::string_view line(bytes.data(), size_t(bytes.size()));
        lines.read(line, append, ok);
        if (!ok && !readError) {
            readError = true;
            firstBadNr = lineCount;
            firstBadLine = lines.decode(line);
        }
        if (lineCount % progressLines == 0)
            mainwin::wr_status(QString::number(lineCount) + QStringLiteral(" læst ..."));
    }
    lines.publishLineValues();
    if (numPkt >= maxPktCount)
        err_win(QStringLiteral("Der er indlæst max. antal punkter (") + QString::number(maxPktCount)
                + QStringLiteral(")"));

    dataChanged = true;
    if (documentEmpty())
        defaultExtents();
    // Whichever way the file was opened, the windows it does not give are
    // fitted to its data, never left as an earlier document had them. The
    // current window, when fitted, holds the data in a square with 1 %
    // margins; windows stored in the file stay as they were saved (squaring
    // them again would widen them by 2 % at every load and save).
    const bool fitCurrent = !currentViewRead() && (fit || !append);
    if (fit)
        fitViewsNotRead();
    initBlockFrame();
    if (fitCurrent) {
        extentsToView();
        squareView();
    }
    if (!append) {
        // A file read only in part keeps no name: saving under it would
        // cut the file short.
        dataFileName = reader.failed() ? unnamedDataFile : fileName;
        dataChanged = reader.failed();
        followFirstPointCode();
    }
    if (numPkt > manyPointsLimit)
        manyPoints = true;
    updateSymbology();
    if (readError)
        err_win(QStringLiteral("Der er fejl i data ...\nFørste fejl i linje ") + QString::number(firstBadNr)
                + QStringLiteral(": ") + trimBlanks(firstBadLine));
    if (reader.failed())
        err_win(QStringLiteral("Filen ") + fileName + QStringLiteral(" kan ikke læses til ende (linje ")
                + QString::number(lineCount) + QStringLiteral(" er den sidste læste): ") + reader.errorString());
    warnAboutCoordinateSystem();
    // A replaced document holds only the orto points of this file.
    if (append || lines.madeOrtoPoints())
        warnAboutOrtoPointsWithoutBase();
    loadingData = false;
}

bool get_data(bool append, bool fit)
{
    traceLog(QStringLiteral("get_data"));
    if (loadFileName.isEmpty())
        return false;
    const QString fileName = platform::findFileNoCase(loadFileName);
    if (!QFileInfo::exists(fileName))
        return false;
    platform::TextFileReader reader;
    if (!openPointFile(fileName, reader))
        return false;
    readPointFile(reader, fileName, append, fit);
    return true;
}

void resetPointFileRead()
{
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
