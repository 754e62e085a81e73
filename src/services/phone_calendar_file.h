#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace vantrel {

struct CalendarFileRows;

// The phone's calendar file: an iCalendar file (RFC 5545) built with libical,
// one event per booking, its times on Warsaw's wall clock with the zone's
// definition in the file.
namespace phone_calendar {

// The fixed domain after the booking id in every event's UID: a phone that
// reads the file again updates its events instead of adding copies.
inline constexpr char uidDomain[] = "calendar.vantrel-coach.app";
inline constexpr char zoneId[] = "Europe/Warsaw";
// How far back the file reaches, in days.
inline constexpr int daysBack = 30;

QString uidOf(const QString &bookingId);
// Midnight (local) `daysBack` days before today: where the file begins.
QDateTime windowStart(const QDate &today);

// The file's text: accepted and completed bookings as confirmed events,
// cancelled and rejected ones as cancelled events; `stamp` is when it was made.
QByteArray calendarText(const CalendarFileRows &rows, const QDateTime &stamp);

// Writes `text` to `path` under a temporary name beside it, owner-only, then
// renames it over `path` in one step, so a reader finds the old file or the
// new one and never a part. Throws vantrel::Error.
void writeCalendarFile(const QString &path, const QByteArray &text);

} // namespace phone_calendar
} // namespace vantrel
