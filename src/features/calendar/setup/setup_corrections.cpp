/*
 * Starts the calendar set-up's writes in the database and reports how they end. Each command
 * checks its input where needed, gets a future from a CalendarStore and returns a PendingCommand
 * for it, while messages are posted separately when the future finishes. Removals of gyms and slot
 * types share removeChecked, because a write that went through may still have refused to remove
 * anything.
 */
#include "features/calendar/setup/setup_corrections.h"

#include "core/async/when_done.h"
#include "core/ui/report_outcome.h"
#include "database/calendar_store.h"
#include "features/calendar/setup/setup_removal.h"
#include "features/calendar/shared/calendar_actions.h"
#include "features/calendar/shared/setup_format.h"
#include "features/calendar/shared/write_failure.h"
#include "features/providers/coach_providers.h"

namespace vantrel {
namespace {
CalendarStore store() {
  return CalendarStore(CoachProviders::instance()->databaseProvider());
}
// Drops the result, for reportWriteFailure to get a plain QFuture<void>. A failed future skips the
// lambda and passes its exception on, so failures still reach the report.
template <class T> QFuture<void> done(QFuture<T> future) {
  return future.then([](const T &) {});
}
} // namespace

PendingCommand *SetupCorrections::removeBlockedSlots(const QStringList &ids,
                                                     const QString &doneText) {
  // Copies of a QFuture share one state, so the report and the returned command watch the same
  // single write.
  QFuture<int> write = store().deleteBlockedSlots(ids);
  OutcomeMessages messages;
  messages.success = doneText;
  reportOutcome(write, this, messages);
  return PendingCommand::follow(write);
}

PendingCommand *SetupCorrections::editGym(const QString &gymId, const QString &name,
                                          const QString &address, bool colorPicked,
                                          const QColor &color) {
  const QString trimmedName = name.trimmed();
  if (trimmedName.isEmpty())
    return nullptr;
  // An empty optional means no colour was picked, which keeps that case apart from any real
  // colour, black included.
  const std::optional<QString> colorText =
      colorPicked ? std::optional<QString>(SetupFormat::colorText(color)) : std::nullopt;
  return reportWriteFailure(
      this, done(store().editGym(gymId, trimmedName, address.trimmed(), colorText)));
}

QString SetupCorrections::addressOf(const Gym &gym) {
  return gym.address().value_or(QString());
}

// Neither trims nor checks the name; addSlotType does both before calling. The id is passed in, so
// the row depends on nothing but its arguments.
SlotTypesCompanion SetupCorrections::newSlotType(const QString &id, const QString &name,
                                                 int durationMinutes, int breakMinutes) {
  return SlotTypesCompanion{
      .id = id,
      .name = name,
      .durationMinutes = qint64(durationMinutes),
      .breakAfterMinutes = qint64(breakMinutes),
      .isActive = true,
  };
}

PendingCommand *SetupCorrections::addSlotType(const QString &name, int durationMinutes,
                                              int breakMinutes) {
  const QString trimmedName = name.trimmed();
  if (trimmedName.isEmpty())
    return nullptr;
  return reportWriteFailure(
      this, store().insertSlotType(newSlotType(timestampId(QStringLiteral("slot_")), trimmedName,
                                               durationMinutes, breakMinutes)));
}

PendingCommand *SetupCorrections::removeGym(const QString &gymId, const QString &name) {
  return removeChecked(SetupRemoval::GymKind, gymId, name);
}

PendingCommand *SetupCorrections::removeSlotType(const QString &slotTypeId, const QString &name) {
  return removeChecked(SetupRemoval::SlotTypeKind, slotTypeId, name);
}

// The kind travels as an int, so the header needs no include of SetupRemoval. Anything but GymKind
// takes the slot type path.
PendingCommand *SetupCorrections::removeChecked(int kindValue, const QString &id,
                                                const QString &name) {
  const auto kind = SetupRemoval::Kind(kindValue);
  QFuture<SetupUsage> write = kind == SetupRemoval::GymKind ? store().removeGymIfUnused(id)
                                                            : store().removeSlotTypeIfUnused(id);
  // No fixed success text is given, since a finished write can mean removed or refused. The lambda
  // holds its own copy of the future to read which one it was.
  reportOutcome(write, this, {}, [write, kind, name](bool ok) {
    if (!ok)
      return;
    // Read after the check of ok, because result() would rethrow a failed write's exception. A row
    // that was neither removed nor found posts no message.
    const SetupUsage usage = write.result();
    if (usage.removed)
      MessageBar::instance()->post(MessageKind::Success, SetupRemoval::removedText(kind, name));
    else if (usage.found)
      MessageBar::instance()->post(MessageKind::Error,
                                   SetupRemoval::refusalText(kind, name, usage));
  });
  return PendingCommand::follow(write);
}

} // namespace vantrel

#include "moc_setup_corrections.cpp"
