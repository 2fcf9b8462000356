#pragma once
// A sequence grown at its end only whose elements never move: they lie in
// chunks of a fixed number, each allocated once when the first of its
// elements is made, so that the address of an element holds until the
// sequence is cleared (which gives the memory back). Growing costs one
// allocation per chunk, not one per few elements as a std::deque's does.

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

template <class T, std::size_t ChunkSize = 4096>
class StableVector {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T &operator[](std::size_t i) { return m_chunks[i / ChunkSize][i % ChunkSize]; }
    const T &operator[](std::size_t i) const { return m_chunks[i / ChunkSize][i % ChunkSize]; }

    // A new element at the end, value-initialised.
    T &emplace_back()
    {
        if (m_size == m_chunks.size() * ChunkSize)
            m_chunks.push_back(std::make_unique<T[]>(ChunkSize));
        T &made = (*this)[m_size];
        made = T{};
        ++m_size;
        return made;
    }

    // A copy of element at the end.
    T &push_back(const T &element)
    {
        T &made = emplace_back();
        made = element;
        return made;
    }

    void clear()
    {
        std::vector<std::unique_ptr<T[]>>().swap(m_chunks);
        m_size = 0;
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T *;
        using reference = const T &;

        const_iterator(const StableVector *of, std::size_t at) : m_of(of), m_at(at) {}
        const T &operator*() const { return (*m_of)[m_at]; }
        const T *operator->() const { return &(*m_of)[m_at]; }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_at == other.m_at; }

    private:
        const StableVector *m_of;
        std::size_t m_at;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

private:
    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::size_t m_size = 0;
};
