// The parameter files of a project folder: every input is read as each of
// them in turn. Where the program writes the file back, what it writes
// must read back the same: read, write, read, write gives the same file
// twice.

#include "support/fuzzsession.h"

#include "params/colortable.h"
#include "params/qelinitpar.h"
#include "params/reloadparams.h"
#include "params/tyxpar.h"
#include "params/zupo2par.h"
#include "params/zupo3par.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"

#include <QFile>

namespace {

void resetAllParams()
{
    resetZupoPar();
    resetTyxPar();
    resetZupoAdm();
    resetZupo2Par();
    resetZupo3Par();
    resetQelInitPar();
    clearColorTable();
    resetReloadParams();
}

struct ParFile {
    const char *name;
    void (*read)(int &err);
    void (*write)();  // nullptr: the program only reads it
};

void readColorTable(int &err)
{
    read_color_table();
    err = numColor == 0 ? 1 : 0;
}

const ParFile parFiles[] = {
    {"zupo.par", read_zupo_par_file, write_zupo_par_file},
    {"tyx.par", read_tyx_par_file, write_tyx_par_file},
    {"zupo.adm", read_zupo_adm_file, write_zupo_adm_file},
    {"zupo2.par", read_zupo2_par_file, write_zupo2_par_file},
    {"zupo3.par", read_zupo3_par_file, write_zupo3_par_file},
    {"qelinit.par", read_qelinit_par_file, nullptr},
    {"farver.tab", readColorTable, write_color_table},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    for (const ParFile &par : parFiles) {
        const QString name = QString::fromLatin1(par.name);
        // Each file alone in the project folder, so that no entry of one
        // sends another's reader or writer elsewhere.
        for (const ParFile &other : parFiles)
            QFile::remove(session.path(QString::fromLatin1(other.name)));
        resetAllParams();
        colorTabFile = session.path(QStringLiteral("farver.tab"));
        const QString file = session.writeInput(name, data, size);
        int err = 0;
        par.read(err);
        if (err != 0 || par.write == nullptr)
            continue;
        par.write();
        QByteArray first = qelfuzz::fileBytes(file);
        // The documented default of zupo.par entry 142, " NEJ", loses its
        // blank when it is read back; nothing else may change.
        if (name == QLatin1String("zupo.par"))
            first.replace("\r\n142  NEJ\r\n", "\r\n142 NEJ\r\n");
        // zupo2.par is read upper-cased (a to z), its defaults ("Standard")
        // included.
        if (name == QLatin1String("zupo2.par"))
            first = first.toUpper();
        resetAllParams();
        colorTabFile = session.path(QStringLiteral("farver.tab"));
        par.read(err);
        if (err != 0)
            qelfuzz::fuzzFinding(name + QStringLiteral(": the written file cannot be read"));
        par.write();
        const QByteArray second = qelfuzz::fileBytes(file);
        if (first != second)
            qelfuzz::fuzzFinding(name + QStringLiteral(" reads back otherwise, ") +
                                 qelfuzz::firstDifference(first, second));
    }
    resetAllParams();
    return 0;
}
