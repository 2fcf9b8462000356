// The contour command end to end on a large triangulated surface, beside
// gdal_contour on the equivalent grid, in the same run.
//
// Surfaces: n x n cells of 1 m, two triangles each, as objects of the point
// list (three corners, the last coded 8, all selected). "rolling" is made
// here: heights of rolling terrain between about 20 and 80 m, at about
// 0.1, 1 and 4 million triangles. "gdal_grid" is not made here: gdal_grid
// interpolates 400 scattered heights (inverse distance, a bumpy surface
// with many closed rings) into a grid of about a million triangles. Both
// sides see the same heights: GDAL gets a GeoTIFF of (n + 1) x (n + 1)
// cells whose centres are the corners of the triangles.
//
// "ours" is the contour command as the user runs it: makeContours with its
// five questions answered (codes 100, 101, labels 102, interval 1 m, no
// sub-divisions): the height range of the selection, the selected
// triangles taken from the point list, the lines traced and appended to
// the point list with their labels. "questions" is the five input windows
// alone (the command run with the last one cancelled), "work" the command
// less them. "tracing" is the part of the work that traces the lines on
// triangles already copied out. "ours" runs at once after the surface was
// made; "prepared" runs on the surface made again after the preparation
// the event loop runs while the program waits for the user (the first undo
// snapshot, then room for new points: engine/undo.h), as when a user opens
// a surface and then the command. gdal_contour -i 1
// writes a shapefile; its figure includes starting the program, reading
// the grid and writing the file. Each figure is the median of three runs;
// the first run of ours and of gdal_contour at each size is shown besides.
// The heap keeps what it frees as in Tyxmain (platform/heappolicy.h).
//
// The lines are checked beside gdal_contour's (read back through ogr2ogr):
// their lengths, all of them and level by level, agree within a few
// hundredths (gdal_contour's reach a little further where they meet the
// edge). The line counts are shown, not checked: the chaining's rules
// (terrain/contourtracing.h) end some lines where gdal_contour's go on.
// The fingerprint of
// the points and texts appended shows two builds to append the same.
//
// Besides, at the first size, the terrain height at 100 000 positions over
// the triangles (the first question builds the spatial index).
//
// Run: QT_QPA_PLATFORM=offscreen build/bin/contours_timing [cells per side ...]
// (default 224 708 1415: 0.1, 1.0 and 4.0 million triangles)

#include "bench/benchtiming.h"
#include "core/inputwindow.h"
#include "core/pointcodes.h"
#include "core/regcombobox.h"
#include "engine/objectlists.h"
#include "engine/terrainheight.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "platform/heappolicy.h"
#include "platform/registry.h"
#include "terrain/contourtracing.h"
#include "terrain/makecontours.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int rounds = 3;
// Terrain heights asked of the triangles in the point list.
constexpr int heightQuestions = 100000;

double rolling(double x, double y)
{
    return 50.0 + 20.0 * std::sin(x / 47.0) * std::cos(y / 61.0) + 8.0 * std::sin((x + y) / 23.0) + 0.01 * x;
}

// Heights of (n + 1) x (n + 1) grid nodes, row r from the south, column c
// from the west: heights[r * (n + 1) + c].
struct Surface {
    QString name;
    int n = 0;
    std::vector<double> heights;
    double at(int c, int r) const { return heights[std::size_t(r) * std::size_t(n + 1) + std::size_t(c)]; }
};

Surface rollingSurface(int n)
{
    Surface s{QStringLiteral("rolling"), n, {}};
    s.heights.reserve(std::size_t(n + 1) * std::size_t(n + 1));
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c)
            s.heights.push_back(rolling(c, r));
    return s;
}

std::vector<ContourTriangle> triangles(const Surface &s)
{
    std::vector<ContourTriangle> result;
    result.reserve(std::size_t(s.n) * std::size_t(s.n) * 2);
    auto tri = [&s](int x1, int y1, int x2, int y2, int x3, int y3) {
        return ContourTriangle{{double(x1), double(x2), double(x3)},
                               {double(y1), double(y2), double(y3)},
                               {s.at(x1, y1), s.at(x2, y2), s.at(x3, y3)}};
    };
    for (int i = 0; i < s.n; ++i)
        for (int j = 0; j < s.n; ++j) {
            result.push_back(tri(i, j, i + 1, j, i + 1, j + 1));
            result.push_back(tri(i, j, i + 1, j + 1, i, j + 1));
        }
    return result;
}

