#include "webservices/wmsstate.h"

#include <QTemporaryDir>

#include <memory>

WMS_Type wmsCurrent;
WCS_Type wcsCurrent;
bool wmsLog = false;
bool wcsLog = false;
bool wmsAutoUpdate = false;

namespace {

std::unique_ptr<QTemporaryDir> imageFolder;

}  // namespace

QString wmsImageFolder()
{
    if (!imageFolder)
        imageFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qel-wms-XXXXXX"));
    if (!imageFolder->isValid())
        return QString();
    return imageFolder->path() + QLatin1Char('/');
}

void resetWmsState()
{
    wmsCurrent = WMS_Type{};
    wcsCurrent = WCS_Type{};
    wmsLog = false;
    wcsLog = false;
    wmsAutoUpdate = false;
    imageFolder.reset();
}
