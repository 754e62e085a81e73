#pragma once

#include "core/providers/provider_watch.h"
#include "features/calendar/shared/week_layout.h"
#include "features/calendar/week/week_blocks_model.h"
#include "features/calendar/week/week_days_model.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <array>

namespace vantrel {

// Everything the week view draws for the week that holds `selectedWeek`:
// the hour axis, the seven day columns with their working hours, the
// bookings and the blocked time as blocks, and the line of the current time.
// It follows the week's live bookings, the blocked slots, the work schedule
// and the clients, so a decision recolours its block by itself. Positions
// handed in (dayAt, bookingAt, …) are fractions of the days' area.
//
// The keyboard's cursor stands on one of the week's bookings or blocked
// times (week_cursor): it stands on the first until the keys or a click
// move it, then stays on its block through a rebuild, and goes back to the
// first on another week or when its block leaves the week.
class WeekViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QDateTime selectedWeek READ selectedWeek WRITE setSelectedWeek NOTIFY weekChanged)
  // While inactive (the view hidden) it only keeps the selected week's list
  // loading (it follows no other week); made active again it shows that week.
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
  Q_PROPERTY(QString title READ title NOTIFY weekChanged)
  Q_PROPERTY(int firstHour READ firstHour NOTIFY axisChanged)
  Q_PROPERTY(int lastHour READ lastHour NOTIFY axisChanged)
  // "08:00", "09:00", … one per hour row of the axis.
  Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY axisChanged)
  Q_PROPERTY(vantrel::WeekDaysModel *days READ days CONSTANT)
  Q_PROPERTY(vantrel::WeekBlocksModel *bookings READ bookings CONSTANT)
  Q_PROPERTY(vantrel::WeekBlocksModel *blockedSlots READ blockedSlots CONSTANT)
  // The current time's column (-1 when not in this week or not on the axis)
  // and its height as a fraction of the axis.
  Q_PROPERTY(int nowDay READ nowDay NOTIFY nowChanged)
  Q_PROPERTY(double nowPosition READ nowPosition NOTIFY nowChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
  Q_PROPERTY(bool hasError READ hasError NOTIFY statusChanged)
  // The cursor's booking or blocked slot (empty in a week without either),
  // the row of its first block in `bookings` (-1 when it is not on a
  // booking) and in `blockedSlots` (-1 when it is not on blocked time).
  Q_PROPERTY(QString cursorId READ cursorId NOTIFY cursorChanged)
  Q_PROPERTY(bool cursorOnBlocked READ cursorOnBlocked NOTIFY cursorChanged)
  Q_PROPERTY(int cursorRow READ cursorRow NOTIFY cursorChanged)
  Q_PROPERTY(int cursorBlockedRow READ cursorBlockedRow NOTIFY cursorChanged)

public:
  enum CursorMove { CursorUp, CursorDown, CursorLeft, CursorRight };
  Q_ENUM(CursorMove)

  explicit WeekViewModel(QObject *parent = nullptr);

  QDateTime selectedWeek() const { return m_selectedWeek; }
  void setSelectedWeek(const QDateTime &selectedWeek);
  bool active() const { return m_active; }
  void setActive(bool active);
  QDate monday() const { return m_monday; }
  QString title() const;
  int firstHour() const { return m_range.firstHour; }
  int lastHour() const { return m_range.lastHour; }
  QStringList hourLabels() const;
  WeekDaysModel *days() { return &m_days; }
  WeekBlocksModel *bookings() { return &m_bookings; }
  WeekBlocksModel *blockedSlots() { return &m_blockedSlots; }
  int nowDay() const { return m_now.day; }
  double nowPosition() const { return m_now.position; }
  bool loading() const { return m_week.loading() && !hasWeek(); }
  bool hasError() const { return m_week.hasError(); }
  QString cursorId() const { return m_cursorKey.mid(1); }
  bool cursorOnBlocked() const { return m_cursorKey.startsWith(blockedKey); }
  int cursorRow() const;
  int cursorBlockedRow() const;

  Q_INVOKABLE void moveCursor(vantrel::WeekViewModel::CursorMove move);
  // A click on a booking puts the cursor on it.
  Q_INVOKABLE void placeCursor(const QString &bookingId);
  // A click on blocked time puts the cursor on it.
  Q_INVOKABLE void placeCursorOnBlocked(const QString &blockedSlotId);

  // The day column (0 = Monday) at `x`, clamped to the week.
  Q_INVOKABLE int dayAt(double x) const;
  // Local midnight of that column's day.
  Q_INVOKABLE QDateTime dateAt(double x) const;
  // The whole hour at `y`.
  Q_INVOKABLE int hourAt(double y) const;
  // The id of the booking drawn at (x, y); empty when none is.
  Q_INVOKABLE QString bookingAt(double x, double y) const;
  // Whether blocked time is drawn at (x, y).
  Q_INVOKABLE bool blockedAt(double x, double y) const;
  // The id of the blocked slot drawn at (x, y); empty when none is.
  Q_INVOKABLE QString blockedSlotAt(double x, double y) const;

  // Fixes the current time (tests); an invalid one follows the clock again.
  void setNow(const QDateTime &now);

signals:
  void weekChanged();
  void activeChanged();
  void axisChanged();
  void nowChanged();
  void statusChanged();
  void cursorChanged();

private:
  bool hasWeek() const;
  QDateTime now() const;
  // Shows the selected week when it is another; whether it was.
  bool showSelectedWeek();
  void followWeek();
  void followWhileHidden();
  void rebuild();
  void updateNow();
  // The cursor's stops: both kinds of block, each id behind its kind's
  // mark, since a booking and a blocked slot may share an id.
  QList<WeekBlockEntry> cursorStops() const;
  void setCursorKey(const QString &key);
  int rowOf(const WeekBlocksModel &model, const QString &id) const;
  static constexpr QChar bookingKey = u'b';
  static constexpr QChar blockedKey = u's';
  static const WeekBlockEntry *entryAt(const WeekBlocksModel &model, int day, double x, double y);

  QDateTime m_selectedWeek;
  bool m_active = true;
  QDate m_monday;
  week_layout::HourRange m_range;
  week_layout::NowLine m_now;
  QDateTime m_fixedNow;
  QDate m_today; // as of the last rebuild
  QTimer m_clock;
  ProviderWatch m_week;
  // The weeks either side of the shown one, loaded for a page.
  std::array<FollowHandle, 2> m_besideWeeks;
  // Hidden: the selected week, loaded for a switch.
  FollowHandle m_hiddenWeek;
  ProviderWatch m_blocked;
  ProviderWatch m_schedules;
  ProviderWatch m_clients;
  WeekDaysModel m_days;
  WeekBlocksModel m_bookings;
  WeekBlocksModel m_blockedSlots;
  QString m_cursorKey;
  // Put where it is by the keys or a click, not just the week's first.
  bool m_cursorChosen = false;
};

} // namespace vantrel
