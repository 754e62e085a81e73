/*
 * Starts the calendar's writes through the providers and tells the coach about them in the message
 * bar. The four booking decisions pass a write that is already under way to decided(), which shows
 * the message, then lets reportWriteFailure() watch the write and refresh what depends on it.
 * Blocking a day takes the same path without the refresh. The single instance holds no state of
 * its own.
 */
#include "features/calendar/calendar_commands.h"

#include "core/ui/message_bar.h"
#include "features/calendar/calendar_dates.h"
#include "features/calendar/calendar_providers.h"
#include "features/calendar/write_failure.h"

#include <QColor>
#include <QJSEngine>

namespace vantrel {
namespace {
const QColor green(0x4C, 0xAF, 0x50);
const QColor red(0xF4, 0x43, 0x36);
const QColor orange(0xFF, 0x98, 0x00);
const QColor blue(0x21, 0x96, 0xF3);
} // namespace

CalendarCommands::CalendarCommands(QObject *parent)
    : QObject(parent) {}

CalendarCommands *CalendarCommands::instance() {
  // Outlives every screen: a write that fails after its page closed still
  // has someone to report it.
  static CalendarCommands *commands = new CalendarCommands;
  return commands;
}

CalendarCommands *CalendarCommands::create(QQmlEngine *, QJSEngine *) {
  auto *commands = instance();
  // Without this the QML engine could take ownership of the object and delete it, while C++ code
  // still reaches it through instance().
  QJSEngine::setObjectOwnership(commands, QJSEngine::CppOwnership);
  return commands;
}

std::optional<QString> CalendarCommands::noteFromField(const QString &text) {
  if (text.isEmpty())
    return std::nullopt;
  return text;
}

PendingCommand *CalendarCommands::accept(const QString &bookingId, const QString &noteText) {
  // The write begins while the arguments are evaluated, so it is under way before decided() shows
  // the message.
  return decided(bookingId,
                 CalendarProviders::instance()->bookingActionsProvider().accept(
                     bookingId, noteFromField(noteText)),
                 QStringLiteral("Rezerwacja zaakceptowana"), green);
}

PendingCommand *CalendarCommands::reject(const QString &bookingId, const QString &noteText) {
  return decided(bookingId,
                 CalendarProviders::instance()->bookingActionsProvider().reject(
                     bookingId, noteFromField(noteText)),
                 QStringLiteral("Rezerwacja odrzucona"), red);
}

PendingCommand *CalendarCommands::cancel(const QString &bookingId) {
  return decided(bookingId,
                 CalendarProviders::instance()->bookingActionsProvider().cancel(bookingId),
                 QStringLiteral("Rezerwacja anulowana"), orange);
}

PendingCommand *CalendarCommands::complete(const QString &bookingId) {
  return decided(bookingId,
                 CalendarProviders::instance()->bookingActionsProvider().complete(bookingId),
                 QStringLiteral("Trening zakonczony"), blue);
}

PendingCommand *CalendarCommands::blockWholeDay(const QDateTime &day) {
  const QDate date = day.date();
  // The time in `day` is dropped: 14:30 on a date still blocks from 00:00, and the end stays on
  // that same date.
  QFuture<void> write = CalendarProviders::instance()->blockedSlotActionsProvider().add(
      QDateTime(date, QTime(0, 0)), QDateTime(date, QTime(23, 59)));
  MessageBar::instance()->show(
      QStringLiteral("Zablokowano cały dzień ") + CalendarDates::dayAndMonth(day), green);
  // No booking is involved, so there is nothing to re-read and no callback.
  return reportWriteFailure(this, write);
}

PendingCommand *CalendarCommands::decided(const QString &bookingId, QFuture<void> write,
                                          const QString &message, const QColor &color) {
  // Shown before the write is watched, so that an error message comes after this one and not the
  // other way round.
  MessageBar::instance()->show(message, color);
  // Re-read once the write is through, whatever its outcome.
  return reportWriteFailure(this, write, [bookingId] {
    auto *providers = CalendarProviders::instance();
    providers->pendingBookingsCountProvider()->invalidate();
    providers->bookingDetails(bookingId)->invalidate();
  });
}

} // namespace vantrel
