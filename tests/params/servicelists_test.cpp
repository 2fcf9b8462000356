// Reading and writing the three web-service lists: what is common to them,
// as typed tests over WMS, WFS and WCS.

#include "servicelistfixture.h"

#include "support/filesizelimit.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace servicetest {
namespace {

// Tests written once and run for each Kind in ServiceKinds. Kind supplies the record type, the
// file name, the reader and writer, and references to the list's own state, so the fixture holds
// no copy of a list. Because the base class depends on the type parameter, test bodies must reach
// these helpers through this->.
template <class Kind>
class ServiceLists : public ServiceListTest {
protected:
    using Rec = typename Kind::Rec;

    QString listPath() { return path(QString::fromLatin1(Kind::fileName)); }

    // Overwrites the first entries and leaves later ones as they were. Nothing checks the size
    // here; the longest list passed has numServices records.
    void setList(const std::vector<Rec> &records)
    {
        for (size_t i = 0; i < records.size(); ++i)
            Kind::services()[i] = records[i];
        // high() is the index of the last service, not a count: three records give 2, none gives
        // -1. The cast comes before the subtraction so that an empty vector does not wrap around.
        Kind::high() = int(records.size()) - 1;
    }

    // A failed ASSERT only returns from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    void writeOk(const QString &file)
    {
        // Starts as the opposite of the expected result, so a writer that never sets it fails the
        // test.
        bool ok = false;
        Kind::write(file, ok);
        ASSERT_TRUE(ok);
    }

    void readOk(const QString &file)
    {
        bool ok = false;
        Kind::read(file, ok);
        ASSERT_TRUE(ok);
    }

    // Writes the records, forgets every list and reads the file back.
    void roundTrip(const std::vector<Rec> &records)
    {
        setList(records);
        const QString file = listPath();
        ASSERT_NO_FATAL_FAILURE(writeOk(file));
        // Without this the records would still be in memory, and a reader that did nothing could
        // pass.
        resetServiceLists();
        ASSERT_NO_FATAL_FAILURE(readOk(file));
    }

    // Compares the length first, then only the entries that belong to the list; whatever lies
    // beyond high() is not looked at.
    void expectList(const std::vector<Rec> &expected)
    {
        ASSERT_EQ(Kind::high(), int(expected.size()) - 1);
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(Kind::services()[i] == expected[i]) << Kind::services()[i].Navn.toStdString();
        }
    }
};
TYPED_TEST_SUITE(ServiceLists, ServiceKinds);

