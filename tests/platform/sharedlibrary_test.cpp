/*
 * Loads a small real plugin through platform::SharedLibrary and checks the wrapper when it is
 * loaded, never loaded, failed or unloaded. Each test makes its own wrapper objects; the tests
 * share just the plugin path and the function types. Loads and resolved pointers are asserted
 * before use, since a call through a null pointer would crash the whole test program instead of
 * failing one test.
 */
#include "platform/sharedlibrary.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString pluginPath = QStringLiteral(QEL_TEST_PLUGIN);

using AddFunction = int (*)(int, int);
using NameFunction = const char *(*)();

TEST(SharedLibrary, ResolvesAndCallsExports)
{
    platform::SharedLibrary library;
    ASSERT_TRUE(library.load(pluginPath)) << library.errorText().toStdString();
    EXPECT_TRUE(library.isLoaded());
    EXPECT_TRUE(library.errorText().isEmpty());

    const auto add = library.resolve<AddFunction>("qelTestAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(add(-7, 4), -3);

    const auto name = library.resolve<NameFunction>("qelTestName");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name(), "qeltestplugin");
}

TEST(SharedLibrary, MissingSymbolGivesNullAndError)
{
    platform::SharedLibrary library;
    ASSERT_TRUE(library.load(pluginPath)) << library.errorText().toStdString();
    EXPECT_EQ(library.resolve<AddFunction>("qelTestSubtract"), nullptr);
    EXPECT_TRUE(library.errorText().contains(QStringLiteral("qelTestSubtract"))) << library.errorText().toStdString();
    EXPECT_TRUE(library.isLoaded());
}

TEST(SharedLibrary, LoadFailureGivesError)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString textFile = folder.filePath(QStringLiteral("libfake.so"));
    {
        // The inner scope closes the file, so the text is on disk before load() looks at it.
        QFile file(textFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library\n");
    }
    const struct {
        const char *what;
        QString path;
    } cases[] = {
        {"missing file", folder.filePath(QStringLiteral("libmissing.so"))},
        {"not a library", textFile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::SharedLibrary library;
        EXPECT_FALSE(library.load(c.path));
        EXPECT_FALSE(library.isLoaded());
        EXPECT_TRUE(library.errorText().contains(c.path)) << library.errorText().toStdString();
        EXPECT_EQ(library.resolve<AddFunction>("qelTestAdd"), nullptr);
        // Asked again because the failed lookup must not change the state either.
        EXPECT_FALSE(library.isLoaded());
    }
}

TEST(SharedLibrary, UnloadedLibraryResolvesNothing)
{
    platform::SharedLibrary library;
    EXPECT_EQ(library.resolve<AddFunction>("qelTestAdd"), nullptr);
    EXPECT_FALSE(library.errorText().isEmpty());

    ASSERT_TRUE(library.load(pluginPath)) << library.errorText().toStdString();
    library.unload();
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.resolve<AddFunction>("qelTestAdd"), nullptr);
    // The plugin can still be loaded from its path here, so this catches a resolve() that loads on
    // demand, as QLibrary::resolve() does.
    EXPECT_FALSE(library.isLoaded());
}

TEST(SharedLibrary, FailedLoadReleasesPreviousLibrary)
{
    platform::SharedLibrary library;
    ASSERT_TRUE(library.load(pluginPath)) << library.errorText().toStdString();
    // A failed load does not fall back to the library loaded before it: the wrapper ends up empty.
    EXPECT_FALSE(library.load(pluginPath + QStringLiteral(".missing")));
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.resolve<AddFunction>("qelTestAdd"), nullptr);
}

TEST(SharedLibrary, UnloadLeavesOtherUsersLoaded)
{
    platform::SharedLibrary first;
    platform::SharedLibrary second;
    ASSERT_TRUE(first.load(pluginPath)) << first.errorText().toStdString();
    ASSERT_TRUE(second.load(pluginPath)) << second.errorText().toStdString();
    first.unload();
    EXPECT_FALSE(first.isLoaded());
    EXPECT_TRUE(second.isLoaded());
    // Calling through the second wrapper shows that the code is still mapped, which isLoaded()
    // alone would not prove.
    const auto add = second.resolve<AddFunction>("qelTestAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(20, 22), 42);
}

}  // namespace
