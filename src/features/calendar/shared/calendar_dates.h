#pragma once

#include "core/providers/app_singleton.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The calendar's one date implementation: weeks start on Monday, months are
// counted by the calendar (never by 24-hour steps, which break around
// daylight-saving changes), and texts use the Polish locale data.
class CalendarDates : public QObject, public AppSingleton<CalendarDates> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // The days a month grid shows: Monday on or before the first of the month
  // to Sunday on or after its last day.
  struct Grid {
    QDate start;
    QDate end;
    int days = 0;
    int rows = 0;
  };

  static QLocale polish();

  // The Monday of the week that holds `date`.
  static QDate weekStart(const QDate &date);
  // Day 1 of the month `offset` months after the one that holds `date`.
  static QDate monthStart(const QDate &date, int offset = 0);
  // Local midnight of `date`.
  static QDateTime midnight(const QDate &date);

  // [from, to) of the bookings listed for the month holding `month`: day 1 at
  // 00:00 up to, but excluding, day 1 of the next month at 00:00.
  static QDateTime monthRangeStart(const QDate &month);
  static QDateTime monthRangeEnd(const QDate &month);

  static Grid grid(const QDate &month);
  // Days before `today` are past; today never is.
  static bool isPast(const QDate &day, const QDate &today);

  // "grudnia 2026"
  static QString monthTitle(const QDate &month);
  // "poniedziałek"
  Q_INVOKABLE static QString weekdayName(const QDateTime &day);
  // "14 grudnia 2026"
  Q_INVOKABLE static QString longDate(const QDateTime &day);
  // "14 grudnia"
  Q_INVOKABLE static QString dayAndMonth(const QDateTime &day);
  // "poniedziałek, 14 grudnia 2026"
  static QString fullDate(const QDateTime &moment);
  // "08:05"
  static QString clock(const QDateTime &moment);
  // "14.12.2026 08:05"
  static QString stamp(const QDateTime &moment);
  // Whole minutes from start to end, fractions dropped.
  static qint64 durationMinutes(const QDateTime &start, const QDateTime &end);
  // "1 zajęcia", "2 zajęć"
  Q_INVOKABLE static QString bookingCount(int count);
  Q_INVOKABLE static bool isToday(const QDateTime &day);
  Q_INVOKABLE static int dayOfMonth(const QDateTime &day);

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  CalendarDates() = default;
};

} // namespace vantrel
