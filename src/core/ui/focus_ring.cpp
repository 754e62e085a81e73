/*
 * Draws a focus ring by moving one shared item per window between controls. Each FocusRing holds
 * its own settings, and update() decides whether it should have the ring, takes it from the
 * previous owner, attaches it to the target and styles it; place() then sets the geometry. The
 * state they share is a SharedRing found under the window, whose owner says which FocusRing may
 * move or hide the item. release() gives the ring up.
 */
#include "core/ui/focus_ring.h"

#include "core/theme/colors.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqml.h>

namespace vantrel {
namespace {

// The window's one ring and the control it is on now; a child of the
// window, so the ring outlives any control it was drawn around.
class SharedRing : public QObject {
public:
  explicit SharedRing(QQuickWindow *window)
      : QObject(window) {
    // The class has no Q_OBJECT, so findChild() matches it as a plain QObject and the name alone
    // tells it apart. Both lookups must use this same name.
    setObjectName(QStringLiteral("sharedFocusRing"));
  }
  QPointer<QQuickItem> item;
  // The FocusRing that may place the ring now; null when it has been given up or its owner was
  // destroyed.
  QPointer<FocusRing> owner;
};

SharedRing *sharedRingOf(QQuickWindow *window) {
  auto *shared = window->findChild<SharedRing *>(QStringLiteral("sharedFocusRing"),
                                                 Qt::FindDirectChildrenOnly);
  return shared ? shared : new SharedRing(window);
}

// Made on first use from the module's QML, in the engine of the control
// that first shows it.
QQuickItem *ringItem(SharedRing *shared, QObject *control) {
  if (!shared->item) {
    QQmlEngine *engine = qmlEngine(control);
    // Without an engine or a usable component nothing is stored, so the next update() tries again.
    if (!engine)
      return nullptr;
    QQmlComponent component(engine,
                            QUrl(QStringLiteral("qrc:/Vantrel/core/ui/FocusRingLines.qml")));
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
      qWarning().noquote() << component.errorString();
      return nullptr;
    }
    item->setParent(shared);
    item->setObjectName(QStringLiteral("focusRing"));
    // The ring becomes a child of the item it surrounds, so a high z draws it above that item's
    // other children with a lower one.
    item->setZ(1000);
    shared->item = item;
  }
  return shared->item;
}

} // namespace

FocusRing::FocusRing(QObject *parent)
    : QObject(parent) {}

FocusRing::~FocusRing() {
  release();
}

// Declared inside its control: the item it goes around is known once the
// QML around it is made.
void FocusRing::componentComplete() {
  // Until here update() returns at once, so properties set during creation are stored without
  // touching the ring.
  m_complete = true;
  if (auto *item = qobject_cast<QQuickItem *>(parent()))
    connect(item, &QQuickItem::windowChanged, this, [this] {
      // The focus watch is tied to a window, so it has to be renewed when the item enters one or
      // moves to another.
      if (m_followsFocus)
        update();
    });
  update();
}

void FocusRing::setShown(bool shown) {
  if (m_shown == shown)
    return;
  m_shown = shown;
  update();
  emit changed();
}

void FocusRing::setDark(bool dark) {
  if (m_dark == dark)
    return;
  m_dark = dark;
  update();
  emit changed();
}

void FocusRing::setCornerRadius(qreal radius) {
  if (qFuzzyCompare(m_cornerRadius, radius))
    return;
  m_cornerRadius = radius;
  update();
  emit changed();
}

void FocusRing::setOutset(qreal outset) {
  if (qFuzzyCompare(m_outset, outset))
    return;
  m_outset = outset;
  update();
  emit changed();
}

void FocusRing::setColor(const QColor &color) {
  if (m_color == color)
    return;
  m_color = color;
  update();
  emit changed();
}

void FocusRing::setTarget(QQuickItem *target) {
  if (m_target == target)
    return;
  // Done before m_target changes: release() may need around() to give the old target, to find the
  // window holding the ring.
  release();
  m_target = target;
  update();
  emit changed();
}

void FocusRing::setFollowsFocus(bool follows) {
  if (m_followsFocus == follows)
    return;
  m_followsFocus = follows;
  update();
  emit changed();
}

void FocusRing::setBoxSize(const QSizeF &size) {
  if (m_boxSize == size)
    return;
  m_boxSize = size;
  // The size affects the geometry alone, so the target and colours need no new look.
  place();
  emit changed();
}

QColor FocusRing::lineColor() const {
  if (m_color.isValid())
    return m_color;
  return colors::named(m_dark ? colors::focusRingDark : colors::focusRingLight);
}

