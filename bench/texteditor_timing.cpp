// Opening and saving a large point file in the text editor window, side by
// side with a plain QScintilla control that loads the same file (read whole,
// decoded as Windows-1252, setText) and writes it back (text(), encoded,
// QSaveFile). Run offscreen: QT_QPA_PLATFORM=offscreen
// build/bin/texteditor_timing [lines ...] (default 1 000 000 lines).

#include "bench/benchtiming.h"
#include "editor/texteditform.h"
#include "platform/registry.h"
#include "platform/textfile.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Every line has the same width while the numbers fit their fields: the first holds point 1 at
// 6100000.000 and 500000.000, the next point 2 at 6100000.250 and 500000.500.
void writePointFile(const QString &path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QByteArray buffer;
    for (int i = 0; i < lines; ++i) {
        buffer += QStringLiteral(" 6 %1 KANT        %2  %3      12.345 ----------\r\n")
                      .arg(i + 1, -12)
                      .arg(6100000.0 + i * 0.25, 12, 'f', 3)
                      .arg(500000.0 + i * 0.5, 12, 'f', 3)
                      .toLatin1();
        // Flushing past 1 MiB keeps memory bounded; at roughly 80 bytes a line that is about every
        // 13 000 lines.
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    }
    // Writes the remainder below the threshold, which for a short file is the whole content.
    file.write(buffer);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Must come before the first TEditForm is built, so that the forms run against a registry file
    // that goes away with the temporary directory.
    platform::Registry::setStorageFile(dir.filePath(QStringLiteral("registry.ini")));
    std::printf("%10s %12s %12s %12s %12s %8s %8s\n", "lines", "open ms", "plain ms", "save ms", "plain ms", "open x",
                "save x");
    for (int lines : bench::pointCounts(argc, argv, {1000000})) {
        // Each size reuses this name; opening with WriteOnly truncates the previous file.
        const QString path = dir.filePath(QStringLiteral("big.pkt"));
        writePointFile(path, lines);
        std::vector<double> open, plainOpen, save, plainSave;
        for (int run = 0; run < 3; ++run) {
            {
                // The inner scope destroys the form before the plain control is built, so the two
                // never hold the text at once.
                TEditForm form;
                open.push_back(bench::timedMs([&] { form.Open(path); }));
                form.QelEditor->setModified(true);
                save.push_back(bench::timedMs([&] { form.Save1Click(); }));
            }
            QsciScintilla plain;
            plain.setUtf8(true);
            plainOpen.push_back(bench::timedMs([&] {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    plain.setText(platform::decodeWindows1252(file.readAll()));
            }));
            plainSave.push_back(bench::timedMs([&] {
                // A separate target leaves big.pkt untouched by the plain save; QSaveFile replaces
                // the target only on commit().
                QSaveFile file(dir.filePath(QStringLiteral("plain.pkt")));
                if (file.open(QIODevice::WriteOnly)) {
                    file.write(platform::encodeWindows1252(plain.text()));
                    file.commit();
                }
            }));
        }
        const double o = bench::median(open), po = bench::median(plainOpen);
        const double s = bench::median(save), ps = bench::median(plainSave);
        // A ratio above 1 means the editor window is slower: 1500 ms against 1000 ms prints 1.50.
        std::printf("%10d %12.1f %12.1f %12.1f %12.1f %8.2f %8.2f\n", lines, o, po, s, ps, o / po, s / ps);
    }
    return 0;
}
