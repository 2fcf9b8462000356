#pragma once
// The WFS commands of the main menu "W&FS": "&Opdatér" fetches the features
// of every active service for the map window, "Opdatér om&råde" for a
// rectangle picked on the map (state 1/9). Each fetch is one batch of
// background downloads (one per service, or per feature type); its end
// imports the GML files as one undo step, after deleting what an earlier
// fetch of the same service and type brought in when "Slet før opdatering"
// is on (webservices/wfsrequests.h), and redraws.
// "&Admin" opens the WFS list window (webservices/wfslistwindow.h), whose
// buttons run the two fetches.

class CommandContext;
class DownloadBatches;

void registerWfsCommands(CommandContext &context);

// The batches of the WFS commands, for tests that wait for them.
DownloadBatches &wfsCommandBatches();