// The triangles as objects of the point list, all selected.
void loadTriangles(const std::vector<ContourTriangle> &tris)
{
    clearDocumentLists();
    QString corner, last;
    makeKode(corner, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("0"));
    makeKode(last, QStringLiteral("K1"), QStringLiteral("8"), QStringLiteral("0"));
    PktAppender appender(tris.size() * 3);
    int number = 0;
    NewPoint point = activeNewPoint();
    for (const ContourTriangle &t : tris)
        for (int c = 0; c < 3; ++c) {
            point.kode = c == 2 ? last : corner;
            point.pktnr = QString::number(++number);
            point.x = t.x[c];
            point.y = t.y[c];
            point.z = t.z[c];
            appender.append(point);
        }
    numSel = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        p->selected = true;
        ++numSel;
    }
}

// Answers the input windows of the command in turn.
class CommandAnswers : public platform::DialogHandler {
public:
    explicit CommandAnswers(QStringList answers) : m_answers(answers.begin(), answers.end()) {}
    int modal(QDialog &dialog) override
    {
        auto *input = dynamic_cast<TinputFrm *>(&dialog);
        if (input == nullptr || m_answers.empty())
            return QDialog::Rejected;
        input->RzMRUComboBox1->setEditText(m_answers.front());
        m_answers.pop_front();
        return QDialog::Accepted;
    }

private:
    std::deque<QString> m_answers;
};

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool writeAsc(const QString &file, const Surface &s)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "ncols " + QByteArray::number(s.n + 1) + "\nnrows " + QByteArray::number(s.n + 1) +
                      "\nxllcorner -0.5\nyllcorner -0.5\ncellsize 1\n";
    for (int r = s.n; r >= 0; --r) {
        for (int c = 0; c <= s.n; ++c)
            text += QByteArray::number(s.at(c, r), 'g', 17) + ' ';
        text += '\n';
    }
    return out.write(text) == text.size();
}

