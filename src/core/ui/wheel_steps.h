#pragma once

#include <QObject>
#include <QPoint>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Turns a mouse wheel's turns into whole steps through a list of values, for
// controls that move one value at a time (a picker's column). A notch of an
// ordinary wheel is 120 (eighths of a degree) and one step; finer wheels and
// touchpads send parts of a notch, which add up until they make one. Turning
// the wheel towards the user moves to the next value, as a list scrolled down
// shows the values below.
class WheelSteps : public QObject {
  Q_OBJECT
  QML_ELEMENT

public:
  explicit WheelSteps(QObject *parent = nullptr);

  // The whole steps that a turn by `angleDelta` (a wheel event's) makes
  // together with what earlier turns left over; positive is forwards. Only
  // the vertical turn counts, and a turn the other way drops the rest.
  Q_INVOKABLE int take(QPoint angleDelta);

  // `index` moved by `steps` among `count` values: round past the ends when
  // `wrap`, held at the first and last value otherwise.
  Q_INVOKABLE static int moved(int index, int steps, int count, bool wrap);

private:
  int m_rest = 0;
};

} // namespace vantrel
