#pragma once

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The keyboard's focus on a control, shown by the one ring each window has:
// `FocusRing { shown: button.visualFocus }` inside the control (or
// `activeFocus` for items the pointer never gives the keys to) moves the ring
// onto the item it is declared in (or onto `target`) while true.
// The ring (FocusRingLines.qml) is a 2 px line in the look's colour over a
// 1 px halo of the other look's, `outset` beyond the control's edge
// (negative: inside it, for rows that fill a clipped list), following
// `cornerRadius`. One ring for the window rather than one per control: most
// controls never have the keys, and every drawn item costs its scene-graph
// node whether shown or not.
//
// `followsFocus` serves a grid of many cells with one object instead of one
// per cell: the ring goes around whichever item inside the declared item
// (not the item itself) has the keys. `boxSize`, when set, rings a box of
// that size centred in the item instead of the item's own bounds.
class FocusRing : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY changed)
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
  Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
  Q_PROPERTY(qreal outset READ outset WRITE setOutset NOTIFY changed)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
  Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY changed)
  Q_PROPERTY(bool followsFocus READ followsFocus WRITE setFollowsFocus NOTIFY changed)
  Q_PROPERTY(QSizeF boxSize READ boxSize WRITE setBoxSize NOTIFY changed)

public:
  explicit FocusRing(QObject *parent = nullptr);
  ~FocusRing() override;

  bool shown() const { return m_shown; }
  void setShown(bool shown);
  // Whether the control stands on a dark ground (the look's colours).
  bool dark() const { return m_dark; }
  void setDark(bool dark);
  qreal cornerRadius() const { return m_cornerRadius; }
  void setCornerRadius(qreal radius);
  qreal outset() const { return m_outset; }
  void setOutset(qreal outset);
  // The line's colour; unset, the look's.
  QColor color() const { return m_color; }
  void setColor(const QColor &color);
  // What the ring goes around (a style button's background); unset, the
  // item it is declared in.
  QQuickItem *target() const { return m_target; }
  void setTarget(QQuickItem *target);
  bool followsFocus() const { return m_followsFocus; }
  void setFollowsFocus(bool follows);
  QSizeF boxSize() const { return m_boxSize; }
  void setBoxSize(const QSizeF &size);

  // The colours the ring draws with.
  QColor lineColor() const;
  QColor haloColor() const;

  void classBegin() override {}
  void componentComplete() override;

signals:
  void changed();

private:
  QQuickItem *around() const;
  // The item the ring is drawn on now: `around()`, or with `followsFocus`
  // the focused item inside it (null when none is).
  QQuickItem *ringed() const;
  void watchWindow();
  void update();
  void place();
  void release();

  bool m_shown = false;
  bool m_dark = true;
  qreal m_cornerRadius = 0;
  qreal m_outset = 4;
  QColor m_color;
  QPointer<QQuickItem> m_target;
  QList<QMetaObject::Connection> m_follow;
  QPointer<QQuickItem> m_ringed;
  QPointer<QQuickWindow> m_watched;
  QMetaObject::Connection m_focusWatch;
  bool m_followsFocus = false;
  QSizeF m_boxSize;
  bool m_complete = false;
};

} // namespace vantrel
