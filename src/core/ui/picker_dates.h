#pragma once

#include "core/providers/app_singleton.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Date and time arithmetic behind the shared date and time pickers. QML hands
// dates over as local date-times; only their calendar day counts here.
class PickerDates : public QObject, public AppSingleton<PickerDates> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // Where a key moves the date picker's keyboard cursor: a day or a week
  // (the arrows), a month (Page Up, Page Down) or to today (Home).
  enum DayMove { PreviousDay, NextDay, PreviousWeek, NextWeek, PreviousMonth, NextMonth, Today };
  Q_ENUM(DayMove)

  // Polish locale data: its weeks start on Monday whatever the system says.
  static QLocale mondayFirstLocale();
  // Gives `control` (a Control or a Popup, whose children inherit it) the
  // Monday-first locale. Done here because QML tooling cannot type `locale`.
  Q_INVOKABLE static void useMondayFirst(QObject *control);

  // The Monday of the week that holds `day`.
  static QDate mondayOf(const QDate &day);
  Q_INVOKABLE static QDateTime mondayOf(const QDateTime &day);

  Q_INVOKABLE static QDateTime today();
  // Local midnight `days` calendar days after `day`.
  Q_INVOKABLE static QDateTime daysAfter(const QDateTime &day, int days);

  // Whether `day` may be picked: from <= day <= to, by calendar day.
  static bool inRange(const QDate &day, const QDate &from, const QDate &to);
  Q_INVOKABLE static bool inRange(const QDateTime &day, const QDateTime &from, const QDateTime &to);

  // The month a picker opens on: the month of `day` kept inside the months
  // that hold the range, so a day before the range opens on its first month.
  static QDate openingMonth(const QDate &day, const QDate &from, const QDate &to);
  Q_INVOKABLE static QDateTime openingMonth(const QDateTime &day, const QDateTime &from,
                                            const QDateTime &to);
  // Day 1 of the month `offset` months from the one that holds `month`.
  Q_INVOKABLE static QDateTime monthAfter(const QDateTime &month, int offset);
  // Whether paging `offset` months from `month` reaches a month that still
  // holds a day of the range.
  static bool canPage(const QDate &month, int offset, const QDate &from, const QDate &to);
  Q_INVOKABLE static bool canPage(const QDateTime &month, int offset, const QDateTime &from,
                                  const QDateTime &to);

  // The day `move` takes the cursor to from `day`, held inside from..to: a
  // move past either end stops on that end, so the cursor only ever stands
  // on a day that can be picked. A month keeps the day of the month where
  // the month has it (31 January goes to the last of February).
  static QDate movedDay(const QDate &day, DayMove move, const QDate &today, const QDate &from,
                        const QDate &to);
  Q_INVOKABLE static QDateTime movedDay(const QDateTime &day, vantrel::PickerDates::DayMove move,
                                        const QDateTime &from, const QDateTime &to);
  // The day the cursor stands on while the page shows `month`: the first of
  // `cursor`, the chosen day and today that is on that page and pickable,
  // else the page's first pickable day.
  static QDate cursorDay(const QDate &cursor, const QDate &month, const QDate &chosen,
                         const QDate &today, const QDate &from, const QDate &to);
  Q_INVOKABLE static QDateTime cursorDay(const QDateTime &cursor, const QDateTime &month,
                                         const QDateTime &chosen, const QDateTime &from,
                                         const QDateTime &to);
  // How many months the page that holds `to` lies after the one that holds
  // `from` (negative: before).
  Q_INVOKABLE static int monthsBetween(const QDateTime &from, const QDateTime &to);

  // "grudzień 2026"
  static QString monthTitle(const QDate &month);
  Q_INVOKABLE static QString monthTitle(const QDateTime &month);
  // "Pon" … "Nd" for 1 = Monday … 7 = Sunday; 0 is Sunday too, as Qt
  // Quick's weekday row counts it.
  Q_INVOKABLE static QString weekdayShort(int dayOfWeek);
  // 1 = Monday … 7 = Sunday.
  Q_INVOKABLE static int dayOfWeek(const QDateTime &day);
  Q_INVOKABLE static int dayOfMonth(const QDateTime &day);
  Q_INVOKABLE static bool sameDay(const QDateTime &a, const QDateTime &b);

  // "wtorek, 1 grudnia 2026": a day as a screen reader reads its cell.
  static QString longDate(const QDate &day);
  Q_INVOKABLE static QString longDate(const QDateTime &day);
  // "5.3.2026": no leading zeros.
  static QString shortDate(const QDate &day);
  Q_INVOKABLE static QString shortDate(const QDateTime &day);
  // "09:05" on a 24-hour clock.
  Q_INVOKABLE static QString clock(int hour, int minute);
  // "07"
  Q_INVOKABLE static QString twoDigits(int value);

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  PickerDates() = default;
};

} // namespace vantrel
