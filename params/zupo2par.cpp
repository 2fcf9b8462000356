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
const bool zupo2DefaultsGiven = [] {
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

// The texts of a channel's fields as the writer writes them: the
// description cut to its width and trimmed of trailing blanks.
std::array<QString, numCommFields> fieldTexts(const qelcomm_type &channel)
{
    std::array<QString, numCommFields> texts;
    for (int i = 0; i < numCommFields; ++i) {
        const QString &value = channel.*commFields[i].field;
        texts[i] = commFields[i].field == &qelcomm_type::besk ? trimRight(value.left(beskWidth)) : value;
    }
    return texts;
}

// One blank before each field. Every field up to the last that is not empty
// is written as getStr reads it back as one field (quoted when it is empty
// or holds a separator); the empty fields after it are blanks alone, so that
// they read back empty. Padded, each pair is right-aligned to its width and
// the description padded to 40 characters.
QString layoutLine(const std::array<QString, numCommFields> &texts, bool padded)
{
    int last = numCommFields - 1;
    while (last >= 0 && texts[last].isEmpty())
        --last;
    QString line;
    for (int i = 0; i < numCommFields; ++i) {
        const QString text = i <= last ? quotedField(texts[i]) : QString();
        if (!padded)
            line += QLatin1Char(' ') + text;
        else if (commFields[i].field == &qelcomm_type::besk)
            line += QLatin1Char(' ') + alignLeft(text, qMax(beskWidth, int(text.size())));
        else
            line += alignRight(QLatin1Char(' ') + text, commFields[i].width);
    }
    return line;
}

// The reader takes only the first 255 characters of a line; blanks after
// them change no field.
bool fitsReader(const QString &line) { return trimRight(line).size() <= maxLineLength; }

}  // namespace

QString commLine(const qelcomm_type &channel)
{
    std::array<QString, numCommFields> texts = fieldTexts(channel);
    for (int last = numCommFields - 1;; --last) {
        for (const bool padded : {true, false}) {
            const QString line = layoutLine(texts, padded);
            if (fitsReader(line))
                return line.left(maxLineLength);
        }
        // Not even without padding: the last field is dropped, so that the
        // fields before it read back as written. All empty always fits.
        while (texts[last].isEmpty())
            --last;
        texts[last].clear();
    }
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
