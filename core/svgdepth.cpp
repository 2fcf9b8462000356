#include "core/svgdepth.h"

#include <algorithm>

namespace {

// The ids an attribute's value names: the whole of a link ("#id"), and
// each "url(#id)" in any value (a fill, a clip path, a style).
void namedIds(const QXmlStreamAttribute &attribute, std::vector<QString> &names)
{
    const QStringView value = attribute.value().trimmed();
    if (attribute.name() == QLatin1String("href")) {
        if (value.startsWith(u'#'))
            names.push_back(value.mid(1).trimmed().toString());
        return;
    }
    for (qsizetype at = value.indexOf(QLatin1String("url(")); at >= 0;
         at = value.indexOf(QLatin1String("url("), at + 4)) {
        qsizetype start = at + 4;
        while (start < value.size() && (value[start].isSpace() || value[start] == u'\'' || value[start] == u'"'))
            ++start;
        if (start >= value.size() || value[start] != u'#')
            continue;
        qsizetype stop = ++start;
        while (stop < value.size() && value[stop] != u')' && value[stop] != u'\'' && value[stop] != u'"')
            ++stop;
        names.push_back(value.mid(start, stop - start).trimmed().toString());
    }
}

}  // namespace

bool SvgDepthCount::begin(const QXmlStreamAttributes &attributes)
{
    const int index = int(m_elements.size());
    m_elements.push_back({m_open.empty() ? -1 : m_open.back(), int(m_names.size())});
    for (const QXmlStreamAttribute &attribute : attributes) {
        // Qt's module knows an element by its "id" ("xml:id" among them).
        if (attribute.name() == QLatin1String("id"))
            m_ids[attribute.value().trimmed().toString()].push_back(index);
        namedIds(attribute, m_names);
    }
    m_open.push_back(index);
    return int(m_open.size()) <= maxSvgDepth;
}

void SvgDepthCount::end()
{
    if (!m_open.empty())
        m_open.pop_back();
}

bool SvgDepthCount::withinLimit() const
{
    if (m_elements.empty())
        return true;
    // The graph of what each element leads to: what is inside it and the
    // ids it names, each id a node of its own that leads to the elements
    // that carry it (so that many names of one id cost one edge each).
    const int elements = int(m_elements.size());
    QHash<QString, int> idNode;
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
        idNode.insert(it.key(), elements + int(idNode.size()));
    const int nodes = elements + int(idNode.size());
    std::vector<int> start(std::size_t(nodes) + 1, 0);
    const auto namesOf = [this, elements](int e) {
        const int last = e + 1 < elements ? m_elements[std::size_t(e) + 1].firstName : int(m_names.size());
        return std::pair{m_elements[std::size_t(e)].firstName, last};
    };
    for (int e = 0; e < elements; ++e) {
        if (m_elements[std::size_t(e)].parent >= 0)
            ++start[std::size_t(m_elements[std::size_t(e)].parent) + 1];
        const auto [first, last] = namesOf(e);
        for (int k = first; k < last; ++k)
            if (idNode.contains(m_names[std::size_t(k)]))
                ++start[std::size_t(e) + 1];
    }
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
        start[std::size_t(idNode.value(it.key())) + 1] += int(it.value().size());
    for (int v = 0; v < nodes; ++v)
        start[std::size_t(v) + 1] += start[std::size_t(v)];
    std::vector<int> edges(std::size_t(start.back()));
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int e = 0; e < elements; ++e) {
        if (const int parent = m_elements[std::size_t(e)].parent; parent >= 0)
            edges[std::size_t(fill[std::size_t(parent)]++)] = e;
        const auto [first, last] = namesOf(e);
        for (int k = first; k < last; ++k)
            if (const auto found = idNode.constFind(m_names[std::size_t(k)]); found != idNode.cend())
                edges[std::size_t(fill[std::size_t(e)]++)] = found.value();
    }
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
        for (const int carrier : it.value())
            edges[std::size_t(fill[std::size_t(idNode.value(it.key()))]++)] = carrier;

    // The deepest path from the root, walked without recursion; a node met
    // again while it is still being walked is a round of names.
    enum : char { unseen, walking, measured };
    std::vector<char> state(std::size_t(nodes), unseen);
    std::vector<int> depth(std::size_t(nodes), 0), next(start.begin(), start.end() - 1);
    std::vector<int> path{0};
    state[0] = walking;
    while (!path.empty()) {
        const int v = path.back();
        if (next[std::size_t(v)] < start[std::size_t(v) + 1]) {
            const int u = edges[std::size_t(next[std::size_t(v)]++)];
            if (state[std::size_t(u)] == walking)
                return false;
            if (state[std::size_t(u)] == unseen) {
                state[std::size_t(u)] = walking;
                path.push_back(u);
            } else {
                depth[std::size_t(v)] = std::max(depth[std::size_t(v)], depth[std::size_t(u)]);
            }
            continue;
        }
        // An element is a level of its own; an id only leads on.
        if (v < elements)
            ++depth[std::size_t(v)];
        if (depth[std::size_t(v)] > maxSvgDepth)
            return false;
        state[std::size_t(v)] = measured;
        path.pop_back();
        if (!path.empty())
            depth[std::size_t(path.back())] = std::max(depth[std::size_t(path.back())], depth[std::size_t(v)]);
    }
    return true;
}
