#pragma once
// zupo2.par, the communication channels: the serial-line settings of up to
// ten instruments, one channel a line. A maker-wide file that this program
// only reads, and writes when it initialises a project folder.
//
// File format: one line per channel, the 14 fields in record order. Written:
// always ten lines, each field as one blank and the value, the pair
// right-aligned to a minimum width (a longer pair is written whole); the
// description is first cut or padded to exactly 40 characters. A value that
// holds a blank, TAB or comma is written in double quotes, so that it reads
// back as one field (the description may, when it was quoted), and so is an
// empty value that a filled one follows; empty fields at the end of a line
// are left blank. Read: each line (at most 255 characters) is cut by getStr
// (blanks, TABs and commas separate, double quotes group, a to z
// upper-cased); fields missing at the end of a line become empty; at most
// ten lines. Windows-1252, CR LF.
//
// The writer keeps within what the reader takes: a line that the padding
// would carry past 255 characters is written without it (one blank before
// each field), and where even that is too long the last fields are left
// out, so that every field written reads back as it was written.
//
// The file lies in zupo2ParDir (zupo.par entry 228) when that folder holds
// one, otherwise in the project folder; reader and writer choose alike.

#include <QString>

#include <array>

// One communication channel.
struct qelcomm_type {
    QString active;
    QString besk;     // description
    QString databit;  // data bits
    QString parity;
    QString stopbit;  // stop bits
    QString comnr;    // port number
    QString baud;
    QString acknack;  // handshake by ACK/NAK, "J"/"N"
    QString ack;      // the two handshake characters
    QString nack;
    QString defext;   // default file extension
    QString cts;      // CTS handshake, "J"/"N"
    QString pads;
    QString ilev;
};

inline constexpr int numCommChannels = 10;

// The channels, indexed 1 to 10 (element 0 unused).
extern std::array<qelcomm_type, numCommChannels + 1> commPar;
// The number of lines read.
extern int numComm;
// The file name last used.
extern QString commParFile;

// Gives all ten channels the default ("1", "Standard", "7", "E", "1", "1",
// "1200", "N", "0", "0", "GEO", "J", "0", "0"; channel 1 active "2"), then
// reads the file over them; err 0 on success. A file that cannot be read
// shows "Filen " + commParFile + " kan ikke åbnes !" and gives err 1; the
// channels not read keep their defaults.
void read_zupo2_par_file(int &err);

// Writes the ten channels through a safe save; a failure leaves the old file
// as it was and shows "Fejl ved filen: " + commParFile.
void write_zupo2_par_file();

// The line the writer writes for a channel.
QString commLine(const qelcomm_type &channel);

// Channels at their defaults, numComm 0, commParFile empty. For tests.
void resetZupo2Par();