TYPED_TEST(ServiceLists, AMissingFileLeavesTheListAsItWasWithoutAMessage)
{
    this->setList({TypeParam::sample(1)});
    TypeParam::selected() = 0;
    // Starts true, so the false below must come from the reader.
    bool ok = true;
    TypeParam::read(this->path(QStringLiteral("missing.par")), ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(TypeParam::loaded());
    this->expectList({TypeParam::sample(1)});
}

TYPED_TEST(ServiceLists, DefaultsAreWrittenAsAnEmptyFileAndReadBackUnchanged)
{
    bool ok = true;
    TypeParam::read(this->listPath(), ok);  // no file yet: the defaults stay
    ASSERT_FALSE(ok);
    ASSERT_NO_FATAL_FAILURE(this->writeOk(this->listPath()));
    EXPECT_TRUE(QFileInfo::exists(this->listPath()));
    // With high() at -1 the file has no bytes at all, not even a line end.
    EXPECT_EQ(fileBytes(this->listPath()), QByteArray());

    // No valid index in an empty list: a successful read has to set it back to 0.
    TypeParam::selected() = 7;
    ASSERT_NO_FATAL_FAILURE(this->readOk(this->listPath()));
    EXPECT_EQ(TypeParam::high(), -1);
    EXPECT_EQ(TypeParam::selected(), 0);
    EXPECT_TRUE(TypeParam::loaded());
    for (const auto &rec : TypeParam::services())
        EXPECT_TRUE(rec == typename TypeParam::Rec{});
}

TYPED_TEST(ServiceLists, ServicesReadBackAsWritten)
{
    const std::vector<typename TypeParam::Rec> written = {TypeParam::sample(0), TypeParam::sample(1),
                                                          TypeParam::sample(2)};
    TypeParam::selected() = 2;
    ASSERT_NO_FATAL_FAILURE(this->roundTrip(written));
    // The file does not keep every field, so the expected records pass through asStored() instead
    // of being compared as they were set.
    this->expectList({TypeParam::asStored(written[0]), TypeParam::asStored(written[1]),
                      TypeParam::asStored(written[2])});
    EXPECT_EQ(TypeParam::selected(), 0);
    EXPECT_TRUE(TypeParam::loaded());
}

// Every text field may be empty: it keeps its place, and every field after
// it too (the first field and the one before the end of the line included).
TYPED_TEST(ServiceLists, AnEmptyTextFieldKeepsEveryFieldInPlace)
{
    for (const auto &field : TypeParam::textFields()) {
        SCOPED_TRACE(field.name);
        auto rec = TypeParam::sample(4);
        // Blanks rather than an empty string: a field holding only blanks must count as empty too,
        // and read back as the field's emptyValue.
        rec.*field.member = QStringLiteral("  ");
        ASSERT_NO_FATAL_FAILURE(this->roundTrip({TypeParam::sample(3), rec}));
        auto expected = TypeParam::asStored(rec);
        // Set after asStored(), so that emptyValue has the last word for this one field.
        expected.*field.member = field.emptyValue;
        this->expectList({TypeParam::asStored(TypeParam::sample(3)), expected});
    }
}

TYPED_TEST(ServiceLists, ANewServiceReadsBackWithTheDefaultsOfEmptyFields)
{
    // A service with nothing filled in still takes up a line and does not end the list, as the
    // sample after it shows.
    ASSERT_NO_FATAL_FAILURE(this->roundTrip({typename TypeParam::Rec{}, TypeParam::sample(1)}));
    auto expected = typename TypeParam::Rec{};
    for (const auto &field : TypeParam::textFields())
        expected.*field.member = field.emptyValue;
    this->expectList({expected, TypeParam::asStored(TypeParam::sample(1))});
}

TYPED_TEST(ServiceLists, AllFiftyOneServicesAreKeptAndLongerFilesAreCut)
{
    std::vector<typename TypeParam::Rec> written;
    for (int n = 0; n < numServices; ++n)
        written.push_back(TypeParam::sample(n));
    ASSERT_NO_FATAL_FAILURE(this->roundTrip(written));
    std::vector<typename TypeParam::Rec> expected;
    for (const auto &rec : written)
        expected.push_back(TypeParam::asStored(rec));
    this->expectList(expected);

    // Nine more lines: the reader stops at the 51st.
    QStringList lines = platform::decodeWindows1252(fileBytes(this->listPath())).split(QStringLiteral("\r\n"));
    // Every line ends in CR LF, so splitting 51 lines gives 52 pieces, the last one empty.
    lines.removeLast();  // after the last CR LF
    ASSERT_EQ(lines.size(), numServices);
    // Copies of the first nine lines make 60. They are valid services, so only the size limit can
    // stop the reader, and the list must come out the same as before.
    for (int n = 0; n < 9; ++n)
        lines << lines[n];
    writeLines(this->listPath(), lines);
    resetServiceLists();
    ASSERT_NO_FATAL_FAILURE(this->readOk(this->listPath()));
    this->expectList(expected);
}

TYPED_TEST(ServiceLists, ABlankFirstLineGivesAnEmptyList)
{
    this->setList({TypeParam::sample(1)});
    ASSERT_NO_FATAL_FAILURE(this->writeOk(this->listPath()));
    // Trimming drops the line end, leaving a single line to hand to writeLines().
    const QString service = platform::decodeWindows1252(fileBytes(this->listPath())).trimmed();
    // Two good services follow the blank line; neither may be read, since the blank line ends the
    // list.
    writeLines(this->listPath(), {QStringLiteral("   "), service, service});

    // Cleared so that the true checked below can only come from this read.
    TypeParam::loaded() = false;
    ASSERT_NO_FATAL_FAILURE(this->readOk(this->listPath()));
    EXPECT_EQ(TypeParam::high(), -1);
    EXPECT_TRUE(TypeParam::loaded());
}

// Fields that the file does not keep belong to the service they were set
// for; a service read from a file starts without them.
TYPED_TEST(ServiceLists, AReadServiceKeepsNothingOfTheServiceBeforeIt)
{
    this->setList({TypeParam::sample(1)});
    ASSERT_NO_FATAL_FAILURE(this->writeOk(this->listPath()));
    // Memory now holds two other services while the file holds one: reading must replace entry 0
    // and bring high() from 1 down to 0.
    this->setList({TypeParam::sample(7), TypeParam::sample(8)});
    ASSERT_NO_FATAL_FAILURE(this->readOk(this->listPath()));
    EXPECT_EQ(TypeParam::high(), 0);
    EXPECT_TRUE(TypeParam::services()[0] == TypeParam::asStored(TypeParam::sample(1)));
    // Entries beyond the list read are not touched.
    EXPECT_TRUE(TypeParam::services()[1] == TypeParam::sample(8));
}

TYPED_TEST(ServiceLists, AFailedSaveLeavesTheOldFileAndKeyring)
{
    this->setList({TypeParam::sample(1), TypeParam::sample(2)});
    ASSERT_NO_FATAL_FAILURE(this->writeOk(this->listPath()));
    const QByteArray oldBytes = fileBytes(this->listPath());
    const QString oldItem = this->storedItem(this->listPath());
    // If nothing had been stored, comparing the item after the failed save would prove nothing.
    ASSERT_FALSE(oldItem.isEmpty());

    // One change shows in the file and the other in the keyring, so a save that got through to
    // either would be noticed below.
    TypeParam::services()[0].Navn = QStringLiteral("Omdøbt");
    TypeParam::services()[1].passwordString = QStringLiteral("ny kode");
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    bool ok = true;
    {
        // Twenty bytes are too few for two services, so writing fails with EFBIG, the error quoted
        // in the message. The block ends the limit before the checks run.
        qeltest::FileSizeLimit limit(20);
        ASSERT_TRUE(limit.ok());
        TypeParam::write(this->listPath(), ok);
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Filen " + this->listPath() + " kan ikke gemmes: " +
                                              QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(fileBytes(this->listPath()), oldBytes);
    EXPECT_EQ(this->storedItem(this->listPath()), oldItem);
    // The list file must be the only one in the folder: a failed save may not leave a partly
    // written file beside it.
    EXPECT_EQ(QDir(this->m_dir.path()).entryList(QDir::Files), QStringList({TypeParam::fileName}));
}

TYPED_TEST(ServiceLists, ASaveIntoAMissingFolderReports)
{
    // The folder is never created, so opening the file fails with ENOENT, and the save must not
    // create it either.
    const QString file = this->path(QStringLiteral("mangler/") + TypeParam::fileName);
    this->setList({TypeParam::sample(1)});
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    bool ok = true;
    TypeParam::write(file, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Filen " + file + " kan ikke gemmes: " + QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_FALSE(QFileInfo::exists(file));
}

// A ';' or a line break in a text would shift every later field of its line
// when read back: such a list is not saved, and the user is told where.
TYPED_TEST(ServiceLists, ATextThatWouldBreakItsLineIsNotSaved)
{
    this->setList({TypeParam::sample(1)});
    // A good save comes first, so that unchanged bytes afterwards show the refused list never
    // reached the file.
    ASSERT_NO_FATAL_FAILURE(this->writeOk(this->listPath()));
    const QByteArray oldBytes = fileBytes(this->listPath());

    const struct {
        const char *text;
    } cases[] = {{"https://kort.example/wms;jsessionid=1"}, {"a\nb"}, {"a\r\nb"}, {";"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        auto rec = TypeParam::sample(2);
        rec.URL = QString::fromUtf8(c.text);
        // The faulty service comes second: one bad text stops the whole list, including the good
        // service before it, and the message names the service at fault.
        this->setList({TypeParam::sample(1), rec});
        // A new object for each case, so that the count of one message holds for that case alone.
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerMessage(QMessageBox::Ok);
        bool ok = true;
        TypeParam::write(this->listPath(), ok);
        EXPECT_FALSE(ok);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "Filen " + this->listPath() + " kan ikke gemmes !\n\nFeltet URL i \"" +
                                                  rec.Navn + "\" må ikke indeholde ';' eller linjeskift.");
        EXPECT_EQ(fileBytes(this->listPath()), oldBytes);
    }
}

}  // namespace
}  // namespace servicetest
