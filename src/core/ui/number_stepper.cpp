/*
 * Holds a value with its bounds and step, and announces a change to any of them through one shared
 * signal, since canDecrease and canIncrease depend on both value and bounds. The bounds only
 * decide whether a button acts; setValue does not clamp.
 */
#include "core/ui/number_stepper.h"

namespace vantrel {

NumberStepper::NumberStepper(QObject *parent)
    : QObject(parent) {}

void NumberStepper::setMinimum(int minimum) {
  if (m_minimum == minimum)
    return;
  m_minimum = minimum;
  emit changed();
}

void NumberStepper::setMaximum(int maximum) {
  if (m_maximum == maximum)
    return;
  m_maximum = maximum;
  emit changed();
}

void NumberStepper::setStep(int step) {
  if (m_step == step)
    return;
  m_step = step;
  emit changed();
}

void NumberStepper::setValue(int value) {
  if (m_value == value)
    return;
  m_value = value;
  emit changed();
}

void NumberStepper::decrease() {
  if (canDecrease())
    setValue(m_value - m_step);
}

void NumberStepper::increase() {
  if (canIncrease())
    setValue(m_value + m_step);
}

} // namespace vantrel

#include "moc_number_stepper.cpp"
