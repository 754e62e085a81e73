// "Kalendarz w telefonie": the calendar file written from a real store and
// read back by a second, independent parser (python3-icalendar), kept
// current after changes, and never left half-written.
#include "calendar_store.h"
#include "core/error.h"
#include "core/preferences.h"
#include "database/calendar_file_rows.h"
#include "database/calendar_store.h"
#include "datasafe_fixture.h"
#include "features/providers/phone_calendar.h"
#include "screen_fixture.h"
#include "services/phone_calendar_file.h"
#include "support/message_log.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace vantrel;
using namespace vantrel::test;

namespace {
const QTimeZone warsaw("Europe/Warsaw");

// What python3-icalendar reads in the file (read_calendar.py).
QJsonObject readBack(const QString &path) {
  QProcess python;
  python.start(QStringLiteral(DEBIAN_PYTHON), {QStringLiteral(READ_CALENDAR_SCRIPT), path});
  if (!python.waitForFinished(30000) || python.exitCode() != 0) {
    qWarning().noquote() << python.readAllStandardError();
    return {};
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QHash<QString, QJsonObject> eventsByUid(const QJsonObject &file) {
  QHash<QString, QJsonObject> events;
  for (const QJsonValue &event : file.value(QStringLiteral("events")).toArray())
    events.insert(event[QStringLiteral("uid")].toString(), event.toObject());
  return events;
}

QString uid(const char *bookingId) {
  return phone_calendar::uidOf(QString::fromLatin1(bookingId));
}

QByteArray contents(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file as the writer makes it now from the store.
void writeFromStore(CoachDatabase &database, const QString &path) {
  const CalendarFileRows rows = take(CalendarStore(database).getCalendarFileRows(
      phone_calendar::windowStart(QDate::currentDate())));
  phone_calendar::writeCalendarFile(
      path, phone_calendar::calendarText(rows, QDateTime::currentDateTimeUtc()));
}

// A day at a Warsaw wall-clock time, as the store keeps it (local time).
QDateTime inWarsaw(const QDate &day, int hour, int minute = 0) {
  return QDateTime(day, QTime(hour, minute), warsaw).toLocalTime();
}

// Whether the command succeeded, once it ends (it deletes itself soon after).
std::optional<bool> outcomeOf(PendingCommand *command) {
  if (!command)
    return std::nullopt;
  QSignalSpy finished(command, &PendingCommand::finished);
  if (!finished.wait(10000))
    return std::nullopt;
  return finished.at(0).at(0).toBool();
}

void setUpdated(ScreenFixture &store, const QString &id, const QDateTime &when) {
  store.exec(QStringLiteral("UPDATE bookings SET updated_at = ? WHERE id = ?"),
             {when.toSecsSinceEpoch(), id});
}
} // namespace

class PhoneCalendarTest : public QObject {
  Q_OBJECT
  IsolatedHome m_home;
  QTemporaryDir m_out;

  QString outFile(const char *name) const { return m_out.filePath(QString::fromLatin1(name)); }

private slots:
  void init() { PhoneCalendar::resetForTesting(); }
  void cleanup() {
    PhoneCalendar::resetForTesting();
    openPreferences()->remove(QLatin1String(PhoneCalendar::preferenceKey));
  }

  // ---- Which bookings the file lists ---------------------------------------

  // One booking per case: its start and (when decided) update, in days from
  // today, its status, and how the file marks it ("" when it is left out).
  void listsTheWindowsBookings_data() {
    QTest::addColumn<int>("startDay");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("updatedDay"); // 0: never updated
    QTest::addColumn<QString>("marked");
    QTest::newRow("accepted, next week") << 7 << "accepted" << 0 << "CONFIRMED";
    QTest::newRow("completed, 29 days back") << -29 << "completed" << -29 << "CONFIRMED";
    QTest::newRow("accepted, 31 days back") << -31 << "accepted" << 0 << "";
    QTest::newRow("pending, tomorrow") << 1 << "pending" << 0 << "";
    QTest::newRow("cancelled 10 days ago, next month") << 30 << "cancelled" << -10 << "CANCELLED";
    QTest::newRow("rejected yesterday, tomorrow") << 1 << "rejected" << -1 << "CANCELLED";
    QTest::newRow("cancelled 40 days ago, next month") << 30 << "cancelled" << -40 << "";
    QTest::newRow("cancelled, 31 days back") << -31 << "cancelled" << -1 << "";
  }
  void listsTheWindowsBookings() {
    QFETCH(int, startDay);
    QFETCH(QString, status);
    QFETCH(int, updatedDay);
    QFETCH(QString, marked);
    ScreenFixture store;
    addUsualRows(store);
    const QDate today = QDate::currentDate();
    addBooking(store, {.id = QStringLiteral("b1"),
                       .start = QDateTime(today.addDays(startDay), QTime(12, 0)),
                       .status = status});
    if (updatedDay != 0)
      setUpdated(store, QStringLiteral("b1"), QDateTime(today.addDays(updatedDay), QTime(9, 0)));

    writeFromStore(store.database(), outFile("window.ics"));
    const QHash<QString, QJsonObject> events = eventsByUid(readBack(outFile("window.ics")));
    if (marked.isEmpty()) {
      QVERIFY(events.isEmpty());
    } else {
      QCOMPARE(events.size(), 1);
      QCOMPARE(events.value(uid("b1"))[QStringLiteral("status")].toString(), marked);
    }
  }

  // ---- What each event holds, read back independently ----------------------

  // Bookings on both sides of the next two clock changes in Warsaw, one in
  // the night of each: every start and end comes back as the same instant,
  // written on Warsaw's wall clock with the file's own zone definition.
  void timesSurviveTheClockChanges() {
    ScreenFixture store;
    addUsualRows(store);
    const QDateTime spring = warsaw.nextTransition(QDateTime::currentDateTimeUtc()).atUtc;
    const QDateTime autumn = warsaw.nextTransition(spring).atUtc;
    QList<QDateTime> starts;
    for (const QDateTime &change : {spring, autumn}) {
      const QDate day = change.toTimeZone(warsaw).date();
      starts << inWarsaw(day.addDays(-1), 10) << inWarsaw(day, 4, 30)
             << inWarsaw(day.addDays(1), 10);
    }
    QStringList ids;
    for (int i = 0; i < starts.size(); ++i) {
      ids << QStringLiteral("dst_%1").arg(i);
      addBooking(store,
                 {.id = ids.last(), .start = starts[i], .status = "accepted", .minutes = 90});
    }

    writeFromStore(store.database(), outFile("dst.ics"));
    const QJsonObject file = readBack(outFile("dst.ics"));
    QCOMPARE(file[QStringLiteral("zones")].toArray(), QJsonArray({"Europe/Warsaw"}));
    const QHash<QString, QJsonObject> events = eventsByUid(file);
    QCOMPARE(events.size(), starts.size());
    for (int i = 0; i < starts.size(); ++i) {
      const QJsonObject event = events.value(phone_calendar::uidOf(ids[i]));
      const qint64 start = starts[i].toSecsSinceEpoch();
      QCOMPARE(event[QStringLiteral("startZone")].toString(), QStringLiteral("Europe/Warsaw"));
      QCOMPARE(event[QStringLiteral("endZone")].toString(), QStringLiteral("Europe/Warsaw"));
      QCOMPARE(event[QStringLiteral("start")].toInteger(), start);
      QCOMPARE(event[QStringLiteral("end")].toInteger(), start + 90 * 60);
      // The wall clock in Warsaw, whatever this machine's zone.
      QCOMPARE(event[QStringLiteral("startText")].toString(),
               starts[i].toTimeZone(warsaw).toString(QStringLiteral("yyyyMMdd'T'HHmmss")));
    }
  }

  // Names, the gym's address and notes with the characters iCalendar
  // escapes, line breaks and Polish letters come back as they were stored;
  // long lines are folded at 75 octets and never inside a letter.
  void textsSurviveEscapingAndFolding() {
    ScreenFixture store;
    addClientRow(store, QStringLiteral("client_zofia"), QStringLiteral("Zofia Łękawa-Żółć"));
    addGymRow(store, QStringLiteral("gym_slask"), QStringLiteral("Siła; Śląsk"),
              QStringLiteral("ul. Świętej Gęśli 5, Wrocław"), {});
    store.exec(QStringLiteral("INSERT INTO slot_types (id, name, duration_minutes) VALUES "
                              "('slot_para', 'Trening w parze, 90', 90)"));
    const QString clientNote = QStringLiteral(
        "Kolano: ból przy przysiadzie, więc lżej; bez skoków.\nPrzyniosę gumy\\taśmy. "
        "Zażółć gęślą jaźń — źdźbło, ćma, łoś, żółw, ŚĆIANA, Ó, ę, ą, ń, ź, ż!");
    const QString coachNote = QStringLiteral("Rozgrzewka 15 min;\r\npotem obwód: A, B, C");
    addBooking(store, {.id = QStringLiteral("texts"),
                       .start = QDateTime(QDate::currentDate().addDays(2), QTime(18, 0)),
                       .status = "accepted",
                       .clientId = QStringLiteral("client_zofia"),
                       .gymId = QStringLiteral("gym_slask"),
                       .slotTypeId = QStringLiteral("slot_para"),
                       .clientNote = clientNote,
                       .coachNote = coachNote});

    writeFromStore(store.database(), outFile("texts.ics"));
    const QJsonObject file = readBack(outFile("texts.ics"));
    const QJsonObject event = eventsByUid(file).value(uid("texts"));
    QCOMPARE(event[QStringLiteral("summary")].toString(),
             QStringLiteral("Zofia Łękawa-Żółć - Trening w parze, 90"));
    QCOMPARE(event[QStringLiteral("location")].toString(),
             QStringLiteral("Siła; Śląsk, ul. Świętej Gęśli 5, Wrocław"));
    QCOMPARE(event[QStringLiteral("description")].toString(),
             QStringLiteral("Notatka klienta: ") + clientNote +
                 QStringLiteral("\n\nTwoja notatka: Rozgrzewka 15 min;\npotem obwód: A, B, C"));
    QCOMPARE(event[QStringLiteral("status")].toString(), QStringLiteral("CONFIRMED"));
    QVERIFY(file[QStringLiteral("longestLine")].toInt() <= 75);
    QVERIFY(file[QStringLiteral("foldedLines")].toInt() > 0);
    QVERIFY(file[QStringLiteral("crlfOnly")].toBool());
    // Every physical line is whole UTF-8 by itself: no letter is cut by a fold.
    for (const QByteArray &line : contents(outFile("texts.ics")).split('\n'))
      QVERIFY2(QString::fromUtf8(line).toUtf8() == line, line.constData());
  }

  // ---- Kept current -------------------------------------------------------

  // Choosing a file writes it; a decision on a booking rewrites it within a
  // second with the same UIDs and the cancelled booking marked; the choice is
  // remembered for the next run; turned off, nothing more is written.
  void followsChangesUntilTurnedOff() {
    ScreenFixture store;
    addUsualRows(store);
    const QDate day = QDate::currentDate().addDays(3);
    addBooking(
        store,
        {.id = QStringLiteral("keep"), .start = QDateTime(day, QTime(9, 0)), .status = "accepted"});
    addBooking(store, {.id = QStringLiteral("drop"),
                       .start = QDateTime(day, QTime(11, 0)),
                       .status = "accepted"});
    const QString path = outFile("phone.ics");
    PhoneCalendar *calendar = PhoneCalendar::instance();
    QSignalSpy written(calendar, &PhoneCalendar::written);
    MessageLog messages;

    QCOMPARE(outcomeOf(calendar->choose(QUrl::fromLocalFile(path))), true);
    QVERIFY(messages.waitForText(QStringLiteral("Kalendarz w telefonie: ") + path));
    QCOMPARE(calendar->subtitle(), path);
    QCOMPARE(QFile::permissions(path),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    const QHash<QString, QJsonObject> before = eventsByUid(readBack(path));
    QCOMPARE(before.value(uid("drop"))[QStringLiteral("status")].toString(), "CONFIRMED");
    written.clear();

    QElapsedTimer sinceChange;
    sinceChange.start();
    take(CalendarStore(store.database()).cancelBooking(QStringLiteral("drop")));
    QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty(), 2000);
    QVERIFY2(sinceChange.elapsed() <= 1000, qPrintable(QString::number(sinceChange.elapsed())));
    const QHash<QString, QJsonObject> after = eventsByUid(readBack(path));
    QCOMPARE(QSet(after.keyBegin(), after.keyEnd()), QSet(before.keyBegin(), before.keyEnd()));
    QCOMPARE(after.value(uid("drop"))[QStringLiteral("status")].toString(), "CANCELLED");
    QCOMPARE(after.value(uid("keep"))[QStringLiteral("status")].toString(), "CONFIRMED");

    // The next run finds the choice and keeps the file current again.
    PhoneCalendar::resetForTesting();
    calendar = PhoneCalendar::instance();
    QCOMPARE(calendar->path(), path);
    QSignalSpy rewritten(calendar, &PhoneCalendar::written);
    calendar->start();
    QTRY_COMPARE(rewritten.size(), 1);

    calendar->turnOff();
    QVERIFY(!calendar->enabled());
    QCOMPARE(calendar->subtitle(), PhoneCalendar::offSubtitle());
    QVERIFY(!openPreferences()->contains(QLatin1String(PhoneCalendar::preferenceKey)));
    const QByteArray kept = contents(path);
    take(CalendarStore(store.database()).completeBooking(QStringLiteral("keep")));
    QTest::qWait(PhoneCalendar::settleMs * 3);
    QCOMPARE(rewritten.size(), 1);
    QCOMPARE(contents(path), kept);
  }

  // "Eksportuj teraz" writes once to its own file and remembers nothing.
  void exportWritesOnceAndRemembersNothing() {
    ScreenFixture store;
    addUsualRows(store);
    addBooking(store, {.id = QStringLiteral("b1"),
                       .start = QDateTime(QDate::currentDate(), QTime(15, 0)),
                       .status = "completed"});
    MessageLog messages;
    const QString path = outFile("once.ics");
    QCOMPARE(outcomeOf(PhoneCalendar::instance()->exportTo(QUrl::fromLocalFile(path))), true);
    QVERIFY(messages.waitForText(QStringLiteral("Zapisano kalendarz: ") + path));
    QCOMPARE(eventsByUid(readBack(path)).keys(), QList<QString>({uid("b1")}));
    QVERIFY(!PhoneCalendar::instance()->enabled());
    QVERIFY(!openPreferences()->contains(QLatin1String(PhoneCalendar::preferenceKey)));
  }

  // A file that cannot be written is reported with the failure prefix.
  void aFailedWriteIsReported() {
    ScreenFixture store;
    MessageLog messages;
    const QString path = outFile("missing-folder/phone.ics");
    QCOMPARE(outcomeOf(PhoneCalendar::instance()->choose(QUrl::fromLocalFile(path))), false);
    const auto shown = messages.waitForPrefix(QStringLiteral("Błąd: "));
    QVERIFY(shown);
    QVERIFY2(shown->text.contains(QStringLiteral("missing-folder")), qPrintable(shown->text));
    // Said once, and no success after it.
    QTest::qWait(PhoneCalendar::settleMs * 2);
    QCOMPARE(messages.texts(), QStringList({shown->text}));
  }

  // ---- Never half-written --------------------------------------------------

  // A writer killed at any moment of its writes leaves the file old or new,
  // whole; what it left half-done is cleared by the next write.
  void aKilledWriterLeavesAWholeFile() {
    const QString path = outFile("killed.ics");
    const QString source = outFile("killed-source.txt");
    QByteArray old = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";
    phone_calendar::writeCalendarFile(path, old);
    QByteArray next;
    for (int i = 0; i < 20000; ++i)
      next += "DESCRIPTION:Notatka " + QByteArray::number(i) + ": przysiady\\, wykroki\r\n";
    {
      QFile file(source);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(next);
    }
    // Rounds whose kill cut a write short, leaving its temporary file.
    int cutShort = 0;
    for (int round = 0; round < 12; ++round) {
      QProcess writer;
      writer.start(QStringLiteral(CALENDAR_WRITER), {source, path});
      QVERIFY(writer.waitForStarted());
      QTest::qWait(5 + round * 7);
      writer.kill();
      QVERIFY(writer.waitForFinished());
      const QByteArray found = contents(path);
      QVERIFY2(found == old || found == next, qPrintable(QString::number(found.size())));
      cutShort += QDir(m_out.path()).entryList({QStringLiteral("killed.ics.part-*")}).size();
    }
    QVERIFY(cutShort > 0);
    phone_calendar::writeCalendarFile(path, old);
    QCOMPARE(QDir(m_out.path()).entryList({QStringLiteral("killed.ics*")}, QDir::Files),
             QStringList({QStringLiteral("killed.ics")}));
  }

  // A disk that takes no more in the middle of a write of 2,000 bookings:
  // the write fails, the old file is whole and nothing of the new one stays.
  void aFullDiskLeavesTheOldFile() {
    const QString path = outFile("full.ics");
    CalendarFileRows rows;
    rows.clients.append(Client({.id = "c", .name = "Anna Nowak", .email = "a@example.com"}));
    auto booking = [](int i) {
      const QDateTime start(QDate::currentDate().addDays(i % 60), QTime(6 + i % 12, 0));
      return Booking({.id = QStringLiteral("b%1").arg(i),
                      .clientId = "c",
                      .startTime = start,
                      .endTime = start.addSecs(3600),
                      .status = "accepted",
                      .coachNote = QStringLiteral("Notatka %1: przysiady, wykroki; plank").arg(i)});
    };
    rows.bookings.append(booking(0));
    phone_calendar::writeCalendarFile(path, phone_calendar::calendarText(rows, {}));
    const QByteArray old = contents(path);
    QVERIFY(old.contains("BEGIN:VEVENT"));

    for (int i = 1; i < 2000; ++i)
      rows.bookings.append(booking(i));
    const QByteArray text = phone_calendar::calendarText(rows, QDateTime::currentDateTimeUtc());
    QVERIFY(text.size() > 64 * 1024);
    {
      FileSizeLimit limit(16 * 1024);
      QVERIFY(limit.effective());
      QVERIFY_THROWS_EXCEPTION(Error, phone_calendar::writeCalendarFile(path, text));
    }
    QCOMPARE(contents(path), old);
    QCOMPARE(QDir(m_out.path()).entryList({QStringLiteral("full.ics*")}, QDir::Files),
             QStringList({QStringLiteral("full.ics")}));
  }
};

QTEST_MAIN(PhoneCalendarTest)
#include "tst_phone_calendar.moc"
