/*
 * Turns bookings into an iCalendar text with libical and writes it to disk. calendarText() indexes
 * the related rows by id, adds the Warsaw zone definition, then one event per booking whose status
 * belongs in the file. Event start and end are Warsaw wall times that refer to that definition by
 * its TZID, while the stamps are in UTC. writeCalendarFile() first clears leftovers of interrupted
 * writes, then writes through a temporary file.
 */
#include "services/phone_calendar_file.h"

#include "core/error.h"
#include "database/backup_folder.h"
#include "database/calendar_file_rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimeZone>
#include <libical/ical.h>
#include <memory>

namespace vantrel::phone_calendar {
namespace {

// Freeing a component frees the properties and components added to it, so only the outermost one
// needs this owner.
struct ComponentFree {
  void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Text as a property takes it: line breaks as LF (libical writes them as
// "\n"), other control characters dropped (RFC 5545 allows none in TEXT).
QByteArray textValue(const QString &text) {
  QString clean;
  clean.reserve(text.size());
  // CRLF pairs are joined first; otherwise the loop, which turns a lone CR into LF, would make two
  // line breaks of one. Both "a\r\nb" and "a\rb" come out as "a\nb".
  const QString unified = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QChar c : unified) {
    if (c == u'\r')
      clean.append(u'\n');
    else if (c == u'\n' || c == u'\t' || !(c.category() == QChar::Other_Control))
      clean.append(c);
  }
  return clean.toUtf8();
}

// Copies the clock fields as they stand, without any conversion, so the caller must have moved the
// time to the wanted zone. Milliseconds are dropped.
icaltimetype wallTime(const QDateTime &local) {
  icaltimetype time = icaltime_null_time();
  time.year = local.date().year();
  time.month = local.date().month();
  time.day = local.date().day();
  time.hour = local.time().hour();
  time.minute = local.time().minute();
  time.second = local.time().second();
  time.is_date = 0;
  return time;
}

// Goes through the epoch seconds, so the time zone the moment is expressed in does not matter.
icaltimetype utcTime(const QDateTime &moment) {
  return icaltime_from_timet_with_zone(moment.toSecsSinceEpoch(), 0,
                                       icaltimezone_get_utc_timezone());
}

// A time on Warsaw's wall clock, named by TZID.
icalproperty *zoned(icalproperty *property) {
  // The name must equal the TZID in warsawZone(), hence the shared zoneId. Without the parameter
  // the time would be floating, read in whatever zone the viewer is in.
  icalproperty_add_parameter(property, icalparameter_new_tzid(zoneId));
  return property;
}

// Europe/Warsaw as RFC 5545 defines a zone: CET, and CEST from the last
// Sunday of March (02:00) to the last Sunday of October (03:00), the rule in
// force since 1996. Written out rather than taken from the system's zone
// files, which Windows does not have.
icalcomponent *warsawZone() {
  icalcomponent *zone = icalcomponent_new(ICAL_VTIMEZONE_COMPONENT);
  icalcomponent_add_property(zone, icalproperty_new_tzid(zoneId));
  // Adds one half of the year's rule. Offsets come in whole hours and are stored in seconds, so 2
  // becomes 7200. The hour is wall time under the offset in force before the change.
  auto observance = [zone](icalcomponent_kind kind, int from, int to, const char *name, int month,
                           int day, int hour, const char *rule) {
    icalcomponent *part = icalcomponent_new(kind);
    icalcomponent_add_property(part, icalproperty_new_tzoffsetfrom(from * 3600));
    icalcomponent_add_property(part, icalproperty_new_tzoffsetto(to * 3600));
    icalcomponent_add_property(part, icalproperty_new_tzname(name));
    icaltimetype start = icaltime_null_time();
    // The start has to be an occurrence of the rule itself: 29 March and 25 October 1970 were the
    // last Sundays of their months.
    start.year = 1970;
    start.month = month;
    start.day = day;
    start.hour = hour;
    icalcomponent_add_property(part, icalproperty_new_dtstart(start));
    icalcomponent_add_property(part, icalproperty_new_rrule(icalrecurrencetype_from_string(rule)));
    icalcomponent_add_component(zone, part);
  };
  // At 02:00 the offset goes from +1 to +2, so clocks jump to 03:00; the line below takes them
  // from 03:00 back to 02:00.
  observance(ICAL_XDAYLIGHT_COMPONENT, 1, 2, "CEST", 3, 29, 2, "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU");
  observance(ICAL_XSTANDARD_COMPONENT, 2, 1, "CET", 10, 25, 3, "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU");
  return zone;
}

// Missing and empty notes are skipped, and two notes are parted by a blank line. With neither the
// result is empty, and the event then gets no description.
QString notesOf(const Booking &booking) {
  QStringList parts;
  if (booking.clientNote() && !booking.clientNote()->isEmpty())
    parts << QStringLiteral("Notatka klienta: ") + *booking.clientNote();
  if (booking.coachNote() && !booking.coachNote()->isEmpty())
    parts << QStringLiteral("Twoja notatka: ") + *booking.coachNote();
  return parts.join(QStringLiteral("\n\n"));
}

} // namespace

// Derived from the booking id alone, so an event keeps its UID each time the file is written and
// calendar programs update it instead of adding a second one.
QString uidOf(const QString &bookingId) {
  return bookingId + QLatin1Char('@') + QLatin1String(uidDomain);
}

QDateTime windowStart(const QDate &today) {
  return QDateTime(today.addDays(-daysBack), QTime(0, 0));
}

QByteArray calendarText(const CalendarFileRows &rows, const QDateTime &stamp) {
  // The three indexes hold pointers into rows, which must therefore stay unchanged until the
  // function returns.
  QHash<QString, const Client *> clients;
  for (const Client &client : rows.clients)
    clients.insert(client.id(), &client);
  QHash<QString, const Gym *> gyms;
  for (const Gym &gym : rows.gyms)
    gyms.insert(gym.id(), &gym);
  QHash<QString, const SlotType *> slotTypes;
  for (const SlotType &slotType : rows.slotTypes)
    slotTypes.insert(slotType.id(), &slotType);

  const QTimeZone warsaw(zoneId);
  const icaltimetype stamped = utcTime(stamp);
  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(),
                             icalproperty_new_prodid("-//Vantrel Coach//Kalendarz trenera//PL"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  // The name calendar programs show for a subscribed file.
  icalproperty *name = icalproperty_new_x("Vantrel Coach");
  icalproperty_set_x_name(name, "X-WR-CALNAME");
  icalcomponent_add_property(calendar.get(), name);
  icalcomponent_add_component(calendar.get(), warsawZone());

  for (const Booking &booking : rows.bookings) {
    const QString &status = booking.status();
    // Accepted and completed bookings are written as confirmed. Cancelled and rejected ones stay
    // in the file marked as cancelled, so a program that already shows them learns of it. Bookings
    // with any other status are left out.
    const bool confirmed = status == u"accepted" || status == u"completed";
    if (!confirmed && status != u"cancelled" && status != u"rejected")
      continue;
    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    auto add = [event](icalproperty *property) { icalcomponent_add_property(event, property); };
    add(icalproperty_new_uid(uidOf(booking.id()).toUtf8().constData()));
    add(icalproperty_new_dtstamp(stamped));
    add(zoned(icalproperty_new_dtstart(wallTime(booking.startTime().toTimeZone(warsaw)))));
    add(zoned(icalproperty_new_dtend(wallTime(booking.endTime().toTimeZone(warsaw)))));

    // An unknown id gives a null pointer here. A missing client is shown as "Nieznany", while a
    // missing slot type only drops the " - " part of the summary.
    const Client *client = clients.value(booking.clientId());
    const SlotType *slotType = slotTypes.value(booking.slotTypeId());
    QString summary = client ? client->name() : QStringLiteral("Nieznany");
    if (slotType)
      summary += QStringLiteral(" - ") + slotType->name();
    add(icalproperty_new_summary(textValue(summary).constData()));

    if (const Gym *gym = gyms.value(booking.gymId())) {
      QString location = gym->name();
      // An address of spaces alone counts as none, so the location does not end in a stray comma.
      if (gym->address() && !gym->address()->trimmed().isEmpty())
        location += QStringLiteral(", ") + *gym->address();
      add(icalproperty_new_location(textValue(location).constData()));
    }
    const QString notes = notesOf(booking);
    if (!notes.isEmpty())
      add(icalproperty_new_description(textValue(notes).constData()));
    add(icalproperty_new_status(confirmed ? ICAL_STATUS_CONFIRMED : ICAL_STATUS_CANCELLED));
    // A booking that was never updated uses its creation time.
    add(icalproperty_new_lastmodified(utcTime(booking.updatedAt().value_or(booking.createdAt()))));
    icalcomponent_add_component(calendar.get(), event);
  }

  char *text = icalcomponent_as_ical_string_r(calendar.get());
  if (!text)
    throw Error(QStringLiteral("iCalendar: ") + QString::fromUtf8(icalerror_strerror(icalerrno)));
  // The _r variant returns a buffer the caller must release, so the text is copied before
  // libical's own free function gets the buffer.
  QByteArray out(text);
  icalmemory_free_buffer(text);
  return out;
}

void writeCalendarFile(const QString &path, const QByteArray &text) {
  // What a write cut short (the program ended mid-write) left beside the
  // file: only regular files under the temporary name's pattern.
  const QFileInfo target(path);
  // Each question mark stands for exactly one character, so only names with eight characters after
  // ".part-" match. This runs before the new write, whose own temporary file would otherwise be at
  // risk.
  QDir folder = target.absoluteDir();
  for (const QString &left :
       folder.entryList({target.fileName() + QStringLiteral(".part-????????")},
                        QDir::Files | QDir::NoSymLinks | QDir::Hidden))
    folder.remove(left);
  writeThenRename(path, [&text](const QString &temporary) {
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                      .arg(QDir::toNativeSeparators(temporary), file.errorString()));
    // QFile buffers, so write() can succeed although the disk is full; flush() brings that error
    // out here, where it can still be thrown. Left to the destructor it would go unnoticed.
    if (file.write(text) != text.size() || !file.flush())
      throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                      .arg(QDir::toNativeSeparators(temporary), file.errorString()));
  });
}

} // namespace vantrel::phone_calendar
