/*
 * Keeps a position current by listening to both parent chains. Setting either item runs rewire(),
 * which drops the old connections, follows each chain up to its root and ends in update(). From
 * then on a moved ancestor leads straight to update().
 */
#include "core/ui/scene_position_tracker.h"

namespace vantrel {

ScenePositionTracker::ScenePositionTracker(QObject *parent)
    : QObject(parent) {}

ScenePositionTracker::~ScenePositionTracker() {
  for (const auto &c : std::as_const(m_connections))
    disconnect(c);
}

void ScenePositionTracker::setItem(QQuickItem *item) {
  if (m_item == item)
    return;
  m_item = item;
  emit itemChanged();
  rewire();
}

void ScenePositionTracker::setRelativeTo(QQuickItem *item) {
  if (m_relativeTo == item)
    return;
  m_relativeTo = item;
  emit relativeToChanged();
  rewire();
}

void ScenePositionTracker::rewire() {
  for (const auto &c : std::as_const(m_connections))
    disconnect(c);
  m_connections.clear();
  watchChain(m_item);
  watchChain(m_relativeTo);
  update();
}

void ScenePositionTracker::watchChain(QQuickItem *item) {
  // A null item makes an empty chain. Rebuilding is queued because rewire() clears the very
  // connections that deliver these signals, and a destroyed item should be gone before the chain
  // is walked again.
  for (QQuickItem *i = item; i; i = i->parentItem()) {
    m_connections << connect(i, &QQuickItem::xChanged, this, &ScenePositionTracker::update)
                  << connect(i, &QQuickItem::yChanged, this, &ScenePositionTracker::update)
                  // A new ancestor brings a new chain to follow.
                  << connect(i, &QQuickItem::parentChanged, this, &ScenePositionTracker::rewire,
                             Qt::QueuedConnection)
                  << connect(i, &QObject::destroyed, this, &ScenePositionTracker::rewire,
                             Qt::QueuedConnection);
  }
}

void ScenePositionTracker::update() {
  QPointF p;
  if (m_item && m_relativeTo)
    p = m_item->mapToItem(m_relativeTo, QPointF(0, 0));
  else if (m_item)
    p = m_item->mapToScene(QPointF(0, 0));
  // Two chains that move together recompute the same point, so nothing is emitted.
  if (p == m_position)
    return;
  m_position = p;
  emit positionChanged();
}

} // namespace vantrel

#include "moc_scene_position_tracker.cpp"
