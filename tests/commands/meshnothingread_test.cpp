// "Ply 3D" and "Obj 3D" given a mesh without faces: the mesh stays as it
// was and the error window says that nothing was read, and why, and waits
// for the user.

#include "commands/measurefixture.h"

#include "core/errorwindow.h"
#include "engine/mesharrays.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"

namespace {

class MeshNothingRead : public qeltest::MeasureCommandTest {};

TEST_F(MeshNothingRead, AMeshWithoutFacesSaysSo)
{
    measureForm({pointAt("1", "K1.0", 160, 60)});
    const struct {
        const char *item;
        const char *name;
        const char *text;
    } files[] = {
        {"Ply3D1", "punkter.ply",
         "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 0\nproperty list uchar int vertex_indices\nend_header\n200 100 1\n"},
        {"Obj3D1", "punkter.obj", "v 200 100 1\nv 210 100 1\n"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString file = projectDir + QLatin1Char('/') + QString::fromLatin1(f.name);
        qeltest::writeBytes(file, f.text);
        resetErrorWindow();
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({file});
        start(f.item);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(meshVertices.empty());
        EXPECT_TRUE(meshFaces.empty());
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{QStringLiteral("Intet er indlæst fra ") + file + QStringLiteral(": filen har ingen flader.")});
        // The message waits for the user, however short it is.
        ASSERT_NE(TerrFrm::current(), nullptr);
        EXPECT_TRUE(TerrFrm::current()->waitsForUser());
    }
}

}  // namespace
