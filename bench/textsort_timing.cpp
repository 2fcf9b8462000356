// Sorting and formatting a large point file in the text editor, side by
// side with GNU sort on the same key in the same run: the numeric point
// number (sort -s -k2,2n), the alphabetic point number and the code
// (LC_ALL=C sort -s -k2,2 and -k3,3). "window" is the whole menu command in
// the editor window on the opened file (the lines out of the control,
// their keys, the sort and the sorted text back into the control);
// "tools" the keys and the sort alone. GNU sort's figure includes reading
// and writing its files. Each size runs on two files: one written here
// through the program's own line writer, and one written by awk (an
// independent generator: other widths, a point number column that is
// numeric for most lines, some text lines and comments).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bin/textsort_timing
// [lines ...] [own|awk ...] [numeric|alpha|code|formatting ...] (default
// 1 000 000 lines, both files and every job).

#include "bench/benchtiming.h"
#include "core/recordlines.h"
#include "editor/textformatting.h"
#include "editor/textsorting.h"
#include "editor/texteditform.h"
#include "platform/registry.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

namespace {

QStringList pointLines(int count)
{
    const char *codes[] = {"KANT", "SKEL.12", "HUS.1", "TRAE", "BRONDL", "VEJ.2"};
    QRandomGenerator random(42);
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << putPunktLine(QString::number(random.bounded(count * 10)), QString::fromLatin1(codes[i % 6]),
                              6100000.0 + i * 0.25, 500000.0 + i * 0.5, 12.345, QString(), undefReal, undefReal,
                              undefReal, undefInt, undefInt, undefInt, undefReal);
    return lines;
}

void writeLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

// The same number of lines written by awk: points with random numbers
// (some with a letter), every 50th a text line, every 100th a comment.
void writeAwkLines(const QString &path, int count)
{
    QProcess awk;
    awk.setStandardOutputFile(path);
    awk.start(QStringLiteral("awk"),
              {QStringLiteral("-v"), QStringLiteral("n=%1").arg(count),
               QStringLiteral(R"(BEGIN { srand(7); split("SKEL HUS.1 KANT TRAE VEJ.2 BRONDL", c, " ");
  for (i = 0; i < n; i++) {
    if (i % 100 == 99) { printf " 8 maalt %d\r\n", i; continue }
    if (i % 50 == 49) { printf "10 %s %.3f %.3f 0 2.5 1 tekst %d\r\n", c[1 + i % 6], 6.1e6 + rand() * 1e4, 5e5 + rand() * 1e4, i; continue }
    nr = int(rand() * n * 10); if (i % 37 == 0) nr = "A" nr
    printf " 6 %-12s %-10s %14.3f %14.3f %10.3f ---------- %8.3f\r\n", nr, c[1 + int(rand() * 6)], 6.1e6 + rand() * 1e4, 5e5 + rand() * 1e4, rand() * 100, rand()
  } })")});
    awk.waitForFinished(-1);
}

std::vector<std::string_view> byteLines(const QByteArray &bytes)
{
    std::vector<std::string_view> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        const qsizetype end = i > start && bytes[i - 1] == '\r' ? i - 1 : i;
        lines.emplace_back(bytes.constData() + start, size_t(end - start));
        start = i + 1;
    }
    return lines;
}

double gnuSortMs(const QString &input, const QStringList &keys)
{
    QProcess sort;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    sort.setProcessEnvironment(environment);
    return bench::timedMs([&] {
        sort.start(QStringLiteral("sort"), QStringList{QStringLiteral("-s")} + keys +
                                               QStringList{QStringLiteral("-o"), input + QStringLiteral(".out"), input});
        sort.waitForFinished(-1);
    });
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::Registry::setStorageFile(dir.filePath(QStringLiteral("registry.ini")));
    std::printf("%10s %-5s %-22s %10s %12s %10s %8s\n", "lines", "file", "job", "tools ms", "window ms", "GNU ms",
                "ratio");
    // Arguments that are numbers give the line counts, the others name
    // files or jobs.
    std::vector<int> counts;
    QStringList chosen;
    for (int i = 1; i < argc; ++i) {
        bool number = false;
        const int count = QString::fromLocal8Bit(argv[i]).toInt(&number);
        if (number)
            counts.push_back(count);
        else
            chosen << QString::fromLocal8Bit(argv[i]);
    }
    if (counts.empty())
        counts.push_back(1000000);
    const auto runs = [&chosen](const QStringList &names, const char *name) {
        return !std::any_of(names.begin(), names.end(), [&](const QString &n) { return chosen.contains(n); }) ||
               chosen.contains(QLatin1String(name));
    };
    const QStringList fileNames{QStringLiteral("own"), QStringLiteral("awk")};
    const QStringList jobNames{QStringLiteral("numeric"), QStringLiteral("alpha"), QStringLiteral("code"),
                               QStringLiteral("formatting")};
    for (int count : counts) {
        const QString ownPath = dir.filePath(QStringLiteral("own.pkt"));
        writeLines(ownPath, pointLines(count));
        const QString awkPath = dir.filePath(QStringLiteral("awk.pkt"));
        writeAwkLines(awkPath, count);
        for (const auto &[fileName, path] : {std::pair{"own", ownPath}, std::pair{"awk", awkPath}}) {
            if (!runs(fileNames, fileName))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            const QByteArray bytes = file.readAll();
            const std::vector<std::string_view> lines = byteLines(bytes);
            struct Job {
                const char *key;
                const char *name;
                std::function<void()> tools;
                std::function<void(TEditForm &)> command;
                QStringList gnuKeys;
            };
            const Job jobs[] = {
                {"numeric", "point number, numeric", [&] { pointNumberOrder(lines, PointNumberOrder::Numeric); },
                 &TEditForm::Punktnr1Click, {QStringLiteral("-k2,2n")}},
                {"alpha", "point number, alpha", [&] { pointNumberOrder(lines, PointNumberOrder::Alphabetic); },
                 &TEditForm::Punktnralfa1Click, {QStringLiteral("-k2,2")}},
                {"code", "code", [&] { codeOrder(lines); }, &TEditForm::Kode1Click, {QStringLiteral("-k3,3")}},
                {"formatting", "formatting", nullptr, [](TEditForm &form) { form.Formatering1Click(LineLayout::Padded); }, {}},
            };
            for (const Job &job : jobs) {
                if (!runs(jobNames, job.key))
                    continue;
                std::vector<double> tools, window, gnu;
                for (int run = 0; run < 3; ++run) {
                    if (job.tools)
                        tools.push_back(bench::timedMs(job.tools));
                    TEditForm form;
                    form.Open(path);
                    window.push_back(bench::timedMs([&] { job.command(form); }));
                    form.QelEditor->setModified(false);
                    if (!job.gnuKeys.isEmpty())
                        gnu.push_back(gnuSortMs(path, job.gnuKeys));
                }
                const double gnuMs = gnu.empty() ? 0 : bench::median(gnu);
                std::printf("%10d %-5s %-22s %10.0f %12.0f %10.0f %8.2f\n", count, fileName, job.name,
                            tools.empty() ? 0.0 : bench::median(tools), bench::median(window), gnuMs,
                            gnuMs > 0 ? bench::median(window) / gnuMs : 0.0);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
