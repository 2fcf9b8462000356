#pragma once
// The three lists of configured web services and their list files:
// tyxwms.par (WMS), tyxwfs.par (WFS) and tyxwcs.par (WCS).
//
// File format: Windows-1252, CR LF, one service per line in list order. A
// line is a row of fields, each followed by its terminator, "; " or ";" (see
// the field tables in servicelists.cpp). The reader cuts a line with
// getStrSemi, which skips every run of ';': two semicolons in a row would
// hide a field and shift all later ones. So the writer never puts them side
// by side, nor a ';' first on a line: an empty field ahead of a ';' is
// written as one blank, which reads back as empty. Text fields are written
// trimmed, flags as "1"/"0", the bounding box with fmtXY, infoFormat in
// decimal.
//
// Logins and passwords are never written: the fields stay empty in the file
// and the values go, trimmed of blanks like every text field, to the desktop
// keyring (params/servicesecrets.h). A file written before that may still
// hold them; the reader takes them (a value in the file wins over the
// keyring), and the next write moves them into the keyring and leaves them
// out of the file. When the keyring cannot be reached they stay in memory,
// the user is told once, and they are still not written to the file.

#include "params/servicerecords.h"

#include <QString>

#include <array>

// Each list holds 51 services, indices 0 to 50.
inline constexpr int numServices = 51;

// File names of the lists.
inline constexpr char wmsListName[] = "tyxwms.par";
inline constexpr char wfsListName[] = "tyxwfs.par";
inline constexpr char wcsListName[] = "tyxwcs.par";

// The services in list order; entries 0 to the list's High are in use.
extern std::array<WMS_Type, numServices> wmsServices;
extern std::array<WFS_Type, numServices> wfsServices;
extern std::array<WCS_Type, numServices> wcsServices;

// Index of the last service in use; -1 for an empty list.
extern int wmsHigh;
extern int wfsHigh;
extern int wcsHigh;

// The service selected in the list window; a read sets it to 0.
extern int wmsSelected;
extern int wfsSelected;
extern int wcsSelected;

// The list has been read; the web-service commands do nothing until then.
extern bool wmsListLoaded;
extern bool wfsListLoaded;
extern bool wcsListLoaded;

// Reading: ok false and the list unchanged when the file does not exist (no
// message). Otherwise one service per line, from the first line on; a first
// line that is blank gives an empty list, and lines beyond the 51st are
// ignored. Every service read starts from a new record, so fields that the
// file does not keep (WFS DescribeFeatureTypeURL, the unused format fields)
// are empty; every field that the settings dialogs edit is kept. A line of
// a file written before WMS GetMapURL and WFS GetFeatureURL, extraParams and
// noFilter were kept reads them as empty (false). On success the list, its High, Selected := 0 and Loaded := true
// are set and ok is true.
//
// A file that cannot be read shows "Fejl ved filen: " + fileName. A line
// that cannot be read (a blank line after the first, a whole-number field
// such as the WMS infoFormat that is missing or not a whole number) shows
// the same first line, then the line's number, the service's name and what
// is wrong in words (the field's name, its place among the line's fields
// and what it holds, and the character reached in the line). Either leaves
// the list, High, Selected and Loaded unchanged; ok is false.
void read_wms_list(const QString &fileName, bool &ok);
void read_wfs_list(const QString &fileName, bool &ok);
void read_wcs_list(const QString &fileName, bool &ok);

// Writing: services 0 to High (an empty list gives an empty file) through an
// atomic save; then their logins and passwords go to the keyring. A failed
// save leaves the old file and the keyring as they were, shows
// "Filen " + fileName + " kan ikke gemmes: " + the system's reason and sets
// ok false. A text field
// that holds ';' or a line break cannot be written without shifting the
// fields of its line: nothing is written, a message names the service and
// the field, and ok is false.
void write_wms_list(const QString &fileName, bool &ok);
void write_wfs_list(const QString &fileName, bool &ok);
void write_wcs_list(const QString &fileName, bool &ok);

// The list file that a project's start reads: for WMS and WFS the project
// folder's file when it exists, else the file in ogcDir (zupo.par entry 235)
// when ogcDir is set and that file exists; for WCS the file in ogcDir when
// it exists, else the project folder's. Names are found whatever their case.
QString wmsListFile();
QString wfsListFile();
QString wcsListFile();

// For tests: empty lists (all records new, High -1, Selected 0, Loaded
// false) and no pending keyring state.
void resetServiceLists();
