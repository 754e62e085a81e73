#pragma once

#include "core/commands/pending_command.h"
#include "core/providers/app_singleton.h"
#include "database/rows.h"
#include "features/calendar/work_week_model.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// What the calendar's set-up column and its dialogs write: the work schedule,
// the gyms and the slot types. Every write starts at once without waiting;
// the watched lists show the stored state, and a failed write is reported
// with a red "Błąd: " and the error. Each returns the write in flight, for
// the control's CommandGate.
class CalendarSetup : public QObject, public AppSingleton<CalendarSetup> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // The day's check box: the line's times and gym, the new state.
  Q_INVOKABLE vantrel::PendingCommand *setWorkDay(const vantrel::WorkDayLine &line, bool isWorkDay);
  // The day's gym drop-down: the line's times, a work day, the chosen gym.
  Q_INVOKABLE vantrel::PendingCommand *chooseGym(const vantrel::WorkDayLine &line,
                                                 const QString &gymId);
  // The work-hours dialog: a work day with the two times, keeping the gym.
  // An end before the start is how a night shift is entered.
  Q_INVOKABLE vantrel::PendingCommand *
  saveWorkHours(const vantrel::WorkDayLine &line, const QString &startTime, const QString &endTime);
  Q_INVOKABLE vantrel::PendingCommand *setGymActive(const QString &gymId, bool isActive);
  // Adds a gym with the trimmed name and address; a blank name adds nothing
  // and returns null.
  Q_INVOKABLE vantrel::PendingCommand *addGym(const QString &name, const QString &address,
                                              const QColor &color);
  // Rewrites the slot type with a new duration and break.
  Q_INVOKABLE vantrel::PendingCommand *updateSlotType(const vantrel::SlotType &slotType,
                                                      int durationMinutes, int breakMinutes);

  // The slot type "Zapisz" writes: the edited numbers, and the id, name,
  // colour, price, active flag and creation time of the one edited.
  static SlotType editedSlotType(const SlotType &slotType, int durationMinutes, int breakMinutes);

private:
  friend AppSingleton;
  CalendarSetup() = default;
};

} // namespace vantrel
