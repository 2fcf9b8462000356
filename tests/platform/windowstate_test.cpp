/*
 * Saves a widget's place under a registry key and restores it into a second widget, so a match can
 * only come through the store. The WindowKeeps value passed with each call chooses how much is
 * applied. All the tests share one key, and the test of a missing place needs it empty at its
 * start.
 */
#include "platform/windowstate.h"

#include "support/platformlayer.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using WindowState = qeltest::PlatformLayerTest;

const QString key = QStringLiteral("\\Software\\qel\\winstate\\proeve");

TEST_F(WindowState, AWindowComesBackWhereItWas)
{
    QWidget saved;
    saved.setGeometry(120, 80, 300, 200);
    platform::saveWindowState(saved, key, platform::WindowKeeps::PositionAndSize);

    QWidget restored;
    // Unlike the saved 300 x 200, so a restore that left the size alone would show.
    restored.resize(50, 60);
    ASSERT_TRUE(platform::restoreWindowState(restored, key, platform::WindowKeeps::PositionAndSize));
    EXPECT_EQ(restored.geometry(), QRect(120, 80, 300, 200));

    // A window that keeps only its place keeps its own size.
    QWidget placed;
    placed.resize(50, 60);
    ASSERT_TRUE(platform::restoreWindowState(placed, key, platform::WindowKeeps::Position));
    EXPECT_EQ(placed.geometry(), QRect(120, 80, 50, 60));
}

TEST_F(WindowState, NoPlaceLeavesTheWindowAsItIs)
{
    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    EXPECT_FALSE(platform::restoreWindowState(window, key, platform::WindowKeeps::PositionAndSize));
    // A stored size too small to be a window's is no place either.
    platform::Registry stored(key);
    // Left and Top are valid here; only the size, 0 against the least size of 100 passed below,
    // makes the restore refuse.
    stored.writeInteger("Left", 5);
    stored.writeInteger("Top", 6);
    stored.writeInteger("Width", 0);
    stored.writeInteger("Height", 0);
    EXPECT_FALSE(platform::restoreWindowState(window, key, platform::WindowKeeps::PositionAndSize, 100));
    // Still at (10, 20), not (5, 6): a refused place is not applied in part.
    EXPECT_EQ(window.geometry(), QRect(10, 20, 300, 200));
}

TEST_F(WindowState, AMaximisedWindowIsStoredWithItsNormalPlace)
{
    QWidget window;
    window.setGeometry(40, 50, 400, 300);
    window.showMaximized();
    platform::saveWindowState(window, key, platform::WindowKeeps::PositionSizeAndMaximised);
    const platform::Registry stored(key);
    EXPECT_EQ(stored.readInteger("State"), 2);
    // The size and left edge set before showMaximized, not those of the maximised window.
    EXPECT_EQ(stored.readInteger("Width"), 400);
    EXPECT_EQ(stored.readInteger("Left"), 40);

    QWidget restored;
    ASSERT_TRUE(platform::restoreWindowState(restored, key, platform::WindowKeeps::PositionSizeAndMaximised));
    EXPECT_TRUE(restored.windowState() & Qt::WindowMaximized);
}

}  // namespace
