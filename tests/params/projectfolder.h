#pragma once
// A project folder of its own for each test case, with the base layer (every
// parameter table of params/ among it) at its start state around the case.

#include "core/projectdirs.h"
#include "params/colortable.h"
#include "params/qelinitpar.h"
#include "params/reloadparams.h"
#include "params/servicelists.h"
#include "params/tyxpar.h"
#include "params/zupo2par.h"
#include "params/zupo3par.h"
#include "params/zupoadm.h"
#include "params/zupopar.h"
#include "platform/textfile.h"
#include "support/baselayer.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qeltest {

class ProjectFolderTest : public BaseLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QelPrjDir = m_dir.path();
    }

    // A file of the temporary folder (the project folder unless a case moves it).
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void writeFile(const QString &name, const QStringList &lines) { writeBytes(path(name), crlfLines(lines)); }

    // Expects exactly one plain message box with this text (answered OK) while f runs.
    template <typename F>
    void expectMessage(const QString &text, F f)
    {
        ScriptedDialogs dialogs;
        dialogs.answerMessage(QMessageBox::Ok);
        f();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, text);
    }

    QTemporaryDir m_dir;
};

}  // namespace qeltest
