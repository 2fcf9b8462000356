// The bundled sample project, read and saved as the program does: it is in
// the program's own output form, so saving it unchanged changes only the
// date and time in its first line.

#include "core/errorwindow.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/pointfileread.h"
#include "engine/pointfilewrite.h"
#include "projectfolder.h"
#include "support/testdata.h"
#include "support/testkeyring.h"

namespace {

class SampleProject : public qeltest::ProjectFolderTest {
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        platform::setSecretStore(&m_secrets);
        const QDir sample(qeltest::dataPath(QStringLiteral("../../sample")));
        for (const QString &name : sample.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(name), path(name))) << name.toStdString();
    }
    void TearDown() override { platform::setSecretStore(nullptr); }

    qeltest::MemorySecretStore m_secrets;
};

TEST_F(SampleProject, SavingTheUnchangedSampleChangesOnlyTheDate)
{
    read_param_files();
    ASSERT_TRUE(paramsRead);
    axisOrder = getAxisOrder(systemName);
    const QString file = path(QStringLiteral("demo.pkt"));
    const QByteArray original = qeltest::fileBytes(file);
    loadFileName = file;
    ASSERT_TRUE(get_data(false, true));
    EXPECT_TRUE(errWinShownMessages().isEmpty()) << errWinShownMessages().join('\n').toStdString();
    ASSERT_GT(numPkt, 100);

    bool ok = false;
    ASSERT_EQ(Save_win(saveMethodWhole, ok, false).result, SaveResult::Saved);
    const QByteArray saved = qeltest::fileBytes(file);
    const auto afterFirstLine = [](const QByteArray &bytes) { return bytes.mid(bytes.indexOf("\r\n")); };
    EXPECT_EQ(afterFirstLine(saved).toStdString(), afterFirstLine(original).toStdString());
    EXPECT_TRUE(saved.startsWith(" 8 1==> Qel Grafisk Editor            , Katalog oprettet: "));
}

}  // namespace