// The heights of an ESRI ASCII grid of square cells, as a surface of its
// node count less one; empty when it cannot be read.
Surface readAsc(const QString &file, const QString &name)
{
    Surface s{name, 0, {}};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return s;
    const QList<QByteArray> words = in.readAll().simplified().split(' ');
    int cols = 0, rows = 0, k = 0;
    while (k + 1 < words.size() && !words[k].isEmpty() && std::isalpha(static_cast<unsigned char>(words[k][0]))) {
        if (words[k].toLower() == "ncols")
            cols = words[k + 1].toInt();
        else if (words[k].toLower() == "nrows")
            rows = words[k + 1].toInt();
        k += 2;
    }
    if (cols < 2 || cols != rows || words.size() - k != qsizetype(cols) * rows)
        return s;
    s.n = cols - 1;
    s.heights.resize(std::size_t(cols) * std::size_t(rows));
    for (int r = rows - 1; r >= 0; --r)  // the file's first row is the northern one
        for (int c = 0; c < cols; ++c)
            s.heights[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = words[k++].toDouble();
    return s;
}

// A surface that gdal_grid interpolates from scattered heights.
Surface gdalGridSurface(const QTemporaryDir &dir, const QString &gdalGrid, const QString &gdalTranslate, int n)
{
    const QString csv = dir.filePath(QStringLiteral("scattered.csv"));
    const QString vrt = dir.filePath(QStringLiteral("scattered.vrt"));
    const QString tif = dir.filePath(QStringLiteral("gridded.tif"));
    const QString asc = dir.filePath(QStringLiteral("gridded.asc"));
    QFile points(csv);
    if (!points.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "x,y,z\n";
    std::srand(49);
    for (int k = 0; k < 400; ++k)
        text += QByteArray::number(std::rand() % (n + 1)) + ',' + QByteArray::number(std::rand() % (n + 1)) + ',' +
                QByteArray::number(20 + std::rand() % 6000 / 100.0) + '\n';
    points.write(text);
    points.close();
    QFile layer(vrt);
    if (!layer.open(QIODevice::WriteOnly))
        return {};
    layer.write("<OGRVRTDataSource><OGRVRTLayer name=\"scattered\"><SrcDataSource>" + csv.toUtf8() +
                "</SrcDataSource><GeometryType>wkbPoint</GeometryType>"
                "<GeometryField encoding=\"PointFromColumns\" x=\"x\" y=\"y\" z=\"z\"/>"
                "</OGRVRTLayer></OGRVRTDataSource>");
    layer.close();
    const QString size = QString::number(n + 1), lo = QStringLiteral("-0.5"), hi = QString::number(n + 0.5);
    if (!run(gdalGrid, {QStringLiteral("-q"), QStringLiteral("-a"), QStringLiteral("invdist:power=2.0:smoothing=1.0"),
                        QStringLiteral("-ot"), QStringLiteral("Float64"), QStringLiteral("-txe"), lo, hi,
                        QStringLiteral("-tye"), lo, hi, QStringLiteral("-outsize"), size, size, QStringLiteral("-l"),
                        QStringLiteral("scattered"), vrt, tif}) ||
        !run(gdalTranslate, {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("AAIGrid"), tif, asc}))
        return {};
    return readAsc(asc, QStringLiteral("gdal_grid"));
}

// The lines of one level: how many, and their plane length added up.
struct LevelLines {
    int count = 0;
    double length = 0.0;
};
// By level in hundredths.
using LinesByLevel = std::map<long long, LevelLines>;

long long levelKey(double level) { return std::llround(level * 100.0); }

double polylineLength(const std::vector<QPointF> &vertices)
{
    double length = 0.0;
    for (std::size_t k = 1; k < vertices.size(); ++k)
        length += std::hypot(vertices[k].x() - vertices[k - 1].x(), vertices[k].y() - vertices[k - 1].y());
    return length;
}

// The lines of the last `made` points of the point list, as the contour
// command appends them: each ends with its open-end vertex, at its level.
LinesByLevel linesAtTail(int made)
{
    LinesByLevel lines;
    const punkttype *p = pktLast;
    for (int k = 1; k < made && p != nullptr; ++k)
        p = p->prev;
    std::vector<QPointF> vertices;
    for (; p != nullptr; p = p->next) {
        vertices.emplace_back(p->xp, p->yp);
        if (p->gkod == gkOpenEnd) {
            LevelLines &level = lines[levelKey(p->zp)];
            ++level.count;
            level.length += polylineLength(vertices);
            vertices.clear();
        }
    }
    return lines;
}

// The lines gdal_contour wrote into a shapefile (read through ogr2ogr's
// text of it); empty when it cannot be read.
LinesByLevel gdalLines(const QString &ogr2ogr, const QString &shapefile, const QString &csv)
{
    LinesByLevel lines;
    QProcess process;
    process.start(ogr2ogr, {QStringLiteral("-f"), QStringLiteral("CSV"), QStringLiteral("-lco"),
                            QStringLiteral("GEOMETRY=AS_WKT"), csv, shapefile});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return lines;
    QFile in(csv);
    if (!in.open(QIODevice::ReadOnly))
        return lines;
    in.readLine();  // the header: WKT, ID, elev
    while (!in.atEnd()) {
        const QByteArray row = in.readLine().trimmed();
        const qsizetype open = row.indexOf('('), close = row.lastIndexOf(')');
        const qsizetype field = row.lastIndexOf(',');
        if (open < 0 || close < open || field < close)
            continue;
        std::vector<QPointF> vertices;
        for (const QByteArray &pair : row.mid(open + 1, close - open - 1).split(',')) {
            const QList<QByteArray> xy = pair.trimmed().split(' ');
            if (xy.size() >= 2)
                vertices.emplace_back(xy[0].toDouble(), xy[1].toDouble());
        }
        LevelLines &level = lines[levelKey(row.mid(field + 1).toDouble())];
        ++level.count;
        level.length += polylineLength(vertices);
    }
    return lines;
}

// A fingerprint of the last `made` points and of every text: their
// numbers, codes, coordinates and the texts' words and turns, so that two
// builds can be seen to append the same.
std::uint64_t fingerprint(int made)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](const void *data, std::size_t bytes) {
        for (std::size_t k = 0; k < bytes; ++k) {
            hash ^= static_cast<const unsigned char *>(data)[k];
            hash *= 1099511628211ull;
        }
    };
    const auto addText = [&add](const QString &text) { add(text.constData(), std::size_t(text.size()) * 2); };
    const punkttype *p = pktLast;
    for (int k = 1; k < made && p != nullptr; ++k)
        p = p->prev;
    for (; p != nullptr; p = p->next) {
        addText(p->pktnr);
        addText(p->pkode);
        const double xyz[3] = {p->xp, p->yp, p->zp};
        add(xyz, sizeof xyz);
    }
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next) {
        addText(t->txt);
        addText(t->pkode);
        const double placed[4] = {t->xp, t->yp, t->zp, t->rot};
        add(placed, sizeof placed);
    }
    return hash;
}

