#pragma once
// The KML, CityGML and web-map commands of the main window:
//  "Vis i Google &Earth" (VisiGoogleEarth1): the selection as a KML file
//    (gisio/kmlwriter.h) with the options of Tkml1Frm, then, when asked,
//    the file opened with the program the desktop associates with KML;
//  "Spe&cial" > "&Import" > "&KML" (KMLformat1): a KML file's geometries
//    into the document with the active code (gisio/kmlreader.h);
//  "Spe&cial" > "&Import" > "&CityGML" (CityGML1): a GML/CityGML file with
//    a theme and, on request, its 3D code table (gisio/gmlreader.h);
//  "&Google Maps" (GoogleMaps1): the map window's area on the web map page
//    (gisio/webmappage.h) in the browser.
// The two imports are one undo step each. GUI thread.

class CommandContext;

void registerKmlCommands(CommandContext &context);
