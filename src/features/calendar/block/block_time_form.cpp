/*
 * Holds the choices of the dialog that blocks time in the coach's calendar and saves them. The
 * setters keep the end date within the allowed range of the date, while the hours are checked only
 * in save(), through span(). dayCount() then decides between a single slot and rows for a range of
 * days. Both writes end in the same two handlers, which run on the application object and may
 * outlive the form, and m_saving keeps a second save from starting meanwhile.
 */
#include "features/calendar/block/block_time_form.h"

#include "core/error.h"
#include "core/failure_text.h"
#include "core/ui/message_bar.h"
#include "core/ui/picker_dates.h"
#include "database/blocked_slot_days.h"
#include "database/calendar_store.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"

#include <QColor>
#include <QCoreApplication>
#include <QPointer>
#include <QUuid>

namespace vantrel {
namespace {} // namespace

BlockTimeForm::BlockTimeForm(QObject *parent)
    : QObject(parent)
    , m_date(QDate::currentDate().startOfDay()) {}

QStringList BlockTimeForm::quickReasons() {
  return {QStringLiteral("Urlop"), QStringLiteral("Wizyta lekarska"),
          QStringLiteral("Trening własny"), QStringLiteral("Przerwa"), QStringLiteral("Prywatne")};
}

// An empty reason becomes null, so a block without a reason is not stored with an empty text.
std::optional<QString> BlockTimeForm::storedReason(const QString &reason) {
  if (reason.isEmpty())
    return std::nullopt;
  return reason;
}

std::optional<BlockTimeForm::Span>
BlockTimeForm::span(const QDate &day, int startHour, int startMinute, int endHour, int endMinute) {
  const QDateTime start(day, QTime(startHour, startMinute));
  const QDateTime end(day, QTime(endHour, endMinute));
  // Both times lie on the same day and the end must be strictly later: 10:00 to 10:00 is refused,
  // and so is 22:00 to 01:00, so a block cannot run past midnight.
  if (!start.isValid() || !end.isValid() || end <= start)
    return std::nullopt;
  return Span{start, end};
}

BlockedSlotsCompanion BlockTimeForm::row(const QString &id, const Span &span,
                                         const QString &reason) {
  return BlockedSlotsCompanion::insert(id, span.start, span.end, storedReason(reason));
}

bool BlockTimeForm::endDateAllowed(const QDate &date, const QDate &end) {
  return PickerDates::inRange(end, date, date.addDays(maxRangeDays));
}

QString BlockTimeForm::daysText(int days) {
  return days == 1 ? QStringLiteral("1 dzień") : QString::number(days) + QStringLiteral(" dni");
}

QString BlockTimeForm::blockedDaysMessage(int days) {
  return QStringLiteral("Zablokowano ") + daysText(days);
}

std::optional<BlockTimeForm::Hours> BlockTimeForm::hourFrom(int hour) {
  if (hour < 0 || hour > 23)
    return std::nullopt;
  // The last hour ends at 23:59, because 24:00 is not a valid QTime and 0:00 of the same day would
  // come before the start. Hour 9 simply gives 9:00 to 10:00.
  if (hour == 23)
    return Hours{23, 0, 23, 59};
  return Hours{hour, 0, hour + 1, 0};
}

void BlockTimeForm::setDate(const QDateTime &date) {
  // Only the calendar day counts.
  const QDateTime day = date.date().startOfDay();
  if (day == m_date)
    return;
  m_date = day;
  // A new date can leave the chosen end outside the range: with the end on 5 May, moving the date
  // to 8 May drops the end, and the form is back to a single day.
  if (m_endDate.isValid() && !endDateAllowed(m_date.date(), m_endDate.date()))
    m_endDate = QDateTime();
  emit changed();
}

void BlockTimeForm::setEndDate(const QDateTime &endDate) {
  const QDateTime day = endDate.date().startOfDay();
  // An end outside the range is ignored without a signal and the previous one stays; going back to
  // a single day is done with clearEndDate().
  if (day == m_endDate || !endDateAllowed(m_date.date(), day.date()))
    return;
  m_endDate = day;
  emit changed();
}

void BlockTimeForm::clearEndDate() {
  if (!m_endDate.isValid())
    return;
  m_endDate = QDateTime();
  emit changed();
}

QString BlockTimeForm::endDateText() const {
  return m_endDate.isValid() ? PickerDates::shortDate(m_endDate) : QString();
}

QDateTime BlockTimeForm::endDateTo() const {
  return PickerDates::daysAfter(m_date, maxRangeDays);
}

int BlockTimeForm::dayCount() const {
  // The end is never before the date: setDate() and setEndDate() see to it.
  return m_endDate.isValid() ? int(m_date.date().daysTo(m_endDate.date())) + 1 : 1;
}

QString BlockTimeForm::dateText() const {
  return PickerDates::shortDate(m_date);
}
QString BlockTimeForm::startText() const {
  return PickerDates::clock(m_startHour, m_startMinute);
}
QString BlockTimeForm::endText() const {
  return PickerDates::clock(m_endHour, m_endMinute);
}

void BlockTimeForm::setReason(const QString &reason) {
  if (reason == m_reason)
    return;
  m_reason = reason;
  emit reasonChanged();
}

// The order of start and end is not checked here, so the two can be set one after the other even
// if the pair is briefly the wrong way round.
void BlockTimeForm::setStart(int hour, int minute) {
  m_startHour = hour;
  m_startMinute = minute;
  emit changed();
}

void BlockTimeForm::setEnd(int hour, int minute) {
  m_endHour = hour;
  m_endMinute = minute;
  emit changed();
}

void BlockTimeForm::startAtHour(int hour) {
  const auto hours = hourFrom(hour);
  // An hour outside 0 to 23 leaves the chosen times as they are.
  if (!hours)
    return;
  m_startHour = hours->startHour;
  m_startMinute = hours->startMinute;
  m_endHour = hours->endHour;
  m_endMinute = hours->endMinute;
  emit changed();
}

void BlockTimeForm::toggleQuickReason(const QString &label) {
  // Choosing the reason already set clears it, also when the same text was typed by hand.
  setReason(m_reason == label ? QString() : label);
}

PendingCommand *BlockTimeForm::save() {
  if (m_saving)
    return nullptr;
  // The hours are tried on the first day; a range of days is saved with the same hours.
  const auto blocked = span(m_date.date(), m_startHour, m_startMinute, m_endHour, m_endMinute);
  if (!blocked) {
    MessageBar::instance()->error(
        QStringLiteral("Godzina końcowa musi być późniejsza niż początkowa"));
    return nullptr;
  }
  m_saving = true;
  emit savingChanged();
  CoachDatabase &database = CoachProviders::instance()->databaseProvider();
  // The handlers below can run after the dialog has been destroyed, so they reach the form only
  // through this guarded pointer.
  QPointer<BlockTimeForm> self(this);
  // The context is the application: the list is re-read even when the
  // dialog has gone before the write is through.
  const auto done = [self](const QString &message) {
    CalendarProviders::instance()->blockedSlotsProvider()->invalidate();
    if (!self)
      return;
    // The flag is lowered before saved() is emitted, so whoever handles that signal can already
    // start another save.
    self->m_saving = false;
    emit self->savingChanged();
    emit self->saved(message);
  };
  // This must be called from inside an onFailed handler, since std::current_exception() holds the
  // failure only while it is being handled.
  const auto failed = [self] {
    // Reported even when the dialog has gone: the coach must not take an
    // unsaved block for a saved one.
    const QString message =
        failureLine(FailureForm::Error, shownErrorText(std::current_exception()));
    MessageBar::instance()->error(message);
    if (!self)
      return;
    self->m_saving = false;
    emit self->savingChanged();
    emit self->failed(message);
  };
  // More than one day implies a valid end date, so m_endDate can be used here without a check.
  if (dayCount() > 1) {
    const QList<BlockedSlotsCompanion> rows = blockedSlotsForDays({
        .from = m_date.date(),
        .to = m_endDate.date(),
        .start = QTime(m_startHour, m_startMinute),
        .end = QTime(m_endHour, m_endMinute),
        .reason = storedReason(m_reason),
    });
    // The message shows the number the insert returns, not the form's dayCount(), which may have
    // changed by then.
    return PendingCommand::follow(
        CalendarStore(database)
            .insertBlockedSlots(rows)
            .then(QCoreApplication::instance(),
                  [done](int days) { done(blockedDaysMessage(days)); })
            .onFailed(QCoreApplication::instance(), [failed] {
              failed();
              throw; // the command failed: the dialog stays open to try again
            }));
  }
  // A single slot gets its id here, as a UUID without braces.
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return PendingCommand::follow(
      CalendarStore(database)
          .insertBlockedSlot(row(id, *blocked, m_reason))
          .then(QCoreApplication::instance(), [done] { done(QStringLiteral("Czas zablokowany")); })
          .onFailed(QCoreApplication::instance(), [failed] {
            // Reported first and then rethrown, as for a range, so that the returned command fails
            // as well.
            failed();
            throw;
          }));
}

} // namespace vantrel

#include "moc_block_time_form.cpp"
