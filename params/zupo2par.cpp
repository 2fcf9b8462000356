#include "params/zupo2par.h"

#include "core/fieldreaders.h"
#include "core/texthelpers.h"
#include "params/parfileio.h"
#include "params/zupopar.h"
#include "platform/textfile.h"

std::array<qelcomm_type, numCommChannels + 1> commPar;
int numComm = 0;
QString commParFile;

namespace {

constexpr int numCommFields = 14;
constexpr int beskWidth = 40;
constexpr qsizetype maxLineLength = 255;

// The fields in file order, with the minimum width of their blank-and-value pair.
struct CommField {
    QString qelcomm_type::*field;
    int width;
};
constexpr CommField commFields[numCommFields] = {
    {&qelcomm_type::active, 1}, {&qelcomm_type::besk, beskWidth}, {&qelcomm_type::databit, 1},
    {&qelcomm_type::parity, 1}, {&qelcomm_type::stopbit, 1}, {&qelcomm_type::comnr, 1},
    {&qelcomm_type::baud, 6},   {&qelcomm_type::acknack, 1}, {&qelcomm_type::ack, 3},
    {&qelcomm_type::nack, 3},   {&qelcomm_type::defext, 3},  {&qelcomm_type::cts, 1},
    {&qelcomm_type::pads, 1},   {&qelcomm_type::ilev, 3},
};

bool holdsSeparator(const QString &value)
{
    return value.contains(QLatin1Char(' ')) || value.contains(QLatin1Char('\t')) || value.contains(QLatin1Char(','));
}

qelcomm_type defaultChannel()
{
    qelcomm_type c;
    c.active = QStringLiteral("1");
    c.besk = QStringLiteral("Standard");
    c.databit = QStringLiteral("7");
    c.parity = QStringLiteral("E");
    c.stopbit = QStringLiteral("1");
    c.comnr = QStringLiteral("1");
    c.baud = QStringLiteral("1200");
    c.acknack = QStringLiteral("N");
    c.ack = QStringLiteral("0");
    c.nack = QStringLiteral("0");
    c.defext = QStringLiteral("GEO");
    c.cts = QStringLiteral("J");
    c.pads = QStringLiteral("0");
    c.ilev = QStringLiteral("0");
    return c;
}

void setDefaults()
{
    for (qelcomm_type &channel : commPar)
        channel = defaultChannel();
    commPar[1].active = QStringLiteral("2");
}

// Before the first read the channels are the defaults.
const bool defaultsGiven = [] {
    setDefaults();
    return true;
}();

void readChannel(const QString &line, qelcomm_type &channel)
{
    int pos = 0;
    for (const CommField &f : commFields) {
        int err = 0;
        getStr(line, channel.*f.field, pos, err);  // empty when the line has ended
    }
}

}  // namespace

QString commLine(const qelcomm_type &channel)
{
    QString line;
    for (const CommField &f : commFields) {
        QString value = channel.*f.field;
        if (f.field == &qelcomm_type::besk)
            value = trimRight(alignLeft(value, beskWidth));
        // A value that holds a separator is quoted, or it would read back as
        // several fields and shift every field after it.
        if (holdsSeparator(value))
            value = QLatin1Char('"') + value + QLatin1Char('"');
        if (f.field == &qelcomm_type::besk)
            value = alignLeft(value, qMax(beskWidth, int(value.size())));
        line += alignRight(QLatin1Char(' ') + value, f.width);
    }
    return line;
}

void read_zupo2_par_file(int &err)
{
    err = 0;
    setDefaults();
    numComm = 0;
    commParFile = parFileIn(zupo2ParDir, QStringLiteral("zupo2.par"));
    parFile = commParFile;
    platform::TextFileReader reader;
    if (!reader.open(commParFile)) {
        err = 1;
        cannotOpenMessage(commParFile);
        return;
    }
    QString line;
    while (numComm < numCommChannels && reader.readLine(line))
        readChannel(line.left(maxLineLength), commPar[++numComm]);
}

void write_zupo2_par_file()
{
    commParFile = parFileIn(zupo2ParDir, QStringLiteral("zupo2.par"));
    parFile = commParFile;
    QStringList lines;
    for (int i = 1; i <= numCommChannels; ++i)
        lines << commLine(commPar[i]);
    if (!platform::writeTextLines(commParFile, lines))
        parFileMessage(QStringLiteral("Fejl ved filen: ") + commParFile);
}

void resetZupo2Par()
{
    setDefaults();
    numComm = 0;
    commParFile.clear();
}
