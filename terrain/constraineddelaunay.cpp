#include "terrain/constraineddelaunay.h"

#include "engine/recordpool.h"
#include "terrain/pointmerger.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The memory of one triangulation. Its vertices and faces are made in
// blocks that grow by a few thousand at a time, each in fresh memory that
// the system clears page by page as the points go in (one fault a page,
// tens of microseconds each under a virtual machine: most of the time of a
// million points). Instead the blocks are cut from large blocks laid out
// in one go (engine/recordpool.h), which go back together when the arena
// ends. Nothing freed is reused: the triangulation gives its blocks back
// only when it is destroyed.
class TinArena {
public:
    // room: memory laid out ahead, taken over as the first block (a room
    // smaller than expected grows as any block does).
    TinArena(std::size_t expected, RecordBlock room)
    {
        if (room.memory == nullptr) {
            addBlock(expected);
            return;
        }
        ASAN_UNPOISON_MEMORY_REGION(room.memory, room.bytes);
        m_blocks.push_back(room);
        m_total = room.bytes;
    }
    ~TinArena()
    {
        for (const RecordBlock &block : m_blocks)
            freeRecordBlock(block);
    }
    TinArena(const TinArena &) = delete;
    TinArena &operator=(const TinArena &) = delete;

    void *take(std::size_t bytes, std::size_t alignment)
    {
        const std::size_t at = (m_used + alignment - 1) / alignment * alignment;
        if (m_blocks.empty() || at + bytes > m_blocks.back().bytes) {
            // Grown by an eighth of what it holds, and at least the request.
            addBlock(std::max(bytes + alignment, m_total / 8));
            return take(bytes, alignment);
        }
        m_used = at + bytes;
        return static_cast<std::byte *>(m_blocks.back().memory) + at;
    }
    bool owns(const void *p) const
    {
        for (const RecordBlock &block : m_blocks) {
            const auto *first = static_cast<const std::byte *>(block.memory);
            if (p >= first && p < first + block.bytes)
                return true;
        }
        return false;
    }

private:
    void addBlock(std::size_t bytes)
    {
        RecordBlock block = allocateRecordBlock(std::max<std::size_t>(bytes, 1));
        ASAN_UNPOISON_MEMORY_REGION(block.memory, block.bytes);
        layOutRecordMemory(block.memory, block.bytes);
        m_blocks.push_back(block);
        m_total += block.bytes;
        m_used = 0;
    }

    std::vector<RecordBlock> m_blocks;
    std::size_t m_total = 0;
    std::size_t m_used = 0;
};

// The arena of the triangulation being built on this thread, if any.
thread_local TinArena *currentTinArena = nullptr;

// Makes the arena the current one of this thread while it lives.
class TinArenaScope {
public:
    explicit TinArenaScope(TinArena &arena) : m_before(currentTinArena) { currentTinArena = &arena; }
    ~TinArenaScope() { currentTinArena = m_before; }
    TinArenaScope(const TinArenaScope &) = delete;
    TinArenaScope &operator=(const TinArenaScope &) = delete;

private:
    TinArena *m_before;
};

