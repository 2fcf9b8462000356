#pragma once
// "Vælg Temaer": the layers of a WMS capabilities document as a check list,
// indented by their nesting, each with its title and name, and a style to
// choose among the layer's styles (its legend address as the hint). The
// ticked layers become the service's Layers (names joined by ",", in list
// order) and Styles (the chosen style of each, "" for the default), so that
// the two lists stay aligned. Layers without a name only group others and
// cannot be ticked.

#include "webservices/capabilities.h"

#include <QDialog>

class QTreeWidget;

class TSelLayersF : public QDialog {
    Q_OBJECT
public:
    // Ticked: the names in layers; styles picks each one's style.
    TSelLayersF(const Capabilities &caps, const QString &layers, const QString &styles, QWidget *parent = nullptr);

    // What is ticked now, as the service keeps it.
    QString chosenLayers() const;
    QString chosenStyles() const;

    QTreeWidget *LayerTree;  // column 0: tick, title | name; column 1: style
};

// Shows the picker; on OK layers and styles get what was chosen. False when
// cancelled (both unchanged).
bool pickWmsLayers(const Capabilities &caps, QString &layers, QString &styles, QWidget *parent = nullptr);
