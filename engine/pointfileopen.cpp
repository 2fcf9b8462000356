// Opening a point file by its name, before the load proper
// (engine/pointfileload.h).

#include "engine/pointfileread.h"

#include "core/tracelog.h"
#include "params/startup.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFileInfo>

// Turns the name in loadFileName into an opened reader and hands that same reader to
// readPointFile; a failed open ends as a refused outcome carrying the reader's own error text.
Outcome openPointFile(const QString &fileName, platform::TextFileReader &reader)
{
    if (reader.open(fileName))
        return {};
    return Outcome::refused(QStringLiteral("Filen ") + fileName + QStringLiteral(" kan ikke læses"),
                            reader.errorString());
}

DocumentLoad get_data(bool append, bool fit, const LoadProgress &progress)
{
    traceLog(QStringLiteral("get_data"));
    DocumentLoad load;
    if (loadFileName.isEmpty())
        return load;
    const QString fileName = platform::findFileNoCase(loadFileName);
    // A missing file, like an empty name, returns the load as constructed, with no refusal set
    // here.
    if (!QFileInfo::exists(fileName))
        return load;
    platform::TextFileReader reader;
    load.outcome = openPointFile(fileName, reader);
    if (!load.outcome)
        return load;
    return readPointFile(reader, fileName, append, fit, progress);
}
