#include "webservices/wmsstate.h"

#include <QTemporaryDir>

#include <memory>

WMS_Type wmsCurrent;
WCS_Type wcsCurrent;
bool wmsLog = false;
bool wcsLog = false;
bool wmsAutoUpdate = false;
double wmsExtendFactor = 1.0;

namespace {

std::unique_ptr<QTemporaryDir> imageFolder;

}  // namespace

QString wmsImageFolder()
{
    if (!imageFolder) {
        imageFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qel-wms-XXXXXX"));
        // A picture list saved with the point file may name these images;
        // they stay for the next start, like every temporary file.
        imageFolder->setAutoRemove(false);
    }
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
    wmsExtendFactor = 1.0;
    if (imageFolder)
        imageFolder->remove();
    imageFolder.reset();
}
