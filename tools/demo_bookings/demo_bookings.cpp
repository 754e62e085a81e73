// demo_bookings: when the local store (the program's own coach.db) holds no
// bookings at all, writes about thirty around today for the local backend's
// demo clients, in every status, at two gyms, of the default slot type.
// Clients missing from the store are written the way a client pull writes
// them, so a later pull finds and updates them rather than adding copies.
//
// Reads VANTREL_BACKEND_URL and VANTREL_SERVICE_KEY (scripts/backend env).
#include "database/calendar_store.h"
#include "database/client_store.h"
#include "demo_store.h"
#include "services/supabase_client.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <cstdio>

using namespace vantrel;
using namespace vantrel::demo;

namespace {
// localClients finds the coach by this address. If the backend has no such row, the run ends
// before any client, gym or booking is written.
const QString demoCoachEmail = QStringLiteral("coach@vantrel.local");

// Blocks the caller but keeps this thread's event loop turning, because network replies reach Qt
// code through events and a plain wait could stall them. An exception stored in the future is
// thrown again here, so main's catch sees it.
template <class T> T await(QFuture<T> future) {
  while (!future.isFinished())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  // A void future has no result to return, but waitForFinished still rethrows a stored exception.
  if constexpr (std::is_void_v<T>)
    future.waitForFinished();
  else
    return future.result();
}

// Null, missing and non-string JSON values all give nullopt; an empty string still counts as text.
std::optional<QString> textOrNone(const QJsonValue &value) {
  return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The local row of a backend client, as a pull writes a new one.
ClientsCompanion pulledClient(const QJsonObject &row) {
  const QString backendId = row.value(QStringLiteral("id")).toString();
  const QString name = row.value(QStringLiteral("name")).toString();
  ClientsCompanion client;
  // Clients written in the same millisecond still get different ids, because the backend id is
  // part of each.
  client.id =
      QStringLiteral("client_%1_%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(backendId);
  client.name = name.isEmpty() ? QStringLiteral("Klient") : name;
  client.email = row.value(QStringLiteral("email")).toString();
  if (const auto phone = textOrNone(row.value(QStringLiteral("phone"))))
    client.phone = phone;
  const QDateTime paired =
      QDateTime::fromString(row.value(QStringLiteral("paired_at")).toString(), Qt::ISODateWithMs);
  // The joining time is kept in local time: 10:00Z on a May day becomes 12:00 in Warsaw. A missing
  // or unreadable time falls back to now.
  client.joinedAt = paired.isValid() ? paired.toLocalTime() : QDateTime::currentDateTime();
  if (const auto avatar = textOrNone(row.value(QStringLiteral("avatar_url"))))
    client.avatarUrl = avatar;
  const QJsonValue active = row.value(QStringLiteral("is_active"));
  // Anything but a JSON boolean counts as active.
  client.isActive = active.isBool() ? active.toBool() : true;
  if (const auto notes = textOrNone(row.value(QStringLiteral("notes"))))
    client.notes = notes;
  if (const auto code = textOrNone(row.value(QStringLiteral("invite_code"))))
    client.inviteCode = code;
  client.inviteStatus =
      textOrNone(row.value(QStringLiteral("invite_status"))).value_or(QStringLiteral("pending"));
  // This links the row to the backend: localClients looks clients up by it, so a second run reuses
  // the row instead of inserting another.
  client.supabaseId = std::optional<QString>(backendId);
  return client;
}

// The local ids of the demo coach's backend clients, adding the missing ones.
QStringList localClients(SupabaseClient &backend, DemoStore &store) {
  const auto coach = await(backend.from(QStringLiteral("coaches"))
                               .select(QStringLiteral("id"))
                               .eq(QStringLiteral("email"), demoCoachEmail)
                               .maybeSingle());
  if (!coach)
    throw Error::state(QStringLiteral("no demo coach %1 on the backend").arg(demoCoachEmail));
  const QJsonArray rows =
      await(backend.from(QStringLiteral("clients"))
                .select()
                .eq(QStringLiteral("coach_id"), coach->value(QStringLiteral("id")).toString())
                .order(QStringLiteral("paired_at"), false, false)
                .execute())
          .toArray();
  QStringList ids;
  for (const QJsonValue &value : rows) {
    const QJsonObject row = value.toObject();
    const QString backendId = row.value(QStringLiteral("id")).toString();
    // Looks before inserting, row by row, so after a run that failed part way the next one picks
    // up the clients already stored.
    if (const auto local = await(ClientStore(store).getClientBySupabaseId(backendId))) {
      ids << local->id();
      continue;
    }
    const ClientsCompanion client = pulledClient(row);
    await(ClientStore(store).insertClient(client));
    ids << client.id.value();
  }
  return ids;
}

// Two gyms: the store's first two, or new ones.
QStringList gyms(DemoStore &store) {
  QStringList ids;
  const QList<Gym> existing = await(store.allGyms());
  for (const Gym &gym : existing)
    if (ids.size() < 2)
      ids << gym.id();
  const QList<std::pair<QString, QString>> demo = {
      {QStringLiteral("FitFabric Centrum"), QStringLiteral("#00BCD4")},
      {QStringLiteral("FitFabric Mokotów"), QStringLiteral("#E91E63")}};
  // Starts at the number of gyms found, so a store with one gym gains only the second demo entry,
  // and one with two or more gains none. The result always holds two ids.
  for (qsizetype i = ids.size(); i < 2; ++i) {
    // Adding i keeps the two ids apart even when both gyms are made within one millisecond.
    const QString id = QStringLiteral("gym_%1").arg(QDateTime::currentMSecsSinceEpoch() + i);
    await(CalendarStore(store).insertGym(GymsCompanion{
        .id = id,
        .name = demo[i].first,
        .address =
            std::optional<QString>(QStringLiteral("ul. Przykładowa %1, Warszawa").arg(i + 1)),
        .color = std::optional<QString>(demo[i].second)}));
    ids << id;
  }
  return ids;
}

// About thirty bookings from two weeks back to two weeks ahead: decided ones
// in the past, mostly pending ones ahead, every status at least once.
QList<BookingsCompanion> bookings(const QStringList &clients, const QStringList &gymIds) {
  // The 14 past days hold two Sundays, so n runs from 0 to 11 there and goes through these six
  // entries exactly twice.
  static const QStringList pastStatuses = {
      QStringLiteral("completed"), QStringLiteral("completed"), QStringLiteral("accepted"),
      QStringLiteral("cancelled"), QStringLiteral("rejected"),  QStringLiteral("completed")};
  static const QStringList futureStatuses = {QStringLiteral("pending"), QStringLiteral("accepted"),
                                             QStringLiteral("pending"), QStringLiteral("pending")};
  static const QStringList notes = {QStringLiteral("Proszę o trening nóg."),
                                    QStringLiteral("Mogę się spóźnić 10 minut."), QString()};
  const QDate today = QDate::currentDate();
  const qint64 stamp = QDateTime::currentMSecsSinceEpoch();
  QList<BookingsCompanion> out;
  // Counts bookings across all days and picks client, gym, status and note by remainder. Skipped
  // Sundays don't advance it.
  int n = 0;
  for (int offset = -14; offset <= 15; ++offset) {
    const QDate day = today.addDays(offset);
    if (day.dayOfWeek() == 7)
      continue;
    // A busy day now and then, so the grid shows "+N".
    const int count = offset % 9 == 3 ? 4 : 1;
    for (int k = 0; k < count; ++k, ++n) {
      // Start hours stay within 8 to 17, so the last hour-long booking ends by 18:30. With n = 5
      // and k = 1, (15 + 2) % 10 is 7, giving 15:30.
      const QDateTime start(day, QTime(8 + (n * 3 + k * 2) % 10, k % 2 ? 30 : 0));
      // Today has offset 0 and so counts as ahead.
      const QString status = offset < 0 ? pastStatuses[n % pastStatuses.size()]
                                        : futureStatuses[n % futureStatuses.size()];
      BookingsCompanion booking;
      // All rows share one stamp; n makes each id unique.
      booking.id = QStringLiteral("booking_demo_%1_%2").arg(stamp).arg(n);
      booking.clientId = clients[n % clients.size()];
      booking.gymId = gymIds[n % gymIds.size()];
      booking.slotTypeId = QStringLiteral("slot_default_60");
      booking.startTime = start;
      booking.endTime = start.addSecs(60 * 60);
      booking.status = status;
      const QString note = notes[n % notes.size()];
      booking.clientNote = note.isEmpty() ? std::nullopt : std::optional<QString>(note);
      booking.createdAt = start.addDays(-7);
      out << booking;
    }
  }
  return out;
}
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const QString url = qEnvironmentVariable("VANTREL_BACKEND_URL");
  const QString key = qEnvironmentVariable("VANTREL_SERVICE_KEY");
  if (url.isEmpty() || key.isEmpty()) {
    fprintf(stderr, "demo_bookings: VANTREL_BACKEND_URL and VANTREL_SERVICE_KEY are needed "
                    "(eval \"$(scripts/backend env)\")\n");
    return 2;
  }
  DemoStore store;
  try {
    // Any booking stops the run, not just a demo one, so a repeated run adds nothing.
    const int existing = await(store.bookingCount());
    if (existing > 0) {
      printf("Demo bookings: the local store already holds %d bookings; none added.\n", existing);
      return 0;
    }
    SupabaseClient backend(SupabaseClient::Options{.url = QUrl(url), .anonKey = key}, nullptr);
    const QStringList clients = localClients(backend, store);
    // bookings takes remainders by the number of clients, so the list must not be empty.
    if (clients.isEmpty())
      throw Error::state(QStringLiteral("the demo coach has no clients on the backend"));
    // Done before the bookings go in, since each of them names a slot type.
    await(CalendarStore(store).initializeDefaultSlotTypes());
    // gyms stores any new gym before it returns, so the bookings refer to rows that already exist.
    const QList<BookingsCompanion> rows = bookings(clients, gyms(store));
    await(store.insertBookings(rows));
    printf("Demo bookings: wrote %lld bookings for %lld demo clients around today.\n",
           qlonglong(rows.size()), qlonglong(clients.size()));
  } catch (const std::exception &error) {
    // Failures from the awaited calls end here with exit code 1; missing settings give 2.
    fprintf(stderr, "demo_bookings: %s\n", qPrintable(errorText(error)));
    return 1;
  }
  return 0;
}
