/*
 * Turns the live bookings of one week, the blocked slots, the work schedules and the clients into
 * rows for the day and block models, with an hour axis, a current-time line and a keyboard cursor.
 * A change in a followed list or a switch of week leads to rebuild(), which recomputes everything
 * from the lists as they stand. It settles the hour range first, since shades, blocks and the time
 * line are placed as fractions of it. Hit tests and the cursor read the models' rows, so they
 * answer for what was last built. While hidden, rebuild() and updateNow() return early and just
 * the selected week's bookings are held.
 */
#include "features/calendar/week/week_view_model.h"

#include "core/providers/stream_value.h"
#include "core/theme/colors.h"
#include "core/ui/display_text.h"
#include "core/ui/picker_dates.h"
#include "features/calendar/shared/booking_status.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/calendar/shared/calendar_reading.h"
#include "features/calendar/week/week_cursor.h"
#include "features/providers/coach_providers.h"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace vantrel {

namespace {
constexpr int clockTickMs = 60 * 1000;

// "09:30 - 10:15"; with the days ("15.12 22:00 - 16.12 01:00") when it
// runs into another day, since its blocks then show only a part of it.
QString span(const QDateTime &start, const QDateTime &end) {
  // The days are compared in local time, as the clock shows them. An end at exactly midnight
  // already belongs to the next day, so 22:00 to 00:00 takes the long form with both dates.
  const QDateTime from = start.toLocalTime();
  const QDateTime to = end.toLocalTime();
  if (from.date() == to.date())
    return CalendarDates::clock(from) + QStringLiteral(" - ") + CalendarDates::clock(to);
  const auto moment = [](const QDateTime &at) {
    return at.toString(QStringLiteral("dd.MM ")) + CalendarDates::clock(at);
  };
  return moment(from) + QStringLiteral(" - ") + moment(to);
}

const QColor blockedGrey = colors::named(colors::grey500);
} // namespace

WeekViewModel::WeekViewModel(QObject *parent)
    : QObject(parent) {
  CalendarProviders *calendar = CalendarProviders::instance();
  const auto changed = [this] { rebuild(); };
  // These three are followed for the model's whole life, whichever week is shown; m_week alone
  // changes its target. The watches are set before ensure() is called, so a result that arrives at
  // once still reaches rebuild(), which returns early as long as m_monday is invalid.
  m_blocked.follow(calendar->blockedSlotsProvider(), this, changed);
  m_schedules.follow(calendar->workSchedulesProvider(), this, changed);
  m_clients.follow(CoachProviders::instance()->clientsProvider(), this, changed);
  for (const ProviderWatch *watch : {&m_blocked, &m_schedules, &m_clients})
    watch->get()->ensure();
  m_clock.setInterval(clockTickMs);
  connect(&m_clock, &QTimer::timeout, this, &WeekViewModel::updateNow);
  m_clock.start();
}

// Any day of the wanted week will do, since showSelectedWeek() derives the Monday from it.
void WeekViewModel::setSelectedWeek(const QDateTime &selectedWeek) {
  m_selectedWeek = selectedWeek;
  if (m_active)
    showSelectedWeek();
  else
    followWhileHidden();
}

void WeekViewModel::setActive(bool active) {
  if (active == m_active)
    return;
  // Set before showSelectedWeek() runs, because rebuild() does nothing while m_active is false.
  m_active = active;
  emit activeChanged();
  if (!m_active) {
    followWhileHidden();
    return;
  }
  // The lists may have changed while hidden.
  if (!showSelectedWeek() && m_monday.isValid()) {
    // The week shown before hiding is still the right one, but followWhileHidden() stopped m_week.
    // It has to be followed again, and the rows built anew from whatever changed meanwhile.
    followWeek();
    rebuild();
  }
  // Let go last, once m_week follows the shown week, so that its list is not left without a
  // follower during the switch.
  m_hiddenWeek.reset();
}

void WeekViewModel::followWhileHidden() {
  // Hidden, it still has the selected week's list loaded, so a switch shows
  // it in its first frame; the week shown before and those either side are
  // left, so a write re-runs no list that is not shown.
  if (m_selectedWeek.isValid()) {
    StreamValue *week = CalendarProviders::instance()->weekBookings(m_selectedWeek.date());
    m_hiddenWeek = FollowHandle(week);
    week->ensure();
  }
  // Stopped only after m_hiddenWeek holds the selected week: that may be the very list m_week
  // follows, and it should pass from one to the other without a gap. m_monday is kept, so
  // setActive() can tell whether the week has changed.
  m_week.stop();
  for (FollowHandle &beside : m_besideWeeks)
    beside.reset();
}

