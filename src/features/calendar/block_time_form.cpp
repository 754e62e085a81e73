/*
 * Holds the day, the two clock times and the reason entered in the dialog, and turns them into one
 * blocked-slot row on save. The setters store values and notify without checking them; the two
 * times are judged together when save() calls span(), so a half-edited form may hold an end before
 * its start. The write is asynchronous: m_saving goes up before the insert and comes down in the
 * continuation for success or for failure, and the list is re-read after a successful write.
 */
#include "features/calendar/block_time_form.h"

#include "core/error.h"
#include "core/ui/message_bar.h"
#include "core/ui/picker_dates.h"
#include "database/coach_database.h"
#include "features/calendar/calendar_providers.h"
#include "features/providers/coach_providers.h"

#include <QColor>
#include <QCoreApplication>
#include <QPointer>
#include <QUuid>

namespace vantrel {
namespace {
const QColor red(0xF4, 0x43, 0x36);
} // namespace

BlockTimeForm::BlockTimeForm(QObject *parent)
    : QObject(parent)
    , m_date(QDate::currentDate().startOfDay()) {}

QStringList BlockTimeForm::quickReasons() {
  return {QStringLiteral("Urlop"), QStringLiteral("Wizyta lekarska"),
          QStringLiteral("Trening własny"), QStringLiteral("Przerwa"), QStringLiteral("Prywatne")};
}

std::optional<QString> BlockTimeForm::storedReason(const QString &reason) {
  if (reason.isEmpty())
    return std::nullopt;
  return reason;
}

std::optional<BlockTimeForm::Span>
BlockTimeForm::span(const QDate &day, int startHour, int startMinute, int endHour, int endMinute) {
  const QDateTime start(day, QTime(startHour, startMinute));
  const QDateTime end(day, QTime(endHour, endMinute));
  // Equal times are refused too, so a block has a positive length. Both times fall on the same
  // day, so 22:00 to 01:00 gives none rather than a block past midnight.
  if (!start.isValid() || !end.isValid() || end <= start)
    return std::nullopt;
  return Span{start, end};
}

BlockedSlotsCompanion BlockTimeForm::row(const QString &id, const Span &span,
                                         const QString &reason) {
  return BlockedSlotsCompanion::insert(id, span.start, span.end, storedReason(reason));
}

void BlockTimeForm::setDate(const QDateTime &date) {
  // Only the calendar day counts.
  const QDateTime day = date.date().startOfDay();
  // m_date is kept at the start of its day, from the constructor on, so another time on the same
  // day compares equal and emits nothing.
  if (day == m_date)
    return;
  m_date = day;
  emit changed();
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
  // An unchanged text emits nothing, which keeps a field bound both ways from looping.
  if (reason == m_reason)
    return;
  m_reason = reason;
  emit reasonChanged();
}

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

void BlockTimeForm::toggleQuickReason(const QString &label) {
  // Chips and free text share m_reason, so a label typed by hand counts as selected. Toggling
  // "Urlop" twice gives "Urlop", then an empty text, which storedReason() turns into none.
  setReason(m_reason == label ? QString() : label);
}

void BlockTimeForm::save() {
  // Each call makes its own id, so without this guard a double click would insert two rows.
  if (m_saving)
    return;
  const auto blocked = span(m_date.date(), m_startHour, m_startMinute, m_endHour, m_endMinute);
  if (!blocked) {
    MessageBar::instance()->show(
        QStringLiteral("Godzina końcowa musi być późniejsza niż początkowa"), red);
    return;
  }
  m_saving = true;
  emit savingChanged();
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // The continuations may run after the form is destroyed; the guarded pointer then reads null,
  // and members are touched only after testing it.
  QPointer<BlockTimeForm> self(this);
  // The context is the application: the list is re-read even when the
  // dialog has gone before the write is through.
  CoachProviders::instance()
      ->databaseProvider()
      .insertBlockedSlot(row(id, *blocked, m_reason))
      .then(QCoreApplication::instance(),
            [self] {
              CalendarProviders::instance()->blockedSlotsProvider()->invalidate();
              if (!self)
                return;
              // Lowered before saved() goes out, so a handler finds the form idle.
              self->m_saving = false;
              emit self->savingChanged();
              emit self->saved();
            })
      .onFailed(QCoreApplication::instance(), [self] {
        // Reported even when the dialog has gone: the coach must not take
        // an unsaved block for a saved one.
        const QString message = QStringLiteral("Błąd: ") + errorText(std::current_exception());
        MessageBar::instance()->show(message, red);
        if (!self)
          return;
        self->m_saving = false;
        emit self->savingChanged();
        emit self->failed(message);
      });
}

} // namespace vantrel
