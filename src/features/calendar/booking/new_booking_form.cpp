/*
 * Keeps one booking plan in m_draft and its clash list in step with the fields and the lists
 * behind them. A setter that changes the plan ends in fieldChanged(), which works out the weeks,
 * follows the months they touch, emits changed() and rechecks; the note alone takes a shorter way.
 * News from the source lists enters through sourcesChanged(), which also replaces a slot type or
 * gym that is no longer offered, while news from a month only rebuilds m_index and rechecks.
 * save() turns the draft into rows, leaving out the weeks the last recheck found clashing if
 * asked, and lets one write run at a time.
 */
#include "features/calendar/booking/new_booking_form.h"

#include "core/failure_text.h"
#include "core/polish_count.h"
#include "core/ui/display_text.h"
#include "core/ui/message_bar.h"
#include "core/ui/picker_dates.h"
#include "database/calendar_store.h"
#include "features/calendar/clashes/booking_clashes_model.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"

#include <QCoreApplication>
#include <QPointer>

namespace vantrel {

// The week is part of the key because the same rule text could come up in several weeks: week 2
// gives "2|" and the text, week 3 gives "3|" and the same text.
SeriesClashesModel::SeriesClashesModel(QObject *parent)
    : RecordListModel<SeriesClash>(
          QByteArrayLiteral("clash"),
          [](const SeriesClash &c) { return QString::number(c.week) + u'|' + c.text; }, parent) {}

NewBookingForm::NewBookingForm(QObject *parent)
    : QObject(parent)
    , m_date(QDate::currentDate().startOfDay()) {
  m_draft.date = m_date.date();
  m_draft.start = QTime(9, 0);
  CalendarProviders *calendar = CalendarProviders::instance();
  const auto changed = [this] { sourcesChanged(); };
  m_clientList.follow(CoachProviders::instance()->clientsProvider(), this, changed);
  m_slotTypeList.follow(calendar->slotTypesProvider(), this, changed);
  m_activeGymList.follow(calendar->activeGymsProvider(), this, changed);
  m_gymList.follow(calendar->gymsProvider(), this, changed);
  m_scheduleList.follow(calendar->workSchedulesProvider(), this, changed);
  m_blockedList.follow(calendar->blockedSlotsProvider(), this, changed);
  // Loading starts only after all six lists are followed, so a list that arrives early still
  // reaches sourcesChanged().
  for (ProviderWatch *watch : {&m_clientList, &m_slotTypeList, &m_activeGymList, &m_gymList,
                               &m_scheduleList, &m_blockedList})
    watch->get()->ensure();
  followMonths();
  // Run once by hand: lists that already hold values may have no change to report, and the form
  // needs its first slot type, gym and clash check now.
  sourcesChanged();
}

// ---- Fields -----------------------------------------------------------------

void NewBookingForm::fieldChanged() {
  // The order matters: followMonths() reads the week count that updateWeeks() sets, and recheck()
  // reads the index that followMonths() rebuilds when the months differ.
  updateWeeks();
  followMonths();
  emit changed();
  recheck();
}

void NewBookingForm::setClientId(const QString &id) {
  if (id == m_draft.clientId)
    return;
  m_draft.clientId = id;
  fieldChanged();
}

QString NewBookingForm::clientName() const {
  const ClientChoice *client = m_clients.find(m_draft.clientId);
  return client ? client->name : QString();
}

void NewBookingForm::setDate(const QDateTime &date) {
  // Only the day counts, so a new time on the same date changes nothing. startOfDay() also copes
  // with time zones where a clock change skips midnight.
  const QDateTime day = date.date().startOfDay();
  if (!day.isValid() || day == m_date)
    return;
  m_date = day;
  // m_date and m_draft.date are always the same day and must be set together: the pickers read the
  // first, the plan uses the second.
  m_draft.date = day.date();
  // An end date the new start leaves out of reach is cleared, not moved.
  if (m_endDate.isValid() && booking_series::weeksUntil(m_draft.date, m_endDate.date()) < 2)
    m_endDate = QDateTime();
  // A separate check, because weeksUntil() stops at 52 and so cannot tell an end date that is too
  // late, as happens when the start moves back.
  if (m_endDate.isValid() && m_endDate.date() > booking_series::lastEndDate(m_draft.date))
    m_endDate = QDateTime();
  // Reads the new m_draft.date, and comes before fieldChanged() so that one changed() covers both
  // the day and the gym.
  presetGym();
  fieldChanged();
}

QString NewBookingForm::dateText() const {
  return PickerDates::weekdayShort(m_draft.date.dayOfWeek()) + QLatin1Char(' ') +
         PickerDates::shortDate(m_draft.date);
}

QString NewBookingForm::startText() const {
  return PickerDates::clock(m_draft.start.hour(), m_draft.start.minute());
}

QString NewBookingForm::endText() const {
  const QDateTime start(m_draft.date, m_draft.start);
  // A booking may run past midnight: 23:30 with 60 minutes ends at 00:30, and the text then adds
  // the next day's date in brackets.
  const QDateTime end = start.addSecs(qint64(m_draft.durationMinutes) * 60);
  const QString clock = end.toString(QStringLiteral("HH:mm"));
  return end.date() == start.date()
             ? clock
             : clock + QStringLiteral(" (") + PickerDates::shortDate(end.date()) + u')';
}

void NewBookingForm::setStart(int hour, int minute) {
  // Rounds down to the step: 10:50 gives 50 - 5 = 45, so 10:45. An hour such as 24 makes an
  // invalid time and is ignored.
  const QTime start(hour, minute - minute % minuteStep);
  if (!start.isValid() || start == m_draft.start)
    return;
  m_draft.start = start;
  fieldChanged();
}

void NewBookingForm::setSlotTypeId(const QString &id) {
  if (id == m_draft.slotTypeId)
    return;
  m_draft.slotTypeId = id;
  // The duration goes with the type; the end text, the months followed and the saved message all
  // read it from the draft.
  m_draft.durationMinutes = durationOf(id);
  fieldChanged();
}

void NewBookingForm::setGymId(const QString &id) {
  // Set before the comparison, so that picking the gym already shown also counts as a choice and
  // later dates leave it alone.
  m_gymChosen = true;
  if (id == m_draft.gymId)
    return;
  m_draft.gymId = id;
  fieldChanged();
}

void NewBookingForm::setNote(const QString &note) {
  if (note == m_draft.note)
    return;
  m_draft.note = note;
  // The note has no part in the weeks, the months or the clash index, so typing it does not set
  // off a recheck.
  emit noteChanged();
}

void NewBookingForm::setRepeats(bool repeats) {
  if (repeats == m_repeats)
    return;
  m_repeats = repeats;
  fieldChanged();
}

void NewBookingForm::setUntilDate(bool untilDate) {
  if (untilDate == m_untilDate)
    return;
  m_untilDate = untilDate;
  // The first switch to an end date keeps the length of the series: 4 weeks from 14.12.2026 give
  // 21 days, so 04.01.2027, which again counts as 4 weeks. An end date set earlier is kept.
  if (m_untilDate && !m_endDate.isValid())
    m_endDate = m_date.addDays(7 * (m_weekCount - 1));
  fieldChanged();
}

void NewBookingForm::setWeekCount(int weeks) {
  weeks = qBound(booking_series::minWeeks, weeks, booking_series::maxWeeks);
  if (weeks == m_weekCount)
    return;
  m_weekCount = weeks;
  fieldChanged();
}

void NewBookingForm::setEndDate(const QDateTime &endDate) {
  const QDateTime day = endDate.date().startOfDay();
  // An invalid date sorts before every valid one, so this lower limit turns it away too.
  if (day == m_endDate || day.date() < m_draft.date.addDays(7) ||
      day.date() > booking_series::lastEndDate(m_draft.date))
    return;
  m_endDate = day;
  fieldChanged();
}

QString NewBookingForm::endDateText() const {
  return m_endDate.isValid() ? PickerDates::shortDate(m_endDate) : QString();
}

QDateTime NewBookingForm::endDateFrom() const {
  return m_date.addDays(7);
}

QDateTime NewBookingForm::endDateTo() const {
  return booking_series::lastEndDate(m_draft.date).startOfDay();
}

QString NewBookingForm::bookingsText(int count) {
  return polishCount(count, QStringLiteral("trening"), QStringLiteral("treningi"),
                     QStringLiteral("treningów"));
}

QString NewBookingForm::weekCountText() const {
  return polishCount(m_weekCount, QStringLiteral("tydzień"), QStringLiteral("tygodnie"),
                     QStringLiteral("tygodni"));
}

QString NewBookingForm::bookingCountText() const {
  return bookingsText(m_draft.weeks);
}

QString NewBookingForm::clashSummary() const {
  if (m_clashingWeeks.isEmpty())
    return QString();
  if (m_draft.weeks == 1)
    return QStringLiteral("Kolizje z tym terminem");
  return QStringLiteral("Kolizje w %1 z %2 tygodni").arg(m_clashingWeeks.size()).arg(m_draft.weeks);
}

bool NewBookingForm::canSkip() const {
  // With 4 weeks, 1 to 3 clashing ones can be skipped; with 0 there is nothing to skip, and with 4
  // nothing would be left.
  return !m_clashingWeeks.isEmpty() && m_clashingWeeks.size() < m_draft.weeks;
}

// Goes through the setters, so each value gets the same checks and follow-up as one picked by
// hand. The gym is not marked as chosen and still follows the day.
void NewBookingForm::preset(const QDateTime &day, int hour, const QString &clientId) {
  if (day.isValid())
    setDate(day);
  if (hour >= 0 && hour <= 23)
    setStart(hour, 0);
  if (!clientId.isEmpty())
    setClientId(clientId);
}

// ---- Lists behind the form ----------------------------------------------------

int NewBookingForm::durationOf(const QString &slotTypeId) const {
  // Inactive types are searched as well. An unknown id, or a list not loaded yet, gives 60, the
  // draft's own default.
  for (const SlotType &type : m_slotTypeList.list<SlotType>())
    if (type.id() == slotTypeId)
      return int(type.durationMinutes());
  return 60;
}

void NewBookingForm::updateWeeks() {
  int weeks = 1;
  // weeksUntil() gives 0 while no end date is set; the lower limit of 1 keeps the first booking in
  // the plan, and save() asks for the date.
  if (m_repeats)
    weeks = m_untilDate ? qMax(1, booking_series::weeksUntil(m_draft.date, m_endDate.date()))
                        : m_weekCount;
  m_draft.weeks = weeks;
}

void NewBookingForm::followMonths() {
  // The months holding a start from the day before the first booking up to
  // the last one's end.
  const QDateTime first(m_draft.date, m_draft.start);
  // Four weeks put the last start 3 * 7 = 21 days after the first. Its duration is added because a
  // late booking can end in the next month.
  const QDateTime last = QDateTime(m_draft.date.addDays(7 * (m_draft.weeks - 1)), m_draft.start)
                             .addSecs(qint64(m_draft.durationMinutes) * 60);
  const QList<QDate> keys = BookingClashesModel::monthsAround(first, last);
  if (keys == m_monthKeys)
    return;
  // The new watches are built in full before they replace m_months, so a month in both the old and
  // the new range is never left without a follower.
  std::vector<ProviderWatch> months(keys.size());
  for (qsizetype i = 0; i < keys.size(); ++i) {
    StreamValue *stream = CalendarProviders::instance()->monthBookings(keys[i]);
    months[i].follow(stream, this, [this] {
      rebuildIndex();
      recheck();
    });
    stream->ensure();
  }
  m_months = std::move(months);
  m_monthKeys = keys;
  // Brings the new months into the index but does not recheck; the callers do that themselves once
  // their other changes are in.
  rebuildIndex();
}

// Picks the weekday's scheduled gym, else keeps the current one if active, else takes the first
// active gym, or none when there are none. It emits nothing: the caller must announce the change.
void NewBookingForm::presetGym() {
  if (m_gymChosen)
    return;
  const QList<Gym> active = m_activeGymList.list<Gym>();
  std::optional<QString> gym =
      booking_series::scheduledGym(m_draft.date, m_scheduleList.list<WorkSchedule>(), active);
  if (!gym && !active.isEmpty()) {
    // Without a scheduled gym the one chosen stays while it is active.
    const bool kept = std::any_of(active.begin(), active.end(),
                                  [this](const Gym &g) { return g.id() == m_draft.gymId; });
    gym = kept ? m_draft.gymId : active.first().id();
  }
  m_draft.gymId = gym.value_or(QString());
}

void NewBookingForm::sourcesChanged() {
  // Until the clients have a value the rows shown stay as they are. A chosen client who drops out
  // of the list stays in the draft, and save() refuses the form.
  if (const ProviderValue *clients = m_clientList.get(); clients && clients->hasValue()) {
    QList<Client> list;
    for (const QVariant &client : clients->value().toList())
      list.append(client.value<Client>());
    m_clients.setClients(list);
  }

  QList<BookingChoice> types;
  for (const SlotType &type : m_slotTypeList.list<SlotType>())
    if (type.isActive())
      types.append({type.id(), DisplayText::line(type.name()),
                    QStringLiteral("%1 min").arg(type.durationMinutes())});
  m_slotTypes.setRows(types);
  if (!m_slotTypes.contains(m_draft.slotTypeId))
    m_draft.slotTypeId = types.isEmpty() ? QString() : types.first().id;
  // Worked out even when the type stays the same, since its duration may have been edited.
  m_draft.durationMinutes = durationOf(m_draft.slotTypeId);

  QList<BookingChoice> gyms;
  for (const Gym &gym : m_activeGymList.list<Gym>())
    gyms.append({gym.id(), DisplayText::line(gym.name()),
                 DisplayText::line(gym.address().value_or(QString()))});
  m_gyms.setRows(gyms);
  // A picked gym that is no longer active loses its hold, which lets presetGym() put another in
  // its place.
  if (m_gymChosen && !m_gyms.contains(m_draft.gymId))
    m_gymChosen = false;
  presetGym();

  updateWeeks();
  followMonths();
  // Needed although followMonths() can rebuild too: it returns early when the months are the same,
  // and the names, breaks, schedules or blocks may have changed.
  rebuildIndex();
  emit changed();
  recheck();
}

void NewBookingForm::rebuildIndex() {
  ClashContext context;
  for (const ProviderWatch &month : m_months)
    context.bookings.append(month.list<Booking>());
  context.blockedSlots = m_blockedList.list<BlockedSlot>();
  context.schedules = m_scheduleList.list<WorkSchedule>();
  // Takes names from m_gymList, not from the active gyms offered as choices, and breaks from all
  // slot types, so existing bookings that use a retired one can still be looked up.
  for (const Gym &gym : m_gymList.list<Gym>())
    context.gymNames.insert(gym.id(), gym.name());
  for (const SlotType &type : m_slotTypeList.list<SlotType>())
    context.breakMinutes.insert(type.id(), int(type.breakAfterMinutes()));
  if (const ProviderValue *clients = m_clientList.get(); clients && clients->hasValue())
    for (const QVariant &client : clients->value().toList())
      context.clientNames.insert(client.value<Client>().id(),
                                 DisplayText::line(client.value<Client>().name()));
  m_index = ClashIndex(std::move(context));
}

void NewBookingForm::recheck() {
  const QList<SeriesClash> found = booking_series::clashes(m_draft, m_index);
  const QList<int> weeks = booking_series::clashingWeeks(found);
  m_clashes.setRows(found);
  m_clashingWeeks = weeks;
  // Sent last, so that the summary, the count and canSkip() are read from the same check as the
  // rows.
  emit clashesChanged();
}

// ---- Saving -------------------------------------------------------------------

QString NewBookingForm::savedMessage(const QString &client, const BookingDraft &draft, int written,
                                     const QDate &first) {
  // `first` is the first week really written, which is not the draft's date when that week was
  // skipped: of four weeks from 14.12.2026 without the first, the text says 3 bookings from
  // 21.12.2026.
  const QDateTime start(first, draft.start);
  const QString hours =
      start.toString(QStringLiteral("HH:mm")) + u'-' +
      start.addSecs(qint64(draft.durationMinutes) * 60).toString(QStringLiteral("HH:mm"));
  const QString day =
      PickerDates::weekdayShort(first.dayOfWeek()) + u' ' + PickerDates::shortDate(first);
  if (written == 1)
    return QStringLiteral("Zarezerwowano trening: %1, %2 %3").arg(client, day, hours);
  // Passing all texts in one arg() call keeps a "%1" inside a client's name from being taken for a
  // placeholder.
  return QStringLiteral("Zarezerwowano %1: %2, od %3, %4")
      .arg(bookingsText(written), client, day, hours);
}

PendingCommand *NewBookingForm::save(bool skipClashing) {
  if (m_saving)
    return nullptr;
  QString refused;
  if (m_draft.clientId.isEmpty() || !m_clients.find(m_draft.clientId))
    refused = QStringLiteral("Wybierz klienta");
  else if (m_draft.slotTypeId.isEmpty())
    refused = QStringLiteral("Wybierz typ treningu");
  else if (m_repeats && m_untilDate && !m_endDate.isValid())
    refused = QStringLiteral("Wybierz datę końcową serii");
  if (!refused.isEmpty()) {
    MessageBar::instance()->error(refused);
    return nullptr;
  }
  // The weeks come from the last recheck(), which runs after each change of the plan, so they fit
  // the draft being saved.
  const QList<int> skipped = skipClashing ? m_clashingWeeks : QList<int>();
  const QList<BookingsCompanion> rows =
      booking_series::rows(m_draft, skipped, QDateTime::currentDateTime());
  if (rows.isEmpty()) {
    MessageBar::instance()->error(QStringLiteral("Każdy tydzień ma kolizję: nie ma czego zapisać"));
    return nullptr;
  }
  // Made before the write starts, from the draft as saved; fields edited meanwhile do not alter
  // it.
  const QString message =
      savedMessage(clientName(), m_draft, int(rows.size()), rows.first().startTime.value().date());
  m_saving = true;
  emit savingChanged();
  // The continuations run in the application's context, not the form's, so they still run after
  // the dialog is destroyed; this pointer then turns null and must be checked before each use.
  QPointer<NewBookingForm> self(this);
  CoachDatabase &database = CoachProviders::instance()->databaseProvider();
  return PendingCommand::follow(
      CalendarStore(database)
          .insertBookings(rows)
          .then(QCoreApplication::instance(),
                [self, message](int) {
                  if (!self)
                    return;
                  self->m_saving = false;
                  emit self->savingChanged();
                  emit self->saved(message);
                })
          .onFailed(QCoreApplication::instance(), [self] {
            // Reported even when the dialog has gone: nothing unsaved stays
            // taken for saved.
            const QString failure =
                failureLine(FailureForm::Error, shownErrorText(std::current_exception()));
            MessageBar::instance()->error(failure);
            if (self) {
              self->m_saving = false;
              emit self->savingChanged();
              emit self->failed(failure);
            }
            throw; // the command failed: the dialog stays open to try again
          }));
}

} // namespace vantrel

#include "moc_new_booking_form.cpp"
