#include "terrain/constraineddelaunay.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_xy_3.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

#include <utility>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Traits = CGAL::Projection_traits_xy_3<Kernel>;
// The index of a vertex in the mesh; -1 until given.
struct VertexIndex {
    int index = -1;
};
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<VertexIndex, Traits>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Traits>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Traits, Tds, CGAL::Exact_predicates_tag>;
using Triangulation = CGAL::Constrained_triangulation_plus_2<Cdt>;
using Point = Traits::Point_2;

}  // namespace

TinMesh constrainedDelaunay(std::vector<TinVertex> vertices,
                            const std::vector<std::pair<int, int>> &constraints)
{
    TinMesh mesh;
    const int count = static_cast<int>(vertices.size());

    // Inserted in spatial order, each from the face of the one before.
    using Item = std::pair<Point, int>;
    std::vector<Item> items;
    items.reserve(vertices.size());
    for (int i = 0; i < count; ++i)
        items.emplace_back(Point(vertices[i].x, vertices[i].y, vertices[i].z), i);
    mesh.vertices = std::move(vertices);
    using SortTraits = CGAL::Spatial_sort_traits_adapter_2<Traits, CGAL::First_of_pair_property_map<Item>>;
    CGAL::spatial_sort(items.begin(), items.end(), SortTraits());

    Triangulation tin;
    std::vector<Triangulation::Vertex_handle> handles(items.size());
    Triangulation::Face_handle hint;
    for (const auto &[point, i] : items) {
        Triangulation::Vertex_handle v = tin.insert(point, hint);
        if (v->info().index < 0 || v->info().index > i)
            v->info().index = i;  // a duplicate gives the first index
        handles[i] = v;
        hint = v->face();
    }
    items = {};
    for (const auto &[a, b] : constraints) {
        if (a == b || a < 0 || b < 0 || a >= count || b >= count || handles[a] == handles[b])
            continue;
        tin.insert_constraint(handles[a], handles[b]);
    }

    // Vertices made where constraints cross carry no index yet.
    for (auto v = tin.finite_vertices_begin(); v != tin.finite_vertices_end(); ++v) {
        if (v->info().index >= 0)
            continue;
        v->info().index = static_cast<int>(mesh.vertices.size());
        mesh.vertices.push_back({v->point().x(), v->point().y(), v->point().z()});
    }
    mesh.triangles.reserve(tin.number_of_faces());
    for (auto f = tin.finite_faces_begin(); f != tin.finite_faces_end(); ++f)
        mesh.triangles.push_back({f->vertex(0)->info().index, f->vertex(1)->info().index, f->vertex(2)->info().index});
    return mesh;
}
