#pragma once
// TselLayerF, "Vælg lag/tema": a check list of layer names with "&OK",
// "&Afbryd", "<+>" (check all) and "<->" (uncheck all). The caller adds the
// names unchecked and reads the checked ones after "&OK".

#include <QDialog>
#include <QStringList>

class QListWidget;

class TselLayerF : public QDialog {
    Q_OBJECT
public:
    explicit TselLayerF(QWidget *parent = nullptr);
    void addNames(const QStringList &names);
    // The checked items' texts, in list order.
    QStringList checkedNames() const;
    void checkAll(bool on);

    QListWidget *CheckListBox1;
};
