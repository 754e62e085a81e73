#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Follows where `item` sits in the coordinates of `relativeTo`, also while
// an ancestor moves (a scrolled list, a relaid row). Frosted cards use it to
// paint the part of the backdrop that lies behind them without polling.
class ScenePositionTracker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
  Q_PROPERTY(QQuickItem *relativeTo READ relativeTo WRITE setRelativeTo NOTIFY relativeToChanged)
  Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)

public:
  explicit ScenePositionTracker(QObject *parent = nullptr);
  ~ScenePositionTracker() override;

  QQuickItem *item() const { return m_item; }
  void setItem(QQuickItem *item);
  QQuickItem *relativeTo() const { return m_relativeTo; }
  void setRelativeTo(QQuickItem *item);
  QPointF position() const { return m_position; }

signals:
  void itemChanged();
  void relativeToChanged();
  void positionChanged();

private:
  void rewire();
  void watchChain(QQuickItem *item);
  void update();

  QPointer<QQuickItem> m_item;
  QPointer<QQuickItem> m_relativeTo;
  QPointF m_position;
  QList<QMetaObject::Connection> m_connections;
};

} // namespace vantrel
