/*
 * Defines the shared mesh arrays and empties them together, code string included.
 */
#include "engine/mesharrays.h"

std::vector<XYZType> meshVertices;
std::vector<RGBType> meshColors;
std::vector<TriangleType> meshFaces;
QString meshCode;

void clearMesh()
{
    meshVertices.clear();
    meshColors.clear();
    meshFaces.clear();
    meshCode.clear();
}
