#pragma once
// The lines of one reading that are told together when it ends, in one
// message: how many, and the first few by number. Adding a line costs
// next to nothing, so that a reader of millions of lines can note every
// one it leaves out.

#include <QString>

#include <vector>

class LineTally {
public:
    // At most this many line numbers are named.
    static constexpr int maxNamed = 10;

    void add(int lineNr)
    {
        if (m_count++ < maxNamed)
            m_first.push_back(lineNr);
    }
    int count() const { return m_count; }
    bool empty() const { return m_count == 0; }

    // "1 linje" or "3 linjer".
    QString countText() const;
    // The lines by number: "linje 4", "linje 4, 9 og 12", and beyond
    // maxNamed "linje 4, 9, ..., 30 og 12 flere" ("og 1 mere").
    QString numbersText() const;

private:
    int m_count = 0;
    std::vector<int> m_first;
};