// Works on the week's Monday, so going from Wednesday to Friday of the shown week returns false
// and rebuilds nothing.
bool WeekViewModel::showSelectedWeek() {
  const QDate monday = CalendarDates::weekStart(m_selectedWeek.date());
  if (!monday.isValid() || monday == m_monday)
    return false;
  m_monday = monday;
  // The choice is dropped along with the key, so the rebuild() below puts the cursor on the new
  // week's first block, even when a blocked slot spans both weeks and would still match.
  setCursorKey(QString());
  m_cursorChosen = false;
  followWeek();
  emit weekChanged();
  rebuild();
  return true;
}

void WeekViewModel::followWeek() {
  CalendarProviders *calendar = CalendarProviders::instance();
  StreamValue *week = calendar->weekBookings(m_monday);
  m_week.follow(week, this, [this] { rebuild(); });
  week->ensure();
  // The weeks either side start loading now, so a page shows at once.
  for (int side = 0; side < 2; ++side) {
    // Index 0 holds the week before (-1) and index 1 the week after (+1). Assigning a new handle
    // replaces the neighbour kept for the previously shown week.
    StreamValue *beside = calendar->weekBookings(week_layout::pageWeek(m_monday, side ? 1 : -1));
    m_besideWeeks[size_t(side)] = FollowHandle(beside);
    beside->ensure();
  }
}

QString WeekViewModel::title() const {
  return m_monday.isValid() ? week_layout::weekTitle(m_monday) : QString();
}

