// The photo list (".fli"): any file gives a list of names (UTF-8 lines, a
// line that is not UTF-8 as Windows-1252). The list is written and read
// again and must give the same names.

#include "support/fuzzsession.h"

#include "pictures/picturelistfile.h"
#include "pictures/picturetable.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    resetPictures();
    if (!loadFotoList(session.writeInput(QStringLiteral("fuzz.fli"), data, size)))
        qelfuzz::fuzzFinding(QStringLiteral("an existing file could not be read"));
    const QStringList read = fotoList;
    for (const QString &name : read)
        if (name.contains(u'\r') || name.contains(u'\n'))
            qelfuzz::fuzzFinding(QStringLiteral("a name holds a line break"));
    const QString written = session.path(QStringLiteral("written.fli"));
    QString error;
    if (!writeFotoList(written, error))
        qelfuzz::fuzzFinding(QStringLiteral("the list could not be written: ") + error);
    if (!loadFotoList(written))
        qelfuzz::fuzzFinding(QStringLiteral("the written list could not be read"));
    if (fotoList != read) {
        const qsizetype n = std::min(read.size(), fotoList.size());
        qsizetype i = 0;
        while (i < n && read[i] == fotoList[i])
            ++i;
        qelfuzz::fuzzFinding(QStringLiteral("%1 names read, %2 read back; name %3: \"%4\" | \"%5\"")
                                 .arg(read.size())
                                 .arg(fotoList.size())
                                 .arg(i + 1)
                                 .arg(read.value(i), fotoList.value(i)));
    }
    resetPictures();
    return 0;
}