struct Figures {
    double ours = 0, questions = 0, tracing = 0, peer = 0, prepared = 0;
    // The first run of each in the process, before any of its memory was
    // kept for a later one.
    double oursFirst = 0, peerFirst = 0;
    int appended = 0, labels = 0;
    // Beside gdal_contour's: the levels, those whose line counts differ,
    // the lines, their lengths added up, and the largest difference of a
    // level's length (relative) among the levels of at least
    // comparedLevelLength.
    int levelsCompared = 0, countsDiffering = 0, lines = 0, gdalLines = 0;
    double length = 0.0, gdalLength = 0.0;
    std::uint64_t fingerprint = 0;
    double lengthDifference = 0.0;
    QString fault;  // the command did not draw what the tracing gives
};

// Levels shorter than this are not compared one by one: where a line meets
// the edge, gdal_contour's grid reaches a little further.
constexpr double comparedLevelLength = 100.0;
// The most the lengths may differ, relative: all of them, and a level's.
constexpr double mostLengthDifference = 0.01, mostLevelLengthDifference = 0.02;

// Our lines beside gdal_contour's, level by level.
void compareLines(const LinesByLevel &ours, const LinesByLevel &gdal, Figures &f)
{
    std::set<long long> levels;
    for (const auto &[level, lines] : ours)
        levels.insert(level);
    for (const auto &[level, lines] : gdal)
        levels.insert(level);
    for (long long level : levels) {
        const auto o = ours.find(level), g = gdal.find(level);
        const LevelLines mine = o == ours.end() ? LevelLines{} : o->second;
        const LevelLines theirs = g == gdal.end() ? LevelLines{} : g->second;
        ++f.levelsCompared;
        f.lines += mine.count;
        f.gdalLines += theirs.count;
        f.countsDiffering += mine.count != theirs.count;
        f.length += mine.length;
        f.gdalLength += theirs.length;
        if (theirs.length >= comparedLevelLength)
            f.lengthDifference =
                std::max(f.lengthDifference, std::fabs(mine.length - theirs.length) / theirs.length);
    }
}

const QStringList commandAnswers = {QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102"),
                                    QStringLiteral("1"), QStringLiteral("0")};

// makeContours with its questions answered; the last one cancelled when
// only the questions are timed.
double timedCommand(bool cancelLast)
{
    CommandAnswers answers(cancelLast ? commandAnswers.mid(0, 4) : commandAnswers);
    platform::setDialogHandler(&answers);
    const double ms = bench::timedMs([] { makeContours(); });
    platform::setDialogHandler(nullptr);
    return ms;
}