// The last hour is the axis's lower edge and gets no label: a range from 8 to 11 gives 08:00,
// 09:00 and 10:00.
QStringList WeekViewModel::hourLabels() const {
  QStringList labels;
  for (int hour = m_range.firstHour; hour < m_range.lastHour; ++hour)
    labels.append(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
  return labels;
}

// The watch has no provider until a week is followed. loading() relies on this check so that a
// reload with a value already at hand does not count as loading.
bool WeekViewModel::hasWeek() const {
  const ProviderValue *week = m_week.get();
  return week && week->hasValue();
}

QDateTime WeekViewModel::now() const {
  return m_fixedNow.isValid() ? m_fixedNow : QDateTime::currentDateTime();
}

void WeekViewModel::setNow(const QDateTime &now) {
  m_fixedNow = now;
  rebuild();
}

void WeekViewModel::rebuild() {
  if (!m_active || !m_monday.isValid())
    return;
  const QList<Booking> bookings = m_week.list<Booking>();
  const QList<WorkSchedule> schedules = m_schedules.list<WorkSchedule>();
  const week_layout::HourRange range = week_layout::hourRange(schedules, bookings, m_monday);
  // Compared before m_range is overwritten; axisChanged() itself waits until the block models hold
  // rows made for the new range.
  const bool axisMoved = !(range == m_range);
  m_range = range;

  const QDate today = now().date();
  // Must be set before the closing updateNow(), whose date check would otherwise call rebuild()
  // again without end.
  m_today = today;
  const QList<week_layout::DayShade> shades = week_layout::dayShades(schedules, range);
  QList<WeekDayColumn> columns;
  for (int column = 0; column < 7; ++column) {
    const QDate date = m_monday.addDays(column);
    const week_layout::DayShade &shade = shades.at(column);
    // Columns count from 0 and weekdays from 1, so column 0 asks for weekday 1, Monday. The shades
    // are read by the same index, so there must be one for each of the seven days.
    columns.append({column, CalendarDates::midnight(date), PickerDates::weekdayShort(column + 1),
                    date.toString(QStringLiteral("dd.MM")), date == today, shade.dayOff, shade.top,
                    shade.height});
  }
  m_days.setRows(columns);

  // The hash points into the local list, which is const and therefore stays put until the function
  // returns. If an id occurs twice, the later booking wins.
  QHash<QString, const Booking *> byId;
  for (const Booking &booking : bookings)
    byId.insert(booking.id(), &booking);
  // Stays empty until the clients have loaded; bookings then read "Nieznany klient" until the
  // clients' arrival triggers another rebuild().
  QHash<QString, QString> names;
  if (const ProviderValue *clients = m_clients.get(); clients && clients->hasValue())
    for (const QVariant &row : clients->value().toList()) {
      const Client client = row.value<Client>();
      names.insert(client.id(), DisplayText::line(client.name()));
    }
  const QList<BlockedSlot> blocked = m_blocked.list<BlockedSlot>();
  QHash<QString, const BlockedSlot *> slotsById;
  for (const BlockedSlot &slot : blocked)
    slotsById.insert(slot.id(), &slot);
  QList<WeekBlockEntry> bookingEntries;
  QList<WeekBlockEntry> blockedEntries;
  for (const week_layout::Block &block :
       week_layout::weekBlocks(bookings, blocked, m_monday, range)) {
    if (block.blocked) {
      // The lookup is dereferenced unchecked, here and for bookings below, so each block's id must
      // come from the lists given to weekBlocks().
      const BlockedSlot &slot = *slotsById.value(block.id);
      // A missing reason and one of mere spaces both end up empty and fall back to "Zablokowane".
      const QString reason = slot.reason().value_or(QString()).trimmed();
      WeekBlockEntry entry{block.id,
                           block.day,
                           block.top,
                           block.height,
                           block.left(),
                           block.width(),
                           blockedGrey,
                           colors::withOpacity(blockedGrey, 0.14),
                           reason.isEmpty() ? QStringLiteral("Zablokowane") : reason,
                           span(slot.startTime(), slot.endTime())};
      // Built after the entry because it reuses its title and time text. The day is the block's
      // own, so a slot cut into two days is read out with a different day but the same full span.
      entry.spokenName = QStringLiteral("Zablokowane: ") + entry.title + QStringLiteral(", ") +
                         CalendarDates::polish().toString(m_monday.addDays(block.day),
                                                          QStringLiteral("dddd d MMMM")) +
                         QStringLiteral(", ") + entry.timeText;
      blockedEntries.append(entry);
      continue;
    }
    const Booking &booking = *byId.value(block.id);
    // The fill takes 0.3 of the colour's own alpha, so a status colour that is already half
    // transparent (0.5) gets a fill of 0.15.
    const QColor color = booking_status::dotColor(booking.status());
    WeekBlockEntry entry{block.id,
                         block.day,
                         block.top,
                         block.height,
                         block.left(),
                         block.width(),
                         color,
                         colors::withOpacity(color, color.alphaF() * 0.3),
                         names.value(booking.clientId(), QStringLiteral("Nieznany klient")),
                         span(booking.startTime(), booking.endTime())};
    entry.spokenName = calendar_reading::weekBooking(entry.title, m_monday.addDays(block.day),
                                                     entry.timeText, booking.status());
    bookingEntries.append(entry);
  }
  m_bookings.setEntries(bookingEntries);
  m_blockedSlots.setEntries(blockedEntries);
  // The cursor stays on the block the keys or a click put it on while the
  // week holds it; until then it is on the first, whichever of the lists
  // came first.
  const QList<WeekBlockEntry> stops = cursorStops();
  const bool kept = m_cursorChosen &&
                    std::any_of(stops.cbegin(), stops.cend(),
                                [&](const WeekBlockEntry &e) { return e.blockId == m_cursorKey; });
  if (kept)
    emit cursorChanged(); // its row may have moved
  else
    setCursorKey(week_cursor::first(stops));

  if (axisMoved)
    emit axisChanged();
  // Needed on each rebuild, since the same time lies at another fraction once the range changes.
  updateNow();
  emit statusChanged();
}

void WeekViewModel::updateNow() {
  if (!m_active)
    return;
  // Past midnight "today" moves to the next column.
  if (now().date() != m_today) {
    // rebuild() ends by calling updateNow() again, which then finds the new date in m_today and
    // places the line.
    rebuild();
    return;
  }
  const week_layout::NowLine line = week_layout::nowLine(now(), m_monday, m_range);
  if (line.day == m_now.day && line.position == m_now.position)
    return;
  m_now = line;
  emit nowChanged();
}

// Cuts off the fraction: x = 0.5 gives 3.5, so day 3, Thursday. The right edge, x = 1, gives 7 and
// is clamped to Sunday, 6.
int WeekViewModel::dayAt(double x) const {
  return std::clamp(int(x * 7), 0, 6);
}

QDateTime WeekViewModel::dateAt(double x) const {
  return CalendarDates::midnight(m_monday.addDays(dayAt(x)));
}

int WeekViewModel::hourAt(double y) const {
  return week_layout::hourAt(y, m_range);
}

// Here x is a fraction of one day's column, not of the week. Top and left edges belong to a block,
// bottom and right ones do not, so a point where two blocks meet hits the one that starts there.
// The pointer leads into the model's rows; callers copy the id at once.
const WeekBlockEntry *WeekViewModel::entryAt(const WeekBlocksModel &model, int day, double x,
                                             double y) {
  // Later rows are drawn on top: the last hit is the one seen.
  const QList<WeekBlockEntry> &rows = model.rows();
  for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
    if (it->day == day && y >= it->blockTop && y < it->blockTop + it->blockHeight &&
        x >= it->blockLeft && x < it->blockLeft + it->blockWidth)
      return &*it;
  }
  return nullptr;
}

