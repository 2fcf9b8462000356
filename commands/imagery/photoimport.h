#pragma once
// "&Foto" (Foto1): the import of geotagged photos as points,
// pictures/photoimportform.h.

class CommandContext;

void registerPhotoImport(CommandContext &context);
