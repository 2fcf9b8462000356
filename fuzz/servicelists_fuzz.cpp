// The web-service lists (WMS, WFS, WCS): every input is read as each list.
// A list that was read is written, read and written again: both files must
// be the same.

#include "support/fuzzsession.h"

#include "params/servicelists.h"
#include "params/servicesecrets.h"

#include <QFile>

namespace {

struct ServiceList {
    const char *name;
    void (*read)(const QString &, bool &);
    void (*write)(const QString &, bool &);
};

const ServiceList lists[] = {
    {wmsListName, read_wms_list, write_wms_list},
    {wfsListName, read_wfs_list, write_wfs_list},
    {wcsListName, read_wcs_list, write_wcs_list},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    for (const ServiceList &list : lists) {
        const QString name = QString::fromLatin1(list.name);
        resetServiceLists();
        resetServiceSecrets();
        const QString file = session.writeInput(name, data, size);
        bool ok = false;
        list.read(file, ok);
        if (!ok)
            continue;
        // A text field holding ';' or a line break is refused by the writer
        // with a message: nothing is written, which is no finding.
        list.write(file, ok);
        if (!ok)
            continue;
        const QByteArray first = qelfuzz::fileBytes(file);
        resetServiceLists();
        list.read(file, ok);
        if (!ok)
            qelfuzz::fuzzFinding(name + QStringLiteral(": the written list cannot be read"));
        list.write(file, ok);
        if (!ok)
            qelfuzz::fuzzFinding(name + QStringLiteral(": the list read back cannot be written"));
        const QByteArray second = qelfuzz::fileBytes(file);
        if (first != second)
            qelfuzz::fuzzFinding(name + QStringLiteral(" reads back otherwise, ") +
                                 qelfuzz::firstDifference(first, second));
    }
    resetServiceLists();
    return 0;
}
