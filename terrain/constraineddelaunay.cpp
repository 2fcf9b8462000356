#include "terrain/constraineddelaunay.h"

#include "terrain/pointmerger.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_xy_3.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

#include <algorithm>
#include <utility>

namespace {

// Exact predicates over points held as doubles. A vertex made where two
// constraints cross is rounded to doubles as it is made and every later
// predicate sees it as rounded, so each face is counter-clockwise in the
// very doubles handed out. A kernel with exact constructions would keep the
// crossing exact inside and round it only on the way out, which turns the
// slivers along nearly overlapping break lines clockwise.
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

// Merges each vertex closer than distance to an earlier one that stays
// into that one. A vertex with a point that close has its nearest neighbour
// that close, and the nearest neighbour is joined to it by a Delaunay edge:
// only the ends of edges shorter than distance take part, in index order.
void mergeCloseVertices(Triangulation &tin, std::vector<Triangulation::Vertex_handle> &handles, TinMesh &mesh,
                        double distance)
{
    const int count = static_cast<int>(handles.size());
    mesh.mergedInto.resize(handles.size());
    for (int i = 0; i < count; ++i)
        mesh.mergedInto[i] = handles[i]->info().index;  // exact duplicates
    const double limit = distance * distance;
    std::vector<int> close;
    for (auto e = tin.finite_edges_begin(); e != tin.finite_edges_end(); ++e) {
        const Triangulation::Vertex_handle a = e->first->vertex(Triangulation::cw(e->second));
        const Triangulation::Vertex_handle b = e->first->vertex(Triangulation::ccw(e->second));
        const double dx = a->point().x() - b->point().x();
        const double dy = a->point().y() - b->point().y();
        if (dx * dx + dy * dy < limit) {
            close.push_back(a->info().index);
            close.push_back(b->info().index);
        }
    }
    if (close.empty())
        return;
    std::sort(close.begin(), close.end());
    close.erase(std::unique(close.begin(), close.end()), close.end());
    std::vector<int> target(handles.size());
    for (int i = 0; i < count; ++i)
        target[i] = i;
    PointMerger merger(distance, close.size());
    for (const int c : close) {
        const int kept = merger.find(mesh.vertices, mesh.vertices[c].x, mesh.vertices[c].y);
        if (kept < 0) {
            merger.add(mesh.vertices[c], c);
            continue;
        }
        target[c] = kept;
        tin.remove(handles[c]);
    }
    for (int i = 0; i < count; ++i) {
        mesh.mergedInto[i] = target[mesh.mergedInto[i]];
        handles[i] = handles[mesh.mergedInto[i]];
    }
}

}  // namespace

TinMesh constrainedDelaunay(std::vector<TinVertex> vertices, const std::vector<std::pair<int, int>> &constraints,
                            double mergeDistance)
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
    mergeCloseVertices(tin, handles, mesh, mergeDistance);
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
