#include "core/ui/wheel_steps.h"

#include <algorithm>

namespace vantrel {

namespace {
constexpr int kNotch = 120;
}

WheelSteps::WheelSteps(QObject *parent)
    : QObject(parent) {}

int WheelSteps::take(QPoint angleDelta) {
  // The wheel turned away from the user (up) gives a positive angle.
  const int turn = -angleDelta.y();
  if (turn == 0)
    return 0;
  if ((turn > 0) != (m_rest > 0))
    m_rest = 0;
  m_rest += turn;
  const int steps = m_rest / kNotch;
  m_rest -= steps * kNotch;
  return steps;
}

int WheelSteps::moved(int index, int steps, int count, bool wrap) {
  if (count <= 0)
    return index;
  if (wrap)
    return ((index + steps) % count + count) % count;
  return std::clamp(index + steps, 0, count - 1);
}

} // namespace vantrel

#include "moc_wheel_steps.cpp"
