#pragma once
// The commands of the main menu "K&oder" that work at once or through a
// window ("&Aktiv objektkode", "&Symbologi", "Kodetabe&l", "Koder i
// &data", "K&onvertér koder", "&Indsæt Info", "&Kodesystem", "Skriftt&ype",
// "Symbol&font") and of "&Vis" > "&Sluk / tænd" ("&Sluk kode", "&Tænd
// kode", "Sluk &alle", "Tænd a&lle", "Redigér filter"). "&Vælg ved udpeg"
// and "Signa&turer" are map commands of their own.

class CommandContext;

void registerCodeCommands(CommandContext &context);
