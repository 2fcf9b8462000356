#pragma once
// The project's coordinate-system names as EPSG codes and texts.
//
// Names of systems: "DKTM1".."DKTM4", "UTM" (with the zone of zupo.par
// entry 240), "KP2000J", "S34J", "FOTM", "PSEUDO-MERCATOR", "GEO",
// "EPSG:25832", ... (systemName, params/zupopar.h). One table of systems
// gives both functions their codes, so that a system has the same code
// everywhere: the conversions to geographic coordinates, the KML files,
// the GIS export and the system-transformation dialog use the lower-case
// keys of systemToEpsg ("utm32", "dktm2", "fotm", "pseudo-mercator",
// "epsg:3857"); the web-service requests use the "EPSG:" texts of
// getEpsgStr.
//
// Pure functions of their arguments.

#include <QString>

#include <cstdint>

// The "EPSG:" text of a system for web-service requests: "EPSG:4093" for
// "DKTM1", "EPSG:5316" for "FOTM", "EPSG:3857" for "PSEUDO-MERCATOR",
// "EPSG:25832" for "UTM" with zone "32", "EPSG:34003" for "S34J" (the code
// the Danish services take), the name itself in upper case when it
// contains "EPSG", and "-" for a system without one (also "UTM" with a
// zone other than exactly "24", "29", "31", "32" or "33"). The name is
// compared in upper case, the zone as it stands.
QString getEpsgStr(const QString &systemName, const QString &zone);

// Sets code to the EPSG code of a lower-case system key (the system's name
// in lower case, "utm" and the zone for UTM) and returns true;
// a key that is not in the table (an upper-case name among them) leaves
// code unchanged and returns false. The keys "s34j", "s34s" and "s45b" name
// systems without an EPSG code: code 0, for which every transformation
// fails. A key that contains "epsg" gives the number after its first ":"
// when only digits follow it. With datum "ed50", "utm32", "utm33" and "geo"
// give the ED50 codes 23032, 23033 and 4230.
bool systemToEpsg(const QString &key, std::int32_t &code, const QString &datum = QString());
