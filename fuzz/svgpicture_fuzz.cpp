// SVG pictures: any file is refused or rendered; a rendering at a given
// size is a bitmap of exactly that size with alpha, and a refusal leaves
// the bitmap null. The drawing's own size is read as well. The elements of
// the drawing and what was painted guide the fuzzer (support/fuzzfeatures.h).

#include "support/fuzzfeatures.h"
#include "support/fuzzsession.h"

#include "pictures/svgpicture.h"

#include <QLoggingCategory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    // QtSvg's warnings about damaged drawings, several per input, only slow
    // the run down.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.svg*=false"));
        return true;
    }();
    (void)quiet;
    const QString file = session.writeInput(QStringLiteral("fuzz.svg"), data, size);
    const QSize own = svgDefaultSize(file);
    if (own != QSize() && (own.width() < 0 || own.height() < 0))
        qelfuzz::fuzzFinding(QStringLiteral("the size %1 x %2").arg(own.width()).arg(own.height()));
    qelfuzz::markDrawing(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    QImage bitmap;
    if (svgToBitmap(file, 40, 30, bitmap)) {
        qelfuzz::markPicture(bitmap);
        if (bitmap.size() != QSize(40, 30) || bitmap.format() != QImage::Format_ARGB32)
            qelfuzz::fuzzFinding(QStringLiteral("a bitmap of %1 x %2 in format %3")
                                     .arg(bitmap.width())
                                     .arg(bitmap.height())
                                     .arg(int(bitmap.format())));
    } else if (!bitmap.isNull()) {
        qelfuzz::fuzzFinding(QStringLiteral("a refused drawing left a bitmap"));
    }
    return 0;
}