QColor FocusRing::haloColor() const {
  return colors::named(m_dark ? colors::focusRingLight : colors::focusRingDark);
}

QQuickItem *FocusRing::around() const {
  return m_target ? m_target.data() : qobject_cast<QQuickItem *>(parent());
}

QQuickItem *FocusRing::ringed() const {
  QQuickItem *base = around();
  if (!m_followsFocus || !base)
    return base;
  QQuickWindow *window = base->window();
  QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
  return focused && focused != base && base->isAncestorOf(focused) ? focused : nullptr;
}

// Following the keys: every move of the window's focus may move the ring.
void FocusRing::watchWindow() {
  QQuickItem *base = around();
  QQuickWindow *window = m_followsFocus && base ? base->window() : nullptr;
  // update() comes through here each time, including from the watched signal itself; an unchanged
  // window keeps its connection.
  if (window == m_watched)
    return;
  disconnect(m_focusWatch);
  // Null when focus is not followed or the item has no window; the old watch is then already cut.
  m_watched = window;
  if (window)
    m_focusWatch = connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusRing::update);
}

void FocusRing::update() {
  if (!m_complete)
    return;
  watchWindow();
  QQuickItem *target = ringed();
  QQuickWindow *window = target ? target->window() : nullptr;
  if (!m_shown || !window) {
    release();
    return;
  }
  SharedRing *shared = sharedRingOf(window);
  QQuickItem *ring = ringItem(shared, parent());
  if (!ring)
    return;
  // The previous owner drops its size connections and hides the ring before it moves;
  // setVisible(true) at the end shows it again.
  if (shared->owner && shared->owner != this)
    shared->owner->release();
  // A mere change of colour or radius skips this block and keeps the parent and connections as
  // they are.
  if (shared->owner != this || ring->parentItem() != target) {
    // Both this and m_ringed must be set before place() runs, which otherwise returns without
    // doing anything.
    shared->owner = this;
    m_ringed = target;
    ring->setParentItem(target);
    for (const QMetaObject::Connection &c : std::as_const(m_follow))
      disconnect(c);
    // Only size is followed: as a child of the target, the ring moves with it.
    m_follow = {connect(target, &QQuickItem::widthChanged, this, &FocusRing::place),
                connect(target, &QQuickItem::heightChanged, this, &FocusRing::place)};
  }
  // A corner of 8 with an outset of 4 gives 12; a negative outset larger than the corner gives 0.
  ring->setProperty("radius", qMax<qreal>(0, m_cornerRadius + m_outset));
  ring->setProperty("lineColor", lineColor());
  ring->setProperty("haloColor", haloColor());
  place();
  ring->setVisible(true);
}

void FocusRing::place() {
  QQuickItem *target = m_ringed;
  QQuickWindow *window = target ? target->window() : nullptr;
  SharedRing *shared = window ? sharedRingOf(window) : nullptr;
  // setBoxSize() calls this even on a FocusRing that does not hold the ring, and it must not move
  // another's.
  if (!shared || shared->owner != this || !shared->item)
    return;
  // An unset QSizeF counts as empty, as does one with a zero side, and gives way to the target's
  // own size.
  const QSizeF box = m_boxSize.isEmpty() ? target->size() : m_boxSize;
  // A 20 by 20 box in a 100 by 40 item with outset 4 puts the ring at (36, 6), 28 units wide and
  // high.
  shared->item->setPosition(QPointF((target->width() - box.width()) / 2 - m_outset,
                                    (target->height() - box.height()) / 2 - m_outset));
  shared->item->setSize(QSizeF(box.width() + 2 * m_outset, box.height() + 2 * m_outset));
}

void FocusRing::release() {
  for (const QMetaObject::Connection &c : std::as_const(m_follow))
    disconnect(c);
  m_follow.clear();
  // m_ringed is null if this object does not hold the ring or the item is gone; around() may still
  // lead to the window.
  QQuickItem *target = m_ringed ? m_ringed.data() : around();
  m_ringed = nullptr;
  QQuickWindow *window = target ? target->window() : nullptr;
  if (!window)
    return;
  // Looked up directly, since sharedRingOf() would create a SharedRing just to release it.
  auto *shared = window->findChild<SharedRing *>(QStringLiteral("sharedFocusRing"),
                                                 Qt::FindDirectChildrenOnly);
  // Another FocusRing may have the ring by now, and must not have it hidden.
  if (shared && shared->owner == this) {
    if (shared->item)
      shared->item->setVisible(false);
    shared->owner = nullptr;
  }
}

} // namespace vantrel
