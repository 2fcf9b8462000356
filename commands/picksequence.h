#pragma once
// The picks of a map command, owned by the command: which of several picks
// comes next (PickSequence), and the rectangle of two corners
// (RectanglePick): the first corner, the red rectangle that follows the
// mouse from it, the second corner. A command row names its sequence
// (CommandRow::picks) so that the command frame starts it again with the
// command, and so that the mouse-move feedback and the coordinate readout
// find the running command's picks (nextPickOf, commands/commandtable.h);
// commands read their own.
// GUI thread only.

#include <QPoint>
#include <QPointF>
#include <QString>

#include <functional>

struct RubberBand;

class PickSequence {
public:
    // A command keeps what it picked beside the sequence in a type of its
    // own derived from it.
    virtual ~PickSequence() = default;

    // The next pick, 1 the first.
    int next() const { return m_next; }
    bool isFirst() const { return m_next == 1; }
    // Pick `step` comes next.
    void goTo(int step) { m_next = step; }
    // The pick after this one comes next.
    void advance() { goTo(m_next + 1); }
    // The first pick comes next.
    void restart() { goTo(1); }

private:
    int m_next = 1;
};

class RectanglePick : public PickSequence {
public:
    // prompt shows "Udpeg 2. punkt" once the first corner is picked; the
    // first corner starts band (the map view's rubber band), when given.
    explicit RectanglePick(std::function<void(const QString &)> prompt, RubberBand *band = nullptr)
        : m_prompt(std::move(prompt)), m_band(band)
    {
    }

    // The second corner is next.
    bool secondPending() const { return next() == 2; }
    // The first corner at pixel `at` of the map, map position `world`: the
    // anchor of the rectangle that follows the mouse; the second corner is
    // next.
    void pickFirst(QPoint at, QPointF world = {});
    // The second corner was picked: the next click is a first corner again.
    void pickSecond() { restart(); }

    QPoint firstPixel() const { return m_firstPixel; }
    QPointF firstWorld() const { return m_firstWorld; }
    // A second corner at `at` spans no rectangle: it shares the first
    // corner's column or row.
    bool isFlat(QPoint at) const { return at.x() == m_firstPixel.x() || at.y() == m_firstPixel.y(); }

private:
    std::function<void(const QString &)> m_prompt;
    RubberBand *m_band = nullptr;
    QPoint m_firstPixel;
    QPointF m_firstWorld;
};

// Within this many pixels of the anchor, Ctrl aligns an axis to it.
inline constexpr int anchorAlignPixels = 40;

// The cursor with each axis that lies less than anchorAlignPixels from the
// anchor's set to the anchor's: Ctrl draws axis-parallel legs. The click
// of a drawing applies the same rule.
QPoint alignToAnchor(QPoint cursor, QPoint anchor);
