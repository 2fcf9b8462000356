// Sorting and formatting a large point file in the text editor, side by
// side with GNU sort on the same key in the same run: the numeric point
// number (sort -s -k2,2n), the alphabetic point number and the code
// (LC_ALL=C sort -s -k2,2 and -k3,3). Our figures are the line tools on the
// text's lines and the whole menu command in the editor window (split,
// sort, put back into the control); GNU sort's include reading and writing
// its files. Run offscreen: QT_QPA_PLATFORM=offscreen
// build/bin/textsort_timing [lines ...] (default 1 000 000 lines).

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

#include <cstdio>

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
    std::printf("%10s %-22s %10s %12s %10s %8s\n", "lines", "job", "tools ms", "window ms", "GNU ms", "ratio");
    for (int count : bench::pointCounts(argc, argv, {1000000})) {
        const QStringList lines = pointLines(count);
        const QString path = dir.filePath(QStringLiteral("big.pkt"));
        writeLines(path, lines);
        struct Job {
            const char *name;
            std::function<void()> tools;
            void (TEditForm::*command)();
            QStringList gnuKeys;
        };
        const Job jobs[] = {
            {"point number, numeric", [&] { sortByPointNumber(lines, PointNumberOrder::Numeric); },
             &TEditForm::Punktnr1Click, {QStringLiteral("-k2,2n")}},
            {"point number, alpha", [&] { sortByPointNumber(lines, PointNumberOrder::Alphabetic); },
             &TEditForm::Punktnralfa1Click, {QStringLiteral("-k2,2")}},
            {"code", [&] { sortByCode(lines); }, &TEditForm::Kode1Click, {QStringLiteral("-k3,3")}},
            {"formatting", [&] { formatSurveyLines(lines, LineLayout::Padded); }, nullptr, {}},
        };
        for (const Job &job : jobs) {
            std::vector<double> tools, window, gnu;
            for (int run = 0; run < 3; ++run) {
                tools.push_back(bench::timedMs(job.tools));
                TEditForm form;
                form.Open(path);
                window.push_back(bench::timedMs([&] {
                    if (job.command)
                        (form.*job.command)();
                    else
                        form.Formatering1Click(LineLayout::Padded);
                }));
                form.QelEditor->setModified(false);
                if (!job.gnuKeys.isEmpty())
                    gnu.push_back(gnuSortMs(path, job.gnuKeys));
            }
            const double gnuMs = gnu.empty() ? 0 : bench::median(gnu);
            std::printf("%10d %-22s %10.0f %12.0f %10.0f %8.2f\n", count, job.name, bench::median(tools),
                        bench::median(window), gnuMs, gnuMs > 0 ? bench::median(window) / gnuMs : 0.0);
        }
    }
    return 0;
}
