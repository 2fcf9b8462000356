/*
 * Lists points from the global point list in a modeless dialog and marks the chosen one on the
 * map. UpdateTree walks the list, counts objects, filters the points and passes those it keeps to
 * addPoint, which stores a copy and builds the entry. Entry and copy share the same position, and
 * currentChanged relies on that to get from a tree row back to the coordinates for the marker.
 */
#include "windows/visobjform.h"

#include "commandfacets/commandfacets.h"
#include "core/codetable.h"
#include "core/dialogbuttons.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The description of the point's code in the code table; empty when the
// table lacks it.
QString treeCodeDescription(const punkttype &point)
{
    // row is only meaningful when found is true, so the table is not indexed otherwise.
    int row = 0;
    bool found = false;
    findKode(trimBlanks(baseKode(point.pkode)), row, found);
    return found ? trimBlanks(kodeTab[size_t(row)].beskriv) : QString();
}

}  // namespace

namespace {

// The marker of the point chosen in the tree.
constexpr int visObjMarker = 4;

}  // namespace

TVisObjF::TVisObjF(CommandFrame &frame, MapView &map, QWidget *parent)
    : QDialog(parent), m_frame(frame), m_map(map)
{
    setObjectName(QStringLiteral("TVisObjF"));
    setWindowTitle(QStringLiteral("Vis"));
    setWindowFlag(Qt::Tool);
    setModal(false);
    VirtualStringTree1 = new QTreeWidget(this);
    VirtualStringTree1->setObjectName(QStringLiteral("VirtualStringTree1"));
    VirtualStringTree1->setColumnCount(1);
    Label1 = new QLabel(this);
    const OkCancelButtons luk = addOkCancelButtons(
        *this, OkAccepts::No,
        {.okCaption = nullptr, .cancelName = nullptr, .cancelCaption = "&Luk", .cancelDoes = CancelDoes::Nothing});
    Button2 = luk.cancel;
    // Auto-default buttons in a QDialog react to Enter; with this off, Enter in the tree does not
    // end the command.
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, [this] {
        m_frame.endCommand();
        close();
    });
    connect(VirtualStringTree1, &QTreeWidget::currentItemChanged, this, [this] { currentChanged(); });
    luk.row->insertWidget(0, Label1, 1);
    auto *column = new QVBoxLayout(this);
    column->addWidget(VirtualStringTree1, 1);
    column->addLayout(luk.row);
}

void TVisObjF::addPoint(const punkttype &point, const QString &title, bool withCheckBox)
{
    // Stored before the entry is created, so a top-level row never lacks its record.
    m_points.push_back(point);
    auto *entry = new QTreeWidgetItem(VirtualStringTree1, {title});
    QFont bold = entry->font(0);
    bold.setBold(true);
    entry->setFont(0, bold);
    // An item shows a check box only once a check state has been set, so the other entries stay
    // plain.
    if (withCheckBox)
        entry->setCheckState(0, point.selected ? Qt::Checked : Qt::Unchecked);
    double first = 0, second = 0;
    internalToFile(axisOrder, point.xp, point.yp, first, second);
    const QString texts[6] = {point.pkode,
                              trimBlanks(fmtXY(first)),
                              trimBlanks(fmtXY(second)),
                              trimBlanks(fmtZ(point.zp)),
                              point.oprind,
                              QString::number(point.grp)};
    // Paired with texts by index: a new value needs its hint at the same position and a higher
    // loop bound.
    const QString hints[6] = {QStringLiteral("Punktkode"), axisNameX, axisNameY, axisNameZ,
                              QStringLiteral("Oprindelse"), QStringLiteral("Gruppe")};
    for (int i = 0; i < 6; ++i) {
        auto *child = new QTreeWidgetItem(entry, {texts[i]});
        child->setToolTip(0, hints[i]);
    }
    entry->setExpanded(true);
}

void TVisObjF::UpdateTree(PointTree tree)
{
    VirtualStringTree1->clear();
    m_points.clear();
    VirtualStringTree1->setHeaderLabel(QString());
    int objectNr = 0;
    // Seeded as if an object had just ended, so the first point counted opens object 1.
    int previousGkod = gkOpenEnd;
    if (tree == PointTree::SelectedPoints) {
        for (const punkttype *p = pktFirst; p; p = p->next) {
            // Counted before the filter, so unselected and deleted points still move the number
            // on. With objects of 3 and 2 points and only the fifth selected, objectNr is 2, but
            // the title carries no number because that point does not start its object.
            const bool starts = endsObject(previousGkod);
            previousGkod = p->gkod;
            if (starts)
                ++objectNr;
            if (!p->selected || p->slettet != 0)
                continue;
            if (m_points.empty())
                VirtualStringTree1->setHeaderLabel(QStringLiteral("Valgte punkter"));
            QString title = trimBlanks(p->pktnr);
            if (starts)
                title += QStringLiteral(" (") + QString::number(objectNr) + QStringLiteral(")");
            addPoint(*p, title, false);
        }
    } else {
        for (const punkttype *p = pktFirst; p; p = p->next) {
            // Here the filter comes first: points passed over change neither objectNr nor
            // previousGkod.
            if (!p->vis || !p->scaleOK)
                continue;
            if (endsObject(previousGkod))
                ++objectNr;
            previousGkod = p->gkod;
            // objectNr never falls, so the walk can stop after the wanted object. With curObjNr 2
            // and objects of 3 and 2 drawn points, points 1 to 3 are passed over, 4 and 5 listed,
            // and a sixth ends the loop.
            if (objectNr > curObjNr)
                break;
            if (objectNr != curObjNr)
                continue;
            if (m_points.empty())
                VirtualStringTree1->setHeaderLabel(QStringLiteral("Objektnr: ") + QString::number(curObjNr) +
                                                   QStringLiteral(" (") + treeCodeDescription(*p) + QStringLiteral(")"));
            addPoint(*p, trimBlanks(p->pktnr), true);
        }
    }
    Label1->setText(QStringLiteral("Antal punkter: ") + QString::number(m_points.size()));
}

void TVisObjF::currentChanged()
{
    QTreeWidgetItem *item = VirtualStringTree1->currentItem();
    if (!item) {
        m_map.hideMarker(visObjMarker);
        return;
    }
    // The tree has two levels, so one step up from a value reaches its point: choosing the height
    // under the third entry gives index 2.
    if (item->parent())
        item = item->parent();
    const int index = VirtualStringTree1->indexOfTopLevelItem(item);
    if (index >= 0 && index < int(m_points.size())) {
        const punkttype &point = m_points[size_t(index)];
        m_map.showMarker(visObjMarker, trimBlanks(point.pktnr), point.xp, point.yp);
    }
}

void TVisObjF::closeEvent(QCloseEvent *event)
{
    m_map.hideMarker(visObjMarker);
    QDialog::closeEvent(event);
}
