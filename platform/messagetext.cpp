#include "platform/messagetext.h"

#include "platform/windowplace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// The height the box's lines take when wrapped at textWidth, as the plain
// text box lays them out: each line as high as the font's line spacing
// (its leading included), a block's lines one below the other.
qreal wrappedHeight(const QPlainTextEdit &box, qreal textWidth)
{
    const QTextDocument *document = box.document();
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(box.lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap : box.wordWrapMode());
    qreal height = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), box.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(textWidth);
            height += line.height();
            if (line.leading() < 0)
                height += std::ceil(line.leading());
        }
        layout.endLayout();
    }
    return height;
}

// The width of the box's widest line, unwrapped, as the box lays its
// lines out: the font's advance of a text (QFontMetricsF) may be a pixel
// narrower than its laid-out line, which the box then wraps.
qreal widestLine(const QPlainTextEdit &box)
{
    QTextOption option = box.document()->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    qreal widest = 0;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), box.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(std::numeric_limits<int>::max() / 2);
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    return widest;
}

// An entry as high as its text wrapped within the list's width.
class WrappingDelegate : public QStyledItemDelegate {
public:
    explicit WrappingDelegate(QAbstractItemView &view) : QStyledItemDelegate(&view), m_view(view) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        item.features |= QStyleOptionViewItem::WrapText;
        const int width = std::max(1, m_view.viewport()->width());
        item.rect = QRect(0, 0, width, 1 << 16);
        const QWidget *widget = item.widget ? item.widget : &m_view;
        const QSize size = widget->style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
        return {std::min(size.width(), width), size.height()};
    }

private:
    QAbstractItemView &m_view;
};

}  // namespace

void wrapMessageLines(QPlainTextEdit &box)
{
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize wholeTextSize(const QPlainTextEdit &box, const QSize &least, const QSize &most)
{
    box.ensurePolished();  // the font the box will show its text in
    const qreal margin = box.document()->documentMargin();
    const int frame = 2 * box.frameWidth();
    // Around the text: the box's frame, the document's margins on both
    // sides, and the caret's pixel.
    const int across = frame + int(std::ceil(2 * margin)) + box.cursorWidth() + 1;
    // The box shows every line while the lines' height stays within its
    // inside less a margin above and below and a pixel.
    const int down = frame + int(std::ceil(2 * margin)) + 1;
    const bool barAlways = box.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const int bar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box);
    const int mostWidth = std::max(least.width(), most.width());
    const int mostHeight = std::max(least.height(), most.height());

    const int natural = int(std::ceil(widestLine(box))) + across + (barAlways ? bar : 0);
    int width = std::clamp(natural, least.width(), mostWidth);
    auto heightAt = [&](int boxWidth, bool withBar) {
        const qreal textWidth = boxWidth - across - (withBar ? bar : 0);
        return int(std::ceil(wrappedHeight(box, std::max<qreal>(textWidth, 1)))) + down;
    };
    int height = heightAt(width, barAlways);
    if (height > mostHeight) {
        // It scrolls: its scroll bar takes room beside the text.
        if (!barAlways)
            width = std::min(width + bar, mostWidth);
        height = mostHeight;
    }
    return {width, std::max(height, least.height())};
}

QSize fitWholeText(QPlainTextEdit &box, const QSize &least, const QSize &most)
{
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QSize size = wholeTextSize(box, least, most);
    const int unbounded = wholeTextSize(box, least, QSize(most.width(), std::numeric_limits<int>::max() / 4)).height();
    const bool scrolls = unbounded > std::max(least.height(), most.height());
    box.setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box.resize(size);
    return size;
}

QSize mostMessageBox(const QSize &room, const QWidget *owner)
{
    const QRect area = screenAreaOf(owner);
    return {int(area.width() * messageScreenShare) - room.width(), int(area.height() * messageScreenShare) - room.height()};
}

void fitMessageBox(QMessageBox &box, const QWidget *owner)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const int index = grid && label ? grid->indexOf(label) : -1;
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    auto *text = new QPlainTextEdit(&box);
    text->setObjectName(QStringLiteral("messageText"));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setFocusPolicy(Qt::NoFocus);  // the buttons keep the keyboard
    text->viewport()->setAutoFillBackground(false);
    text->setPlainText(box.text());
    wrapMessageLines(*text);
    label->hide();
    grid->addWidget(text, row, column, rows, columns, Qt::AlignTop);

    // Around the text: the margins, the icon beside it and the buttons
    // below it, each with the spacing the style puts between them, as the
    // grid lays them out around a text box larger than any of them.
    const QSize probe(1 << 13, 1 << 13);
    text->setFixedSize(probe);
    grid->invalidate();
    const QSize room = grid->totalMinimumSize() - probe;
    text->setFixedSize(fitWholeText(*text, QSize(0, 0), mostMessageBox(room, owner)));
}

void wrapListEntries(QListView &list)
{
    list.setWordWrap(true);
    list.setTextElideMode(Qt::ElideNone);
    list.setUniformItemSizes(false);
    list.setResizeMode(QListView::Adjust);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setItemDelegate(new WrappingDelegate(list));
}

}  // namespace platform
