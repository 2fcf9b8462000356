// Scratch: phases of the contour command (temporary).
#include "bench/benchtiming.h"
#include "core/inputwindow.h"
#include "core/pointcodes.h"
#include "core/regcombobox.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "terrain/contourtracing.h"
#include "terrain/makecontours.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <deque>

namespace {
// Without the last term the height stays within 50 ± 28; the term tilts the ground by 1 cm per
// metre of x, about 7 m across the default 708 cells.
double rolling(double x, double y)
{
    return 50.0 + 20.0 * std::sin(x / 47.0) * std::cos(y / 61.0) + 8.0 * std::sin((x + y) / 23.0) + 0.01 * x;
}
// Replaces the document with n x n unit cells, two triangles a cell. Triangles share no points:
// each brings its own three, so n = 708 gives 1 002 528 triangles from 3 007 584 points.
void loadTris(int n)
{
    clearDocumentLists();
    QString corner, last;
    makeKode(corner, QStringLiteral("K1"), QStringLiteral("1"), QStringLiteral("0"));
    makeKode(last, QStringLiteral("K1"), QStringLiteral("8"), QStringLiteral("0"));
    // The cast comes first, so the product is worked out in size_t and not in int.
    PktAppender appender(std::size_t(n) * n * 6);
    int number = 0;
    NewPoint point = activeNewPoint();
    auto put = [&](int c, int x, int y) {
        // The third point of a triangle takes the other code; the order of the put calls below
        // therefore matters.
        point.kode = c == 2 ? last : corner;
        point.pktnr = QString::number(++number);
        point.x = x; point.y = y; point.z = rolling(x, y);
        appender.append(point);
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            put(0, i, j); put(1, i + 1, j); put(2, i + 1, j + 1);
            put(0, i, j); put(1, i + 1, j + 1); put(2, i, j + 1);
        }
    // The flags and numSel are set together, so the count agrees with the points marked.
    numSel = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) { p->selected = true; ++numSel; }
}
// Answers input dialogs from a queue, in the order they are opened. Another kind of dialog, or an
// empty queue, gets Rejected, so the number of answers decides how far a command is let through.
class Answers : public platform::DialogHandler {
public:
    explicit Answers(QStringList a) : m(a.begin(), a.end()) {}
    int modal(QDialog &dialog) override
    {
        auto *input = dynamic_cast<TinputFrm *>(&dialog);
        if (input == nullptr || m.empty()) return QDialog::Rejected;
        input->RzMRUComboBox1->setEditText(m.front());
        m.pop_front();
        return QDialog::Accepted;
    }
    std::deque<QString> m;
};
}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Settings go to a temporary folder, set before the runs begin, so the user's own are left
    // alone.
    platform::Registry::setStorageFile(dir.filePath(QStringLiteral("registry.ini")));
    const int n = argc > 1 ? std::atoi(argv[1]) : 708;
    const int reps = argc > 2 ? std::atoi(argv[2]) : 5;
    aktKode = QStringLiteral("K1");
    for (int r = 0; r < reps; ++r) {
        loadTris(n);
        double x0, y0, z0, x1, y1, z1; bool ok;
        // Must come before the tracing, which takes its levels from z0 and z1.
        const double ext = bench::timedMs([&] { getSelExtents(x0, y0, z0, x1, y1, z1, ok); });
        std::vector<std::vector<ContourLine>> lines;
        std::size_t ntri = 0;
        double tracing = 0;
        // Tracing is timed inside this span, so sel - tracing is roughly the cost of collecting
        // the triangles.
        const double sel = bench::timedMs([&] {
            SelectedTriangles t;
            ntri = t.all().size();
            tracing = bench::timedMs([&] { lines = traceContours(t.all(), contourLevels(z0, z1, 1.0, 0)); });
        });
        double q = 0;
        {
            // Four answers only: a fifth input dialog is rejected.
            Answers a({"100", "101", "102", "1"});
            platform::setDialogHandler(&a);
            q = bench::timedMs([] { makeContours(); });
            // The handler is a local, so it is unset before it goes out of scope.
            platform::setDialogHandler(nullptr);
        }
        const int before = numPkt;
        double all = 0;
        {
            Answers a({"100", "101", "102", "1", "0"});
            platform::setDialogHandler(&a);
            all = bench::timedMs([] { makeContours(); });
            platform::setDialogHandler(nullptr);
        }
        // The same values as the five answers above, on a freshly loaded document without the
        // contours of the command.
        ContourRequest req{"100", "101", "102", 1.0, 0};
        loadTris(n);
        const double app2 = bench::timedMs([&] { appendContours(req); });
        std::printf("tri %zu ext %.1f sel+trace %.1f (trace %.1f) questions %.1f command %.1f appendContours %.1f pts %d\n",
                    ntri, ext, sel, tracing, q, all, app2, numPkt - before);
        std::fflush(stdout);
    }
    return 0;
}
