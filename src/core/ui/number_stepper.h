#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// A number changed in steps by minus and plus buttons. Each button works
// only while the value is on its side of the bound, and a step is taken
// whole: 50 in steps of 15 above 15 goes to 35, 20 and 5.
class NumberStepper : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum NOTIFY changed)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY changed)
  Q_PROPERTY(int step READ step WRITE setStep NOTIFY changed)
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY changed)
  Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY changed)
  Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY changed)

public:
  explicit NumberStepper(QObject *parent = nullptr);

  int minimum() const { return m_minimum; }
  void setMinimum(int minimum);
  int maximum() const { return m_maximum; }
  void setMaximum(int maximum);
  int step() const { return m_step; }
  void setStep(int step);
  int value() const { return m_value; }
  void setValue(int value);

  bool canDecrease() const { return m_value > m_minimum; }
  bool canIncrease() const { return m_value < m_maximum; }

  Q_INVOKABLE void decrease();
  Q_INVOKABLE void increase();

signals:
  void changed();

private:
  int m_minimum = 0;
  int m_maximum = 0;
  int m_step = 1;
  int m_value = 0;
};

} // namespace vantrel