// The allocator of CGAL's vertex and face containers: from the current
// arena while one is set, else from the heap; memory of an arena is given
// back with the arena.
template <class T>
struct TinArenaAllocator {
    using value_type = T;
    TinArenaAllocator() = default;
    template <class U>
    TinArenaAllocator(const TinArenaAllocator<U> &)
    {
    }
    T *allocate(std::size_t n)
    {
        if (currentTinArena != nullptr)
            return static_cast<T *>(currentTinArena->take(n * sizeof(T), alignof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T *p, std::size_t n)
    {
        if (currentTinArena != nullptr && currentTinArena->owns(p))
            return;
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const TinArenaAllocator<U> &) const
    {
        return true;
    }
};

}  // namespace

// CGAL's containers of vertices and faces take their default allocator
// from CGAL_ALLOCATOR when their header is read: the arena's allocator for
// them alone, CGAL's own default again for everything read after them.
#include <CGAL/memory.h>
#undef CGAL_ALLOCATOR
#define CGAL_ALLOCATOR(T) TinArenaAllocator<T>
#include <CGAL/Compact_container.h>
#undef CGAL_ALLOCATOR
#define CGAL_ALLOCATOR(T) std::allocator<T>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_xy_3.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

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

using Handles = std::vector<Triangulation::Vertex_handle, TinArenaAllocator<Triangulation::Vertex_handle>>;

// Notes the vertex just inserted, and each neighbour of it, when the two
// are closer than the square root of limit. Every vertex with a point that
// close gets noted: its nearest neighbour is that close, and the two are
// joined by an edge from the moment both are in, whichever came first (the
// circle on the segment between them holds no other point, so every
// Delaunay triangulation of points among them has it). While the points
// all lie on one line there are no such circles to rely on: each vertex is
// noted as it comes, which merges nothing it should not.
void noteCloseNeighbours(const Triangulation &tin, Triangulation::Vertex_handle v, double limit, Handles &close)
{
    if (tin.dimension() < 2) {
        close.push_back(v);
        return;
    }
    bool near = false;
    Triangulation::Vertex_circulator neighbour = tin.incident_vertices(v);
    const Triangulation::Vertex_circulator first = neighbour;
    do {
        if (tin.is_infinite(neighbour))
            continue;
        const double dx = neighbour->point().x() - v->point().x();
        const double dy = neighbour->point().y() - v->point().y();
        if (dx * dx + dy * dy < limit) {
            close.push_back(neighbour);
            near = true;
        }
    } while (++neighbour != first);
    if (near)
        close.push_back(v);
}

// Merges each vertex closer than distance to an earlier one that stays
// into that one. Only the vertices noted by noteCloseNeighbours as they
// went in take part, in index order.
void mergeCloseVertices(Triangulation &tin, Handles &handles, const Handles &noted, TinMesh &mesh, double distance)
{
    const int count = static_cast<int>(handles.size());
    mesh.mergedInto.reserve(handles.size());
    layOutRecordMemory(mesh.mergedInto.data(), mesh.mergedInto.capacity() * sizeof(int));
    mesh.mergedInto.resize(handles.size());
    for (int i = 0; i < count; ++i)
        mesh.mergedInto[i] = handles[i]->info().index;  // exact duplicates
    std::vector<int> close;
    close.reserve(noted.size());
    for (const Triangulation::Vertex_handle v : noted)
        close.push_back(v->info().index);
    if (close.empty())
        return;
    std::sort(close.begin(), close.end());
    close.erase(std::unique(close.begin(), close.end()), close.end());
    std::vector<int> target;
    target.reserve(handles.size());
    layOutRecordMemory(target.data(), target.capacity() * sizeof(int));
    target.resize(handles.size());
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

using SortItem = std::pair<Point, int>;

}  // namespace

// The arena holds the items to sort, the handles, and the vertices and
// faces of the triangulation: a plane triangulation of n points has 2n - 2
// faces with the infinite ones, and the containers' last blocks and the
// vertices where constraints cross take a little more.
std::size_t tinWorkBytes(std::size_t vertices)
{
    const std::size_t n = vertices + 1;
    const std::size_t expected = n * (sizeof(SortItem) + sizeof(Triangulation::Vertex_handle) +
                                      sizeof(Triangulation::Vertex) + 2 * sizeof(Triangulation::Face));
    return expected + expected / 32 + (std::size_t(1) << 16);
}

TinMesh constrainedDelaunay(std::vector<TinVertex> vertices, const std::vector<std::pair<int, int>> &constraints,
                            double mergeDistance, RecordBlock room, const std::atomic<bool> *stop)
{
    TinMesh mesh;
    // Looked at every so many steps of a loop: a few milliseconds apart.
    constexpr unsigned lookEvery = 512;
    const auto stopAsked = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed); };
    const auto stopped = [] {
        TinMesh given;
        given.stopped = true;
        return given;
    };
    const int count = static_cast<int>(vertices.size());

    using Item = SortItem;
    TinArena arena(tinWorkBytes(vertices.size()), room);
    const TinArenaScope scope(arena);

    // Inserted in spatial order, each from the face of the one before.
    std::vector<Item, TinArenaAllocator<Item>> items;
    items.reserve(vertices.size());
    for (int i = 0; i < count; ++i)
        items.emplace_back(Point(vertices[i].x, vertices[i].y, vertices[i].z), i);
    mesh.vertices = std::move(vertices);
    using SortTraits = CGAL::Spatial_sort_traits_adapter_2<Traits, CGAL::First_of_pair_property_map<Item>>;
    if (stopAsked())
        return stopped();
    CGAL::spatial_sort(items.begin(), items.end(), SortTraits());

    Triangulation tin;
    Handles handles(items.size());
    Handles close;
    const double limit = mergeDistance * mergeDistance;
    Triangulation::Face_handle hint;
    unsigned steps = 0;
    for (const auto &[point, i] : items) {
        if (++steps % lookEvery == 0 && stopAsked())
            return stopped();
        Triangulation::Vertex_handle v = tin.insert(point, hint);
        if (v->info().index < 0)
            noteCloseNeighbours(tin, v, limit, close);  // new, not a duplicate
        if (v->info().index < 0 || v->info().index > i)
            v->info().index = i;  // a duplicate gives the first index
        handles[i] = v;
        hint = v->face();
    }
    items = {};
    if (stopAsked())
        return stopped();
    mergeCloseVertices(tin, handles, close, mesh, mergeDistance);
    for (const auto &[a, b] : constraints) {
        if (++steps % lookEvery == 0 && stopAsked())
            return stopped();
        if (a == b || a < 0 || b < 0 || a >= count || b >= count || handles[a] == handles[b])
            continue;
        tin.insert_constraint(handles[a], handles[b]);
    }

    if (stopAsked())
        return stopped();
    // Vertices made where constraints cross carry no index yet.
    for (auto v = tin.finite_vertices_begin(); !constraints.empty() && v != tin.finite_vertices_end(); ++v) {
        if (v->info().index >= 0)
            continue;
        v->info().index = static_cast<int>(mesh.vertices.size());
        mesh.vertices.push_back({v->point().x(), v->point().y(), v->point().z()});
    }
    mesh.triangles.reserve(tin.number_of_faces());
    layOutRecordMemory(mesh.triangles.data(), mesh.triangles.capacity() * sizeof(mesh.triangles[0]));
    for (auto f = tin.finite_faces_begin(); f != tin.finite_faces_end(); ++f)
        mesh.triangles.push_back({f->vertex(0)->info().index, f->vertex(1)->info().index, f->vertex(2)->info().index});
    return mesh;
}
