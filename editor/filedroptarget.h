#pragma once
// TDragFilesTrg: lets files be dropped from the desktop's file manager onto
// a widget. It watches the target's events: a drop of files fills FileList
// (full names, in the order the drop lists them) and DropPoint, and calls
// OnDrop; the drop is not passed on to the target. Every other event
// reaches the target as before (so does a drag of text). Files are refused,
// with the no-drop cursor, while Enabled is false.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

class TDragFilesTrg : public QObject {
    Q_OBJECT
public:
    explicit TDragFilesTrg(QObject *owner = nullptr);
    ~TDragFilesTrg() override;

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // The widget that receives drops; nullptr only detaches. A target that
    // is destroyed leaves Target() nullptr.
    QWidget *Target() const { return m_target; }
    void setTarget(QWidget *target);

    // Called after a drop, with the component as sender.
    std::function<void(TDragFilesTrg *sender)> OnDrop;

    QStringList FileList;
    int FileCount() const { return int(FileList.size()); }
    QPoint DropPoint;  // in the target's coordinates

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void detach();

    bool m_enabled = true;
    QPointer<QWidget> m_target;
    bool m_targetAcceptedDrops = false;  // given back when detached
};
