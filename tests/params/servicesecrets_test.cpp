// Logins and passwords of the web services: never in a list file, kept in the
// keyring (the private Secret Service of ./test.sh), moved there from files
// that still hold them, and kept in memory with one message when the keyring
// cannot be reached.

#include "servicelistfixture.h"

#include "support/scripteddialogs.h"

namespace servicetest {
namespace {

const QString notStoredText = QStringLiteral(
    "Login og password til web-tjenester kan ikke gemmes i systemets nøglering !\n\n"
    "De huskes kun, til programmet lukkes.");

// Runs against the real keyring; skips without the private one.
template <class Kind>
class ServiceSecretsInKeyring : public ServiceListTest {
protected:
    void SetUp() override
    {
        QEL_NEED_TEST_KEYRING();
        ServiceListTest::SetUp();
        ASSERT_TRUE(m_realKeyring);
    }

    QString listPath() { return path(QString::fromLatin1(Kind::fileName)); }

    void setList(const std::vector<typename Kind::Rec> &records)
    {
        for (size_t i = 0; i < records.size(); ++i)
            Kind::services()[i] = records[i];
        Kind::high() = int(records.size()) - 1;
    }

    void write()
    {
        bool ok = false;
        Kind::write(listPath(), ok);
        ASSERT_TRUE(ok);
    }

