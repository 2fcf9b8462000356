#include "webservices/layerpicker.h"

#include "core/dialogbuttons.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int layerNameRole = Qt::UserRole + 1;

QStringList splitServiceList(const QString &text)
{
    QStringList items = text.split(QLatin1Char(','));
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

}  // namespace

TSelLayersF::TSelLayersF(const Capabilities &caps, const QString &layers, const QString &styles, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vælg Temaer"));
    setMinimumSize(350, 150);
    LayerTree = new QTreeWidget(this);
    LayerTree->setColumnCount(2);
    LayerTree->setHeaderLabels({QStringLiteral("Tema"), QStringLiteral("Stil")});
    LayerTree->setRootIsDecorated(false);
    LayerTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    const QStringList chosen = splitServiceList(layers);
    const QStringList chosenStyles = splitServiceList(styles);
    for (const CapabilityLayer &layer : caps.layers) {
        auto *row = new QTreeWidgetItem(LayerTree);
        const QString indent(2 * std::max(0, layer.depth - 1), QLatin1Char(' '));
        if (layer.name.isEmpty()) {
            row->setText(0, indent + layer.title);
            row->setFlags(Qt::ItemIsEnabled);
            continue;
        }
        row->setText(0, indent + layer.title + QLatin1Char('|') + layer.name);
        row->setData(0, layerNameRole, layer.name);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        const qsizetype at = chosen.indexOf(layer.name);
        row->setCheckState(0, at >= 0 ? Qt::Checked : Qt::Unchecked);
        if (layer.styles.isEmpty())
            continue;
        auto *box = new QComboBox(LayerTree);
        box->addItem(QStringLiteral("(standard)"), QString());
        for (const CapabilityStyle &style : layer.styles) {
            box->addItem(style.title.isEmpty() ? style.name : style.title + QStringLiteral(" | ") + style.name,
                         style.name);
            box->setItemData(box->count() - 1, style.legendUrl, Qt::ToolTipRole);
        }
        if (at >= 0 && at < chosenStyles.size()) {
            const int index = box->findData(chosenStyles[at]);
            if (index > 0)
                box->setCurrentIndex(index);
        }
        LayerTree->setItemWidget(row, 1, box);
    }

    const OkCancelButtons okCancel = addOkCancelButtons(*this, OkAccepts::Yes, {.okName = "OKBtn", .cancelName = "CancelBtn"});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LayerTree);
    resize(480, 360);
    layout->addLayout(okCancel.row);
}

QString TSelLayersF::chosenLayers() const
{
    QStringList names;
    for (int i = 0; i < LayerTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = LayerTree->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked)
            names.append(row->data(0, layerNameRole).toString());
    }
    return names.join(QLatin1Char(','));
}

QString TSelLayersF::chosenStyles() const
{
    QStringList names;
    for (int i = 0; i < LayerTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = LayerTree->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        const auto *box = qobject_cast<QComboBox *>(LayerTree->itemWidget(row, 1));
        names.append(box ? box->currentData().toString() : QString());
    }
    // Only defaults: no style list at all.
    if (std::all_of(names.cbegin(), names.cend(), [](const QString &n) { return n.isEmpty(); }))
        return QString();
    return names.join(QLatin1Char(','));
}

bool pickWmsLayers(const Capabilities &caps, QString &layers, QString &styles, QWidget *parent)
{
    TSelLayersF dialog(caps, layers, styles, parent);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return false;
    layers = dialog.chosenLayers();
    styles = dialog.chosenStyles();
    return true;
}
