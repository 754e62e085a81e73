/*
 * Builds the Polish sentences shown before and after cancelling a booking's later repeats, leaving
 * the count's word form to polishCount.
 */
#include "features/calendar/detail/following_text.h"

#include "core/polish_count.h"
#include "features/calendar/shared/calendar_dates.h"

namespace vantrel::following_text {
namespace {
// "w poniedziałki" … "w niedziele": the days a weekly series meets on.
QString onEvery(int weekday) {
  static const char *const days[] = {"w poniedziałki", "we wtorki", "w środy",    "w czwartki",
                                     "w piątki",       "w soboty",  "w niedziele"};
  // Qt numbers days from Monday as 1 to Sunday as 7, so Wednesday, 3, reads days[2], "w środy". An
  // invalid date gives 0 and an empty text instead of a read before the array.
  return weekday >= 1 && weekday <= 7 ? QString::fromUtf8(days[weekday - 1]) : QString();
}
} // namespace

QString question(int following, const QDateTime &start) {
  return QStringLiteral("Anulowane zostaną kolejne rezerwacje tego klienta %1 o %2: %3. "
                        "Ta rezerwacja zostaje.")
      .arg(onEvery(start.date().dayOfWeek()), CalendarDates::clock(start),
           polishCount(following, QStringLiteral("rezerwacja"), QStringLiteral("rezerwacje"),
                       QStringLiteral("rezerwacji")));
}

// The singular is the accusative "rezerwację" here, where question uses the nominative
// "rezerwacja".
QString done(int cancelled) {
  return QStringLiteral("Anulowano ") + polishCount(cancelled, QStringLiteral("rezerwację"),
                                                    QStringLiteral("rezerwacje"),
                                                    QStringLiteral("rezerwacji"));
}

} // namespace vantrel::following_text
