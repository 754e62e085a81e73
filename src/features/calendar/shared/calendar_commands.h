#pragma once

#include "core/commands/pending_command.h"
#include "core/providers/app_singleton.h"
#include "core/ui/message_kind.h"
#include "database/rows.h"
#include "features/calendar/shared/work_day_line.h"

#include <QColor>
#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// What the calendar's buttons start: the booking decisions, the full-day
// block, and what the set-up column and its dialogs write (the work schedule,
// the gyms and the slot types). Every write starts at once without waiting; a
// failed one is reported with a red "Błąd: " and the error, so nothing
// unwritten stays reported as done. Outlives every screen: a write that fails
// after its page closed still has someone to report it. Each returns the
// write in flight, for the control's CommandGate.
class CalendarCommands : public QObject, public AppSingleton<CalendarCommands> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // The note field's text: empty means no note; anything else is kept as typed.
  static std::optional<QString> noteFromField(const QString &text);

  // A booking decision shows its message at once; once the write is through,
  // the one-shot pending count and that booking's details are read again, so
  // the badges and a re-opened detail page show the new status.
  Q_INVOKABLE vantrel::PendingCommand *accept(const QString &bookingId, const QString &noteText);
  Q_INVOKABLE vantrel::PendingCommand *reject(const QString &bookingId, const QString &noteText);
  Q_INVOKABLE vantrel::PendingCommand *cancel(const QString &bookingId);
  Q_INVOKABLE vantrel::PendingCommand *complete(const QString &bookingId);
  // "Anuluj także kolejne": cancels the later bookings its question named
  // (those still accepted), in one transaction; the open one stays as it is.
  Q_INVOKABLE vantrel::PendingCommand *cancelFollowing(const QStringList &followingIds);
  // 00:00 to 23:59 of the day, reason "Dzień wolny".
  Q_INVOKABLE vantrel::PendingCommand *blockWholeDay(const QDateTime &day);

  // The set-up writes: the watched lists show the stored state by themselves.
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
  CalendarCommands() = default;

  // The decision's message of its kind (a colour of its own where the kind's
  // differs), then the re-reads once the write is through.
  PendingCommand *decided(const QString &bookingId, QFuture<void> write, const QString &message,
                          MessageKind kind, const QColor &color = QColor());
};

} // namespace vantrel
