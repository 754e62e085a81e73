#pragma once

#include "core/commands/pending_command.h"
#include "features/calendar/setup/work_week_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The work-hours dialog's state: a weekday's start and end, and its save.
// Opens on the stored times of a work day, on 08:00 and 20:00 otherwise.
class WorkHoursForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(vantrel::WorkDayLine line READ line WRITE setLine NOTIFY changed)
  Q_PROPERTY(int startHour READ startHour NOTIFY changed)
  Q_PROPERTY(int startMinute READ startMinute NOTIFY changed)
  Q_PROPERTY(int endHour READ endHour NOTIFY changed)
  Q_PROPERTY(int endMinute READ endMinute NOTIFY changed)
  Q_PROPERTY(QString startText READ startText NOTIFY changed)
  Q_PROPERTY(QString endText READ endText NOTIFY changed)

public:
  explicit WorkHoursForm(QObject *parent = nullptr);

  WorkDayLine line() const { return m_line; }
  void setLine(const WorkDayLine &line);
  int startHour() const { return m_startHour; }
  int startMinute() const { return m_startMinute; }
  int endHour() const { return m_endHour; }
  int endMinute() const { return m_endMinute; }
  QString startText() const;
  QString endText() const;

  Q_INVOKABLE void setStart(int hour, int minute);
  Q_INVOKABLE void setEnd(int hour, int minute);
  // Writes the day as a work day with these times; the end is not compared
  // with the start.
  Q_INVOKABLE vantrel::PendingCommand *save();

signals:
  void changed();

private:
  WorkDayLine m_line;
  int m_startHour = 8;
  int m_startMinute = 0;
  int m_endHour = 20;
  int m_endMinute = 0;
};

} // namespace vantrel
