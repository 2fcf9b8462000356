/*
 * Writes values through platform::Registry objects and reads them back, often through a second
 * object on the same key path, so that the store and not the object is what is tested. The storage
 * file is a setting shared by the whole class, which the fixture points at a file in a temporary
 * folder for each test and then sets back. Key paths are separated by backslashes, doubled in the
 * source.
 */
#include "platform/registry.h"

#include "support/platformlayer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a store of its own.
class RegistryTest : public qeltest::PlatformLayerTest {
protected:
    void SetUp() override
    {
        // Kept before the change, as TearDown needs it to give later tests the store they had.
        previous = platform::Registry::storageFile();
        platform::Registry::setStorageFile(dir.filePath("registry.ini"));
    }
    void TearDown() override { platform::Registry::setStorageFile(previous); }

    QTemporaryDir dir;
    QString previous;
};

TEST_F(RegistryTest, ValuesRoundTripUnderTheirKeyPath)
{
    platform::Registry tyx("Software\\qel\\tyx");
    EXPECT_FALSE(tyx.valueExists("autoSnap"));
    EXPECT_EQ(tyx.readInteger("UndoLevels", 7), 7);
    tyx.writeBool("autoSnap", true);
    tyx.writeInteger("UndoLevels", 5);
    tyx.writeString("Lastproj", QStringLiteral("/data/Ærø/"));
    tyx.writeFloat("scale", 0.25);

    platform::Registry again("Software\\qel\\tyx");
    EXPECT_TRUE(again.readBool("autoSnap"));
    EXPECT_EQ(again.readInteger("UndoLevels"), 5);
    EXPECT_EQ(again.readString("Lastproj"), QStringLiteral("/data/Ærø/"));
    EXPECT_DOUBLE_EQ(again.readFloat("scale"), 0.25);
    EXPECT_TRUE(platform::Registry::keyExists("Software\\qel\\tyx"));
    // No value was written directly under this key: it exists because a key below it holds values.
    EXPECT_TRUE(platform::Registry::keyExists("Software\\qel"));
    EXPECT_FALSE(platform::Registry::keyExists("Software\\qel\\editor"));
}

TEST_F(RegistryTest, KeysAndNamesIgnoreCase)
{
    platform::Registry("Software\\qel\\tyx").writeString("RecentFiles", "a");
    platform::Registry lower("software\\QEL\\Tyx");
    EXPECT_EQ(lower.readString("recentfiles"), "a");
    lower.writeString("RECENTFILES", "b");
    // A write in other letters replaces the value and adds no second one, and the name keeps the
    // spelling it was first written with.
    EXPECT_EQ(platform::Registry("Software\\qel\\tyx").valueNames(), QStringList({"RecentFiles"}));
    EXPECT_EQ(platform::Registry("Software\\qel\\tyx").readString("RecentFiles"), "b");
}

TEST_F(RegistryTest, DeletingValuesAndKeys)
{
    platform::Registry menus("Software\\qel\\tyx\\menus");
    menus.writeInteger("menu1", 1);
    menus.writeInteger("menu2", 2);
    menus.deleteValue("MENU1");
    EXPECT_EQ(menus.valueNames(), QStringList({"menu2"}));
    // The key lists its subkey though it has no values of its own.
    EXPECT_EQ(platform::Registry("Software\\qel\\tyx").subKeys(), QStringList({"menus"}));
    platform::Registry::deleteKey("software\\qel\\tyx\\menus");
    EXPECT_FALSE(platform::Registry::keyExists("Software\\qel\\tyx\\menus"));
}

TEST_F(RegistryTest, UnreadableValuesGiveTheDefault)
{
    platform::Registry key("Software\\qel");
    key.writeString("WinTheme", "Windows");
    // "Windows" is neither a number nor a truth value, so the caller's default comes back. The
    // defaults are 3 and true because a 0 or false could also come from a failed conversion.
    EXPECT_EQ(key.readInteger("WinTheme", 3), 3);
    EXPECT_TRUE(key.readBool("WinTheme", true));
    EXPECT_EQ(key.readString("Defproj", "none"), "none");
}

}  // namespace