// The command and gdal_contour on one surface; false when GDAL fails.
bool measure(const Surface &surface, const QTemporaryDir &dir, const QString &gdalContour,
             const QString &gdalTranslate, const QString &ogr2ogr, Figures &f)
{
    const std::vector<ContourTriangle> tris = triangles(surface);
    double zmin = 1e300, zmax = -1e300;
    for (double z : surface.heights) {
        zmin = std::min(zmin, z);
        zmax = std::max(zmax, z);
    }
    const std::vector<double> levels = contourLevels(zmin, zmax, 1.0, 0);
    std::vector<double> tracing;
    for (int r = 0; r < rounds; ++r)
        tracing.push_back(bench::timedMs([&] { (void)traceContours(tris, levels); }));
    // The command must draw the contours: a vertex of every traced line.
    std::size_t traced = 0;
    for (const std::vector<ContourLine> &level : traceContours(tris, levels))
        for (const ContourLine &line : level)
            traced += line.vertices.size();

    aktKode = QStringLiteral("K1");
    std::vector<double> command, questions, prepared;
    LinesByLevel ours;
    for (int r = 0; r < rounds; ++r) {
        resetUndo();
        loadTriangles(tris);
        const int before = numPkt, textsBefore = numTxt;
        questions.push_back(timedCommand(true));
        command.push_back(timedCommand(false));
        f.appended = numPkt - before;
        f.labels = numTxt - textsBefore;
        if (traced == 0 || std::size_t(f.appended) != traced) {
            f.fault = QStringLiteral("the contour command made %1 points where the tracing gives %2 vertices")
                          .arg(f.appended)
                          .arg(traced);
            return false;
        }

        resetUndo();
        loadTriangles(tris);
        while (prepareIdleSlice())
            ;
        prepared.push_back(timedCommand(false));
        if (r == 0) {
            ours = linesAtTail(numPkt - 3 * int(tris.size()));
            f.fingerprint = fingerprint(numPkt - 3 * int(tris.size()));
        }
    }
    resetUndo();

    const QString asc = dir.filePath(surface.name + QStringLiteral(".asc"));
    const QString tif = dir.filePath(surface.name + QStringLiteral(".tif"));
    if (!writeAsc(asc, surface) ||
        !run(gdalTranslate, {QStringLiteral("-q"), QStringLiteral("-ot"), QStringLiteral("Float32"), asc, tif}))
        return false;
    std::vector<double> gdal;
    for (int r = 0; r < rounds; ++r) {
        const QString out = dir.filePath(QStringLiteral("%1-%2.shp").arg(surface.name).arg(r));
        bool ok = true;
        gdal.push_back(bench::timedMs([&] {
            ok = run(gdalContour, {QStringLiteral("-q"), QStringLiteral("-i"), QStringLiteral("1"),
                                   QStringLiteral("-a"), QStringLiteral("elev"), tif, out});
        }));
        if (!ok)
            return false;
    }
    compareLines(ours, gdalLines(ogr2ogr, dir.filePath(surface.name + QStringLiteral("-0.shp")),
                                 dir.filePath(surface.name + QStringLiteral("-0.csv"))),
                 f);
    if (!(std::fabs(f.length - f.gdalLength) <= mostLengthDifference * f.gdalLength) ||
        f.lengthDifference > mostLevelLengthDifference) {
        f.fault = QStringLiteral("the lines are %1 m long where gdal_contour's are %2 m, a level's off by up to %3 %")
                      .arg(f.length, 0, 'f', 1)
                      .arg(f.gdalLength, 0, 'f', 1)
                      .arg(100.0 * f.lengthDifference, 0, 'f', 2);
        return false;
    }
    f.oursFirst = command.front();
    f.peerFirst = gdal.front();
    f.ours = bench::median(command);
    f.questions = bench::median(questions);
    f.tracing = bench::median(tracing);
    f.peer = bench::median(gdal);
    f.prepared = bench::median(prepared);
    return true;
}

void terrainHeights(int n)
{
    double z = 0.0;
    int err = 0, found = 0;
    const double indexMs = bench::timedMs([&] { getTerrainHeight(0.5, 0.5, z, err); });
    const double heightsMs = bench::timedMs([&] {
        for (int k = 0; k < heightQuestions; ++k) {
            const double x = std::fmod(k * 0.6180339887, 1.0) * n, y = std::fmod(k * 0.7548776662, 1.0) * n;
            getTerrainHeight(y, x, z, err);
            found += err == terrainHeightFound;
        }
    });
    std::printf("  terrain height: index %.1f ms, then %.2f us per position (%d of %d found)\n", indexMs,
                heightsMs * 1000.0 / heightQuestions, found, heightQuestions);
}

}  // namespace

