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
