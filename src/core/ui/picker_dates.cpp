#include "picker_dates.h"

#include <QStringList>
#include <QVariant>

namespace vantrel {

QLocale PickerDates::mondayFirstLocale() {
  return QLocale(QLocale::Polish, QLocale::Poland);
}

void PickerDates::useMondayFirst(QObject *control) {
  if (control)
    control->setProperty("locale", QVariant::fromValue(mondayFirstLocale()));
}

QDate PickerDates::mondayOf(const QDate &day) {
  return day.addDays(1 - day.dayOfWeek());
}

QDateTime PickerDates::mondayOf(const QDateTime &day) {
  return mondayOf(day.date()).startOfDay();
}

QDateTime PickerDates::today() {
  return QDate::currentDate().startOfDay();
}

QDateTime PickerDates::daysAfter(const QDateTime &day, int days) {
  return day.date().addDays(days).startOfDay();
}

bool PickerDates::inRange(const QDate &day, const QDate &from, const QDate &to) {
  return day.isValid() && from <= day && day <= to;
}

bool PickerDates::inRange(const QDateTime &day, const QDateTime &from, const QDateTime &to) {
  return inRange(day.date(), from.date(), to.date());
}

static QDate firstOfMonth(const QDate &day) {
  return QDate(day.year(), day.month(), 1);
}

QDate PickerDates::openingMonth(const QDate &day, const QDate &from, const QDate &to) {
  QDate month = firstOfMonth(day.isValid() ? day : from);
  if (month < firstOfMonth(from))
    month = firstOfMonth(from);
  if (month > firstOfMonth(to))
    month = firstOfMonth(to);
  return month;
}

QDateTime PickerDates::openingMonth(const QDateTime &day, const QDateTime &from,
                                    const QDateTime &to) {
  return openingMonth(day.date(), from.date(), to.date()).startOfDay();
}

QDateTime PickerDates::monthAfter(const QDateTime &month, int offset) {
  return firstOfMonth(month.date()).addMonths(offset).startOfDay();
}

bool PickerDates::canPage(const QDate &month, int offset, const QDate &from, const QDate &to) {
  const QDate target = firstOfMonth(month).addMonths(offset);
  return target >= firstOfMonth(from) && target <= firstOfMonth(to);
}

bool PickerDates::canPage(const QDateTime &month, int offset, const QDateTime &from,
                          const QDateTime &to) {
  return canPage(month.date(), offset, from.date(), to.date());
}

QString PickerDates::monthTitle(const QDate &month) {
  const QLocale locale = mondayFirstLocale();
  return locale.standaloneMonthName(month.month(), QLocale::LongFormat) + u' ' +
         QString::number(month.year());
}

QString PickerDates::monthTitle(const QDateTime &month) {
  return monthTitle(month.date());
}

QString PickerDates::weekdayShort(int dayOfWeek) {
  static const QStringList names{QStringLiteral("Pon"), QStringLiteral("Wt"), QStringLiteral("Śr"),
                                 QStringLiteral("Czw"), QStringLiteral("Pt"), QStringLiteral("Sob"),
                                 QStringLiteral("Nd")};
  if (dayOfWeek == 0)
    dayOfWeek = 7;
  if (dayOfWeek < 1 || dayOfWeek > 7)
    return {};
  return names.at(dayOfWeek - 1);
}

int PickerDates::dayOfWeek(const QDateTime &day) {
  return day.date().dayOfWeek();
}

int PickerDates::dayOfMonth(const QDateTime &day) {
  return day.date().day();
}

bool PickerDates::sameDay(const QDateTime &a, const QDateTime &b) {
  return a.isValid() && b.isValid() && a.date() == b.date();
}

QString PickerDates::shortDate(const QDate &day) {
  return QStringLiteral("%1.%2.%3").arg(day.day()).arg(day.month()).arg(day.year());
}

QString PickerDates::shortDate(const QDateTime &day) {
  return shortDate(day.date());
}

QString PickerDates::clock(int hour, int minute) {
  return twoDigits(hour) + u':' + twoDigits(minute);
}

QString PickerDates::twoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace vantrel

#include "moc_picker_dates.cpp"