    void read()
    {
        bool ok = false;
        Kind::read(listPath(), ok);
        ASSERT_TRUE(ok);
    }
};
TYPED_TEST_SUITE(ServiceSecretsInKeyring, ServiceKinds);

TYPED_TEST(ServiceSecretsInKeyring, NoSecretIsWrittenAndTheKeyringGivesThemBack)
{
    auto first = TypeParam::sample(1);
    auto second = TypeParam::sample(2);
    first.loginString = QStringLiteral("login=LOGIN-SECRET-1");
    first.passwordString = QStringLiteral("PASSWORD;SECRET 1");  // a ';' is fine in the keyring
    second.loginString.clear();
    second.passwordString = QStringLiteral("PASSWORD-SECRET-2");
    auto third = TypeParam::sample(3);
    third.loginString.clear();
    third.passwordString.clear();
    this->setList({first, second, third});
    ASSERT_NO_FATAL_FAILURE(this->write());

    const QByteArray bytes = fileBytes(this->listPath());
    for (const char *secret : {"SECRET", "bruger", "kode", "token", "abc"})
        EXPECT_FALSE(bytes.contains(secret)) << secret;
    EXPECT_TRUE(this->storedItem(this->listPath()).contains(QStringLiteral("PASSWORD-SECRET-2")));

    resetServiceLists();
    ASSERT_NO_FATAL_FAILURE(this->read());
    ASSERT_EQ(TypeParam::high(), 2);
    EXPECT_TRUE(TypeParam::services()[0] == TypeParam::asStored(first));
    EXPECT_TRUE(TypeParam::services()[1] == TypeParam::asStored(second));
    EXPECT_TRUE(TypeParam::services()[2] == TypeParam::asStored(third));
}

TYPED_TEST(ServiceSecretsInKeyring, AnOldFileWithPasswordsInTheClearIsMovedToTheKeyringOnTheNextWrite)
{
    writeLines(this->listPath(), {TypeParam::oldLine()});
    ASSERT_NO_FATAL_FAILURE(this->read());
    EXPECT_EQ(TypeParam::services()[0].loginString, "gammel-bruger");
    EXPECT_EQ(TypeParam::services()[0].passwordString, "gammel-kode");
    EXPECT_TRUE(this->storedItem(this->listPath()).isEmpty());

    ASSERT_NO_FATAL_FAILURE(this->write());
    const QByteArray bytes = fileBytes(this->listPath());
    EXPECT_FALSE(bytes.contains("gammel-bruger"));
    EXPECT_FALSE(bytes.contains("gammel-kode"));
    EXPECT_TRUE(bytes.startsWith("Gammel; https://old.example/"));

    resetServiceLists();
    ASSERT_NO_FATAL_FAILURE(this->read());
    EXPECT_EQ(TypeParam::services()[0].loginString, "gammel-bruger");
    EXPECT_EQ(TypeParam::services()[0].passwordString, "gammel-kode");
}

TYPED_TEST(ServiceSecretsInKeyring, ServicesFindTheirSecretsByNameWhateverTheirOrder)
{
    // Two services of the same name (as "Ny" and "Kopiér" make them) keep
    // their own secrets; a service without any takes none of another's.
    auto plain = TypeParam::sample(1);
    plain.Navn = QStringLiteral("Ny");
    plain.loginString.clear();
    plain.passwordString.clear();
    auto first = TypeParam::sample(2);
    first.Navn = QStringLiteral("Ny");
    auto second = TypeParam::sample(3);
    second.Navn = QStringLiteral("Ny");
    auto other = TypeParam::sample(4);
    this->setList({plain, first, other, second});
    ASSERT_NO_FATAL_FAILURE(this->write());

    resetServiceLists();
    ASSERT_NO_FATAL_FAILURE(this->read());
    EXPECT_TRUE(TypeParam::services()[0] == TypeParam::asStored(plain));
    EXPECT_TRUE(TypeParam::services()[1] == TypeParam::asStored(first));
    EXPECT_TRUE(TypeParam::services()[2] == TypeParam::asStored(other));
    EXPECT_TRUE(TypeParam::services()[3] == TypeParam::asStored(second));

    // The file edited by hand: the other service moved first.
    QStringList lines = platform::decodeWindows1252(fileBytes(this->listPath())).split(QStringLiteral("\r\n"));
    lines.move(2, 0);
    lines.removeLast();
    writeLines(this->listPath(), lines);
    resetServiceLists();
    ASSERT_NO_FATAL_FAILURE(this->read());
    EXPECT_EQ(TypeParam::services()[0].passwordString, other.passwordString);
    EXPECT_EQ(TypeParam::services()[2].passwordString, first.passwordString);
}

// The file keeps a name as Windows-1252 can hold it; the secrets are found
// under that name.
TYPED_TEST(ServiceSecretsInKeyring, ANameTheFileCannotHoldWholeKeepsItsSecrets)
{
    auto rec = TypeParam::sample(1);
    rec.Navn = QStringLiteral("  Kort 東京  ");
    this->setList({rec});
    ASSERT_NO_FATAL_FAILURE(this->write());
    resetServiceLists();
    ASSERT_NO_FATAL_FAILURE(this->read());
    EXPECT_EQ(TypeParam::services()[0].Navn, "Kort ??");
    EXPECT_EQ(TypeParam::services()[0].loginString, rec.loginString);
    EXPECT_EQ(TypeParam::services()[0].passwordString, rec.passwordString);
}

TYPED_TEST(ServiceSecretsInKeyring, AValueInTheFileWinsOverTheKeyring)
{
    this->setList({TypeParam::sample(1)});
    ASSERT_NO_FATAL_FAILURE(this->write());
    QString line = TypeParam::oldLine();
    writeLines(this->listPath(), {line.replace(QStringLiteral("Gammel"), TypeParam::sample(1).Navn)});
    ASSERT_NO_FATAL_FAILURE(this->read());
    EXPECT_EQ(TypeParam::services()[0].loginString, "gammel-bruger");
    EXPECT_EQ(TypeParam::services()[0].passwordString, "gammel-kode");
}

TYPED_TEST(ServiceSecretsInKeyring, AListWithoutSecretsLeavesNoItem)
{
    this->setList({TypeParam::sample(1)});
    ASSERT_NO_FATAL_FAILURE(this->write());
    ASSERT_FALSE(this->storedItem(this->listPath()).isEmpty());

    TypeParam::services()[0].loginString.clear();
    TypeParam::services()[0].passwordString.clear();
    ASSERT_NO_FATAL_FAILURE(this->write());
    QString text;
    EXPECT_EQ(platform::keyringSecretStore().read(serviceSecretKey(this->listPath()), text),
              platform::SecretStatus::NotFound);
}

TYPED_TEST(ServiceSecretsInKeyring, EachListFileHasItsOwnItem)
{
    this->setList({TypeParam::sample(1)});
    ASSERT_NO_FATAL_FAILURE(this->write());
    const QString other = this->path(QStringLiteral("andre.par"));
    auto changed = TypeParam::sample(1);
    changed.passwordString = QStringLiteral("anden kode");
    this->setList({changed});
    bool ok = false;
    TypeParam::write(other, ok);
    ASSERT_TRUE(ok);

    resetServiceLists();
    ASSERT_NO_FATAL_FAILURE(this->read());
    EXPECT_EQ(TypeParam::services()[0].passwordString, TypeParam::sample(1).passwordString);
    TypeParam::read(other, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(TypeParam::services()[0].passwordString, "anden kode");
}

// Without a keyring the secrets stay in memory and out of the file, and the
// user is told once.
class ServiceSecretsWithoutKeyring : public ServiceListTest {
protected:
    void SetUp() override
    {
        ServiceListTest::SetUp();
        platform::setSecretStore(&m_unavailable);
    }
    qeltest::UnavailableSecretStore m_unavailable;
};

TEST_F(ServiceSecretsWithoutKeyring, SecretsStayInMemoryAndOutOfTheFileWithOneMessage)
{
    wmsServices[0] = WmsKind::sample(1);
    wmsHigh = 0;
    wcsServices[0] = WcsKind::sample(1);
    wcsHigh = 0;
    const QString wmsFile = path(QStringLiteral("tyxwms.par"));
    const QString wcsFile = path(QStringLiteral("tyxwcs.par"));

    qeltest::ScriptedDialogs dialogs;
    dialogs.answerMessage(QMessageBox::Ok);
    bool ok = false;
    write_wms_list(wmsFile, ok);
    EXPECT_TRUE(ok);
    write_wms_list(wmsFile, ok);
    EXPECT_TRUE(ok);
    write_wcs_list(wcsFile, ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, notStoredText);

    EXPECT_EQ(wmsServices[0].passwordString, WmsKind::sample(1).passwordString);
    EXPECT_EQ(wcsServices[0].loginString, WcsKind::sample(1).loginString);
    for (const QString &file : {wmsFile, wcsFile}) {
        EXPECT_FALSE(fileBytes(file).contains("kode"));
        EXPECT_FALSE(fileBytes(file).contains("bruger"));
    }
}

TEST_F(ServiceSecretsWithoutKeyring, AListWithoutSecretsSavesSilently)
{
    auto rec = WfsKind::sample(1);
    rec.loginString.clear();
    rec.passwordString.clear();
    wfsServices[0] = rec;
    wfsHigh = 0;
    bool ok = false;
    write_wfs_list(path(QStringLiteral("tyxwfs.par")), ok);  // the strict dialogs fail on any message
    EXPECT_TRUE(ok);
}

// Secrets that could not be read with the list are not wiped by the next
// write: it takes them from the keyring first, once the keyring answers.
TEST_F(ServiceSecretsWithoutKeyring, SecretsUnreadWithTheListSurviveTheNextWrite)
{
    const QString file = path(QStringLiteral("tyxwms.par"));
    platform::setSecretStore(&m_memory);
    wmsServices[0] = WmsKind::sample(1);
    wmsServices[1] = WmsKind::sample(2);
    wmsHigh = 1;
    bool ok = false;
    write_wms_list(file, ok);
    ASSERT_TRUE(ok);
    const QString stored = storedItem(file);

    resetServiceLists();
    platform::setSecretStore(&m_unavailable);
    read_wms_list(file, ok);  // no message: nothing is lost yet
    ASSERT_TRUE(ok);
    EXPECT_TRUE(wmsServices[0].passwordString.isEmpty());

    // Another write while the keyring is still away leaves its item alone.
    write_wms_list(file, ok);
    EXPECT_TRUE(ok);
    platform::setSecretStore(&m_memory);
    EXPECT_EQ(storedItem(file), stored);

    // The keyring is back: a new password typed meanwhile wins, the other
    // service gets its stored one back.
    wmsServices[1].passwordString = QStringLiteral("ny kode");
    write_wms_list(file, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(wmsServices[0].passwordString, WmsKind::sample(1).passwordString);
    EXPECT_EQ(wmsServices[0].loginString, WmsKind::sample(1).loginString);
    EXPECT_EQ(wmsServices[1].passwordString, "ny kode");

    resetServiceLists();
    read_wms_list(file, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(wmsServices[0].passwordString, WmsKind::sample(1).passwordString);
    EXPECT_EQ(wmsServices[1].passwordString, "ny kode");
    EXPECT_EQ(wmsServices[1].loginString, WmsKind::sample(2).loginString);
}

}  // namespace
}  // namespace servicetest
