/*
 * Loads a project's settings in a fixed order, and a failure in either zupo file ends the load
 * with a request to close the program. That request goes to a replaceable handler, or to Qt's
 * event loop when none is set.
 */
#include "params/reloadparams.h"

#include "core/projectdirs.h"
#include "params/colortable.h"
#include "params/servicelists.h"
#include "params/tyxpar.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>

bool paramsRead = false;

namespace {

std::function<void()> &endRequest()
{
    static std::function<void()> request;
    return request;
}

// Reads one web-service list; a project without its file gets an empty list.
void reloadList(const QString &file, void (*read)(const QString &, bool &), int &high, int &selected,
                bool &loaded)
{
    // The readers leave a list unchanged on failure, so clearing first makes an unreadable file
    // end as an empty list too. The old records stay in the array, but high -1 puts them out of
    // use.
    high = -1;
    selected = 0;
    loaded = false;
    if (!QFileInfo::exists(file))
        return;
    bool ok = false;
    read(file, ok);
}

}  // namespace

void reloadServiceLists()
{
    reloadList(wmsListFile(), read_wms_list, wmsHigh, wmsSelected, wmsListLoaded);
    reloadList(wfsListFile(), read_wfs_list, wfsHigh, wfsSelected, wfsListLoaded);
    reloadList(wcsListFile(), read_wcs_list, wcsHigh, wcsSelected, wcsListLoaded);
}

void requestProgramEnd()
{
    if (endRequest()) {
        endRequest()();
        return;
    }
    // Queued, so the caller returns before the quit runs; without an application object nothing
    // happens.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

void setProgramEndRequest(std::function<void()> request) { endRequest() = std::move(request); }

void read_param_files()
{
    paramsRead = false;
    // "/" alone is the root folder, not a folder with a trailing separator.
    if (QelPrjDir.size() > 1 && QelPrjDir.endsWith(QLatin1Char('/')))
        QelPrjDir.chop(1);

    int err = 0;
    read_zupo_par_file(err);
    if (err != 0) {
        requestProgramEnd();
        return;
    }
    read_zupo_adm_file(err);
    if (err != 0) {
        requestProgramEnd();
        return;
    }
    read_tyx_par_file(err);
    if (err != 0)
        write_tyx_par_file();
    read_color_table();
    // Must follow zupo.par, which supplies the ogcDir used to find the list files.
    reloadServiceLists();
    paramsRead = true;
}

void resetReloadParams()
{
    paramsRead = false;
    endRequest() = nullptr;
}