QString WeekViewModel::bookingAt(double x, double y) const {
  const int day = dayAt(x);
  // What remains of x * 7 after the day is the place within the column: x = 0.5 is day 3 at 0.5.
  const WeekBlockEntry *entry = entryAt(m_bookings, day, x * 7 - day, y);
  return entry ? entry->blockId : QString();
}

bool WeekViewModel::blockedAt(double x, double y) const {
  return !blockedSlotAt(x, y).isEmpty();
}

QString WeekViewModel::blockedSlotAt(double x, double y) const {
  const int day = dayAt(x);
  const WeekBlockEntry *entry = entryAt(m_blockedSlots, day, x * 7 - day, y);
  return entry ? entry->blockId : QString();
}

QList<WeekBlockEntry> WeekViewModel::cursorStops() const {
  QList<WeekBlockEntry> stops;
  for (const auto &[model, mark] :
       {std::pair{&m_bookings, bookingKey}, {&m_blockedSlots, blockedKey}})
    for (WeekBlockEntry entry : model->rows()) {
      // The entry is a copy, so the model's row keeps its plain id. Id 42 becomes "b42" for a
      // booking and "s42" for a blocked slot, and cursorId() cuts the mark off again.
      entry.blockId.prepend(mark);
      stops.append(entry);
    }
  return stops;
}

// An id split over several days has several rows. The earliest by day, then by top, is returned
// whatever the model's order: with day 2 in row 0 and day 1 in row 1, the answer is 1.
int WeekViewModel::rowOf(const WeekBlocksModel &model, const QString &id) const {
  const QList<WeekBlockEntry> &rows = model.rows();
  int found = -1;
  for (int row = 0; row < rows.size(); ++row) {
    const WeekBlockEntry &e = rows[row];
    if (e.blockId != id)
      continue;
    if (found < 0 || std::tie(e.day, e.blockTop) < std::tie(rows[found].day, rows[found].blockTop))
      found = row;
  }
  return found;
}

int WeekViewModel::cursorRow() const {
  return m_cursorKey.startsWith(bookingKey) ? rowOf(m_bookings, cursorId()) : -1;
}

int WeekViewModel::cursorBlockedRow() const {
  return cursorOnBlocked() ? rowOf(m_blockedSlots, cursorId()) : -1;
}

void WeekViewModel::setCursorKey(const QString &key) {
  if (key == m_cursorKey)
    return;
  m_cursorKey = key;
  emit cursorChanged();
}

void WeekViewModel::moveCursor(CursorMove move) {
  // Indexed by CursorMove, so the order must match that enum. The check below keeps a number
  // outside it, which an enum argument can carry, from reading past the array.
  static constexpr week_cursor::Move moves[] = {week_cursor::Move::Up, week_cursor::Move::Down,
                                                week_cursor::Move::Left, week_cursor::Move::Right};
  if (move < CursorUp || move > CursorRight)
    return;
  setCursorKey(week_cursor::moved(cursorStops(), m_cursorKey, moves[move]));
  // Set even when the move ends on the same block: from now on a rebuild keeps the cursor there
  // instead of moving it to a new first block.
  m_cursorChosen = true;
}

// An id without a row in the shown week leaves the cursor, and whether it was chosen, as they
// were.
void WeekViewModel::placeCursor(const QString &bookingId) {
  if (rowOf(m_bookings, bookingId) >= 0) {
    setCursorKey(bookingKey + bookingId);
    m_cursorChosen = true;
  }
}

void WeekViewModel::placeCursorOnBlocked(const QString &blockedSlotId) {
  if (rowOf(m_blockedSlots, blockedSlotId) >= 0) {
    setCursorKey(blockedKey + blockedSlotId);
    m_cursorChosen = true;
  }
}

} // namespace vantrel

#include "moc_week_view_model.cpp"