int main(int argc, char **argv)
{
    platform::keepFreedMemory();  // first, as Tyxmain does
    QApplication app(argc, argv);
    std::vector<int> sizes = bench::pointCounts(argc, argv, {224, 708, 1415});
    const QString gdalContour = QStandardPaths::findExecutable(QStringLiteral("gdal_contour"));
    const QString gdalTranslate = QStandardPaths::findExecutable(QStringLiteral("gdal_translate"));
    const QString gdalGrid = QStandardPaths::findExecutable(QStringLiteral("gdal_grid"));
    const QString ogr2ogr = QStandardPaths::findExecutable(QStringLiteral("ogr2ogr"));
    QTemporaryDir dir;
    if (gdalContour.isEmpty() || gdalTranslate.isEmpty() || gdalGrid.isEmpty() || ogr2ogr.isEmpty() ||
        !dir.isValid()) {
        std::fprintf(stderr, "needs gdal_contour, gdal_translate, gdal_grid and ogr2ogr (gdal-bin) and a temporary folder\n");
        return 1;
    }
    platform::Registry::setStorageFile(dir.filePath(QStringLiteral("registry.ini")));
    std::printf("Contour command (interval 1 m, labels) against gdal_contour -i 1, median of %d\n", rounds);
    std::printf("  (\"questions\": the five input windows alone, the last cancelled; \"work\": ours less them)\n");
    std::printf("  %-10s %10s %6s %9s %10s %9s %9s %8s %6s %6s %8s %9s %6s\n", "surface", "triangles", "levels",
                "ours ms", "questions", "tracing", "gdal ms", "ratio", "work", "ratio", "points", "prepared", "ratio");
    auto report = [&](const Surface &surface) {
        Figures f;
        if (surface.n < 2 || !measure(surface, dir, gdalContour, gdalTranslate, ogr2ogr, f)) {
            if (!f.fault.isEmpty())
                std::fprintf(stderr, "%s surface: %s\n", qPrintable(surface.name), qPrintable(f.fault));
            else
                std::fprintf(stderr, "GDAL failed on the %s surface in %s\n", qPrintable(surface.name),
                             qPrintable(dir.path()));
            return false;
        }
        double zmin = 1e300, zmax = -1e300;
        for (double z : surface.heights) {
            zmin = std::min(zmin, z);
            zmax = std::max(zmax, z);
        }
        const double work = f.ours - f.questions;
        std::printf("  %-10s %10zu %6zu %9.1f %10.1f %9.1f %9.1f %8.2f %6.0f %6.2f %8d %9.1f %6.2f\n",
                    qPrintable(surface.name), std::size_t(surface.n) * std::size_t(surface.n) * 2,
                    contourLevels(zmin, zmax, 1.0, 0).size(), f.ours, f.questions, f.tracing, f.peer, f.ours / f.peer,
                    work, work / f.peer, f.appended, f.prepared, f.prepared / f.peer);
        std::printf("    first run: ours %.1f ms, gdal_contour %.1f ms, ratio %.2f\n", f.oursFirst, f.peerFirst,
                    f.oursFirst / f.peerFirst);
        std::printf("    lines %d, gdal_contour's %d (counts differ at %d of %d levels); length %.0f m, gdal_contour's "
                    "%.0f m, a level of %.0f m or more within %.2f %%; fingerprint %016llx\n",
                    f.lines, f.gdalLines, f.countsDiffering, f.levelsCompared, f.length, f.gdalLength,
                    comparedLevelLength, 100.0 * f.lengthDifference, static_cast<unsigned long long>(f.fingerprint));
        std::fflush(stdout);
        return true;
    };
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i] < 2 || !report(rollingSurface(sizes[i])))
            return 1;
        if (i == 0)
            terrainHeights(sizes[i]);
        clearDocumentLists();
    }
    if (!report(gdalGridSurface(dir, gdalGrid, gdalTranslate, 708)))
        return 1;
    clearDocumentLists();
    return 0;
}
