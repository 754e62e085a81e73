/*
 * Starts the writes behind the calendar screens' actions and returns commands that follow them,
 * with failures going through reportWriteFailure. Booking decisions and day blocks post their
 * message once the write has been started, without waiting for it to end; schedule, gym and slot
 * type changes post none here. Booking decisions also invalidate the providers that depend on them
 * after the write. Schedule commands pass on the line's other values, because updateDay takes the
 * whole row.
 */
#include "features/calendar/shared/calendar_commands.h"

#include "core/theme/colors.h"
#include "core/ui/message_bar.h"
#include "database/calendar_store.h"
#include "features/calendar/detail/following_text.h"
#include "features/calendar/shared/calendar_actions.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/calendar/shared/setup_format.h"
#include "features/calendar/shared/write_failure.h"
#include "features/providers/coach_providers.h"

#include <QColor>

namespace vantrel {
namespace {
WorkScheduleActions schedules() {
  return CalendarProviders::instance()->workScheduleActionsProvider();
}
} // namespace

std::optional<QString> CalendarCommands::noteFromField(const QString &text) {
  // An empty field has to become none, since an empty text would count as a note and replace the
  // stored one. A text of spaces is not empty and is passed on as a note.
  if (text.isEmpty())
    return std::nullopt;
  return text;
}

PendingCommand *CalendarCommands::accept(const QString &bookingId, const QString &noteText) {
  return decided(bookingId,
                 CalendarProviders::instance()->bookingActionsProvider().accept(
                     bookingId, noteFromField(noteText)),
                 QStringLiteral("Rezerwacja zaakceptowana"), MessageKind::Success);
}

PendingCommand *CalendarCommands::reject(const QString &bookingId, const QString &noteText) {
  // MessageKind::Error is the kind chosen for announcing a rejection; it does not mean that the
  // write failed.
  return decided(bookingId,
                 CalendarProviders::instance()->bookingActionsProvider().reject(
                     bookingId, noteFromField(noteText)),
                 QStringLiteral("Rezerwacja odrzucona"), MessageKind::Error);
}

PendingCommand *CalendarCommands::cancel(const QString &bookingId) {
  return decided(
      bookingId, CalendarProviders::instance()->bookingActionsProvider().cancel(bookingId),
      QStringLiteral("Rezerwacja anulowana"), MessageKind::Warning, QColor(colors::orange500));
}

PendingCommand *CalendarCommands::cancelFollowing(const QStringList &followingIds) {
  const QStringList ids = followingIds;
  // The store's int is dropped to get the QFuture<void> that is passed on below. The message
  // counts the ids given, so five ids announce five.
  QFuture<void> write = CalendarStore(CoachProviders::instance()->databaseProvider())
                            .cancelAcceptedBookings(ids)
                            .then([](int) {});
  MessageBar::instance()->post(MessageKind::Warning, following_text::done(int(ids.size())), 0,
                               QColor(colors::orange500));
  // Details are provided per booking id, so each id is invalidated separately. The list is
  // captured by value because the callback can run after the caller's list is gone. Unlike
  // decided, this leaves the pending count alone, as the write is for accepted bookings.
  return reportWriteFailure(this, write, [ids] {
    for (const QString &id : ids)
      CalendarProviders::instance()->bookingDetailsProvider()->get<AsyncValue>(id)->invalidate();
  });
}

PendingCommand *CalendarCommands::complete(const QString &bookingId) {
  return decided(bookingId,
                 CalendarProviders::instance()->bookingActionsProvider().complete(bookingId),
                 QStringLiteral("Trening zakonczony"), MessageKind::Info);
}

PendingCommand *CalendarCommands::blockWholeDay(const QDateTime &day) {
  const QDate date = day.date();
  // Only the date part of `day` matters: 14:30 and 09:00 on one day both give a block from 00:00
  // to 23:59 local time.
  QFuture<void> write = CalendarProviders::instance()->blockedSlotActionsProvider().add(
      QDateTime(date, QTime(0, 0)), QDateTime(date, QTime(23, 59)));
  MessageBar::instance()->post(MessageKind::Success, QStringLiteral("Zablokowano cały dzień ") +
                                                         CalendarDates::dayAndMonth(day));
  return reportWriteFailure(this, write);
}

// The shared last step of accept, reject, cancel and complete. The write is already started when
// it arrives as an argument, so this only announces the decision and attaches the re-read.
PendingCommand *CalendarCommands::decided(const QString &bookingId, QFuture<void> write,
                                          const QString &message, MessageKind kind,
                                          const QColor &color) {
  MessageBar::instance()->post(kind, message, 0, color);
  // Re-read once the write is through, whatever its outcome.
  return reportWriteFailure(this, write, [bookingId] {
    // Both values can go stale with one decision: accepting a pending booking changes the number
    // still pending as well as that booking's own details.
    auto *providers = CalendarProviders::instance();
    providers->pendingBookingsCountProvider()->invalidate();
    providers->bookingDetails(bookingId)->invalidate();
  });
}

PendingCommand *CalendarCommands::setWorkDay(const WorkDayLine &line, bool isWorkDay) {
  // Only the flag is new. The times and gym are sent back as the line has them, since a gym of
  // none would clear the stored one. For a day without a row, this stores the line's default 08:00
  // and 20:00.
  return reportWriteFailure(this, schedules().updateDay(line.day, line.startTime, line.endTime,
                                                        isWorkDay, line.storedGymId()));
}

PendingCommand *CalendarCommands::chooseGym(const WorkDayLine &line, const QString &gymId) {
  // The true changes nothing for lines made by WorkWeekModel, which let a gym be chosen only on
  // work days.
  return reportWriteFailure(
      this, schedules().updateDay(line.day, line.startTime, line.endTime, true, gymId));
}

PendingCommand *CalendarCommands::saveWorkHours(const WorkDayLine &line, const QString &startTime,
                                                const QString &endTime) {
  // A day with no stored row has no gym to keep.
  const std::optional<QString> gymId =
      line.hasSchedule ? line.storedGymId() : std::optional<QString>();
  // The times come from the arguments, not from the line, which still holds the ones it was loaded
  // with. The true turns a day off into a work day.
  return reportWriteFailure(this, schedules().updateDay(line.day, startTime, endTime, true, gymId));
}

PendingCommand *CalendarCommands::setGymActive(const QString &gymId, bool isActive) {
  // An id that matches no gym ends as a success without a write, so no failure is reported for it.
  return reportWriteFailure(
      this, CalendarProviders::instance()->gymActionsProvider().toggleActive(gymId, isActive));
}

PendingCommand *CalendarCommands::addGym(const QString &name, const QString &address,
                                         const QColor &color) {
  const QString trimmedName = name.trimmed();
  // A name of spaces only is empty after trimming. No write starts and the result is null, so
  // callers must check it before using the command.
  if (trimmedName.isEmpty())
    return nullptr;
  return reportWriteFailure(
      this, CalendarProviders::instance()->gymActionsProvider().add(trimmedName, address.trimmed(),
                                                                    SetupFormat::colorText(color)));
}

PendingCommand *CalendarCommands::updateSlotType(const SlotType &slotType, int durationMinutes,
                                                 int breakMinutes) {
  // update rewrites the row from the object it gets, so the two new numbers are first merged into
  // a full copy.
  return reportWriteFailure(this, CalendarProviders::instance()->slotTypeActionsProvider().update(
                                      editedSlotType(slotType, durationMinutes, breakMinutes)));
}

// Builds a new row and leaves the given one unchanged. A type of 60 minutes with a break of 10,
// edited to 45 and 15, keeps its id, name, colour, price, active flag and creation time.
SlotType CalendarCommands::editedSlotType(const SlotType &slotType, int durationMinutes,
                                          int breakMinutes) {
  return SlotType({.id = slotType.id(),
                   .name = slotType.name(),
                   .durationMinutes = durationMinutes,
                   .breakAfterMinutes = breakMinutes,
                   .color = slotType.color(),
                   .price = slotType.price(),
                   .isActive = slotType.isActive(),
                   .createdAt = slotType.createdAt()});
}

} // namespace vantrel

#include "moc_calendar_commands.cpp"
