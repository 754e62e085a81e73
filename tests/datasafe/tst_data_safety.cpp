// The "Dane" actions behind the settings screen: texts, the list of copies,
// and what each action reports.

#include "database/backup_folder.h"
#include "database/backup_store.h"
#include "database/client_store.h"
#include "database/rows.h"
#include "datasafe_fixture.h"
#include "features/data_safety/backup_list_model.h"
#include "features/data_safety/backup_texts.h"
#include "features/data_safety/data_safety.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QUrl>
#include <numeric>

using namespace vantrel;
using namespace vantrel::test;

// Checks the wording functions against tables of fixed values, then runs the shared DataSafety
// object on real store files. An action test gives that object an open store, connects a spy to
// its reports, starts the action and reads the outcome with nextReport(). The spy must come before
// the action, or an early report would be missed. The object is one per process and keeps its
// state, so cleanup() resets it after each test.
class DataSafetyTest : public QObject {
  Q_OBJECT

  // The outcome the controller reports next.
  static std::pair<QString, bool> nextReport(QSignalSpy &spy) {
    if (spy.isEmpty() && !spy.wait(10000))
      return {QStringLiteral("<none>"), true};
    // Takes the report out of the spy, so a further call would give the following one.
    const QList<QVariant> args = spy.takeFirst();
    return {args[0].toString(), args[1].toBool()};
  }

private slots:
  // Sends the standard locations to test folders, away from the user's own data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void cleanup() { DataSafety::resetForTesting(); }

  // Bookings have three forms, chosen by the number's last digits; clients have one form for 1 and
  // another for the other counts here. The rows sit at the points where the form changes.
  void countsReadAsPolish_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("clients");
    QTest::addColumn<QString>("bookings");
    QTest::newRow("0") << 0 << "0 klientów"
                       << "0 rezerwacji";
    QTest::newRow("1") << 1 << "1 klient"
                       << "1 rezerwacja";
    QTest::newRow("2") << 2 << "2 klientów"
                       << "2 rezerwacje";
    QTest::newRow("5") << 5 << "5 klientów"
                       << "5 rezerwacji";
    // 12 ends in 2 like 22, but takes the form of 5: numbers ending in 12 to 14 are the exception.
    // A rule that looked at the last digit alone would fail here.
    QTest::newRow("12") << 12 << "12 klientów"
                        << "12 rezerwacji";
    QTest::newRow("22") << 22 << "22 klientów"
                        << "22 rezerwacje";
    // The exception goes by the last two digits, 14, also above one hundred.
    QTest::newRow("114") << 114 << "114 klientów"
                         << "114 rezerwacji";
    // No separator between the thousands.
    QTest::newRow("10000") << 10000 << "10000 klientów"
                           << "10000 rezerwacji";
  }
  void countsReadAsPolish() {
    QFETCH(int, count);
    QFETCH(QString, clients);
    QFETCH(QString, bookings);
    QCOMPARE(backupTexts::clientsText(count), clients);
    QCOMPARE(backupTexts::bookingsText(count), bookings);
  }

  void sizesAndDatesReadAsPolish_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << qint64(812) << "812 B";
    // Units are steps of 1000, with a decimal comma: 4200 / 1000 = 4,2, while steps of 1024 would
    // give 4,1.
    QTest::newRow("kilobytes") << qint64(4200) << "4,2 kB";
    // 1.35 is rounded up to 1,4; with steps of 1024 the value would be about 1.29 and read 1,3.
    QTest::newRow("megabytes") << qint64(1'350'000) << "1,4 MB";
    QTest::newRow("gigabytes") << qint64(2'000'000'000) << "2,0 GB";
  }
  void sizesAndDatesReadAsPolish() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(backupTexts::sizeText(bytes), text);
    // Hours and minutes have two digits, so 7:05 reads 07:05, and the month stands in the
    // genitive.
    QCOMPARE(backupTexts::dateText(QDateTime(QDate(2026, 12, 15), QTime(7, 5))),
             QStringLiteral("15 grudnia 2026, 07:05"));
  }

  void restoreQuestionNamesWhatIsReplaced() {
    // The first pair of counts belongs to the copy (2 clients, 1 booking), the second to the
    // current data (3 and 12). The checks below would fail if the pairs were swapped.
    const QString question =
        backupTexts::restoreQuestion(QDateTime(QDate(2026, 12, 1), QTime(9, 0)), 2, 1, 3, 12);
    QVERIFY(question.contains(QStringLiteral("Obecne dane (3 klientów, 12 rezerwacji)")));
    QVERIFY(question.contains(QStringLiteral("kopią z 1 grudnia 2026, 09:00 (2 klientów, 1 "
                                             "rezerwacja)")));
    QVERIFY(question.contains(QStringLiteral("zapisze kopię obecnych danych")));
  }

  void recoveryNamesWhatCameBack_data() {
    QTest::addColumn<QString>("restoredFrom");
    QTest::addColumn<QString>("text");
    QTest::newRow("a copy") << "/dane/backups/coach-2026-12-14.db"
                            << "Przywrócono kopię coach-2026-12-14.db z 14 grudnia 2026, 07:05. "
                               "Uszkodzony plik zachowano jako /dane/coach-uszkodzony-x.db.";
    QTest::newRow("a new file") << ""
                                << "Rozpoczęto od pustej bazy danych. Uszkodzony plik zachowano "
                                   "jako /dane/coach-uszkodzony-x.db.";
  }
  void recoveryNamesWhatCameBack() {
    QFETCH(QString, restoredFrom);
    QFETCH(QString, text);
    // The copy is named by its file name alone, while the damaged file is given with its full path
    // so that it can be found.
    QCOMPARE(backupTexts::recovered(restoredFrom, QDateTime(QDate(2026, 12, 14), QTime(7, 5)),
                                    QStringLiteral("/dane/coach-uszkodzony-x.db")),
             text);
  }

  void whatACopyHeldBeyondTheSchemaIsNamedByKind_data() {
    QTest::addColumn<QList<int>>("counts"); // triggers, views, indexes, tables, columns
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QList<int>{0, 0, 0, 0, 0} << "";
    // Kinds with a count of 0 are left out of the brackets, so one trigger gives a single entry.
    QTest::newRow("one trigger")
        << QList<int>{1, 0, 0, 0, 0}
        << " Kopia zawierała elementy, których ten program nie tworzy (1 wyzwalacz); przywrócono "
           "ją bez nich.";
    // The nouns follow the same plural rules as the bookings: 2 and 3 take one form, 5 another.
    // The counts differ enough to show each kind next to its own number.
    QTest::newRow("of each kind")
        << QList<int>{2, 1, 5, 1, 3}
        << " Kopia zawierała elementy, których ten program nie tworzy (2 wyzwalacze, 1 widok, 5 "
           "indeksów, 1 tabela, 3 kolumny); przywrócono ją bez nich.";
  }
  void whatACopyHeldBeyondTheSchemaIsNamedByKind() {
    QFETCH(QList<int>, counts);
    QFETCH(QString, text);
    // Filled by position, so the order of the numbers in the table must stay that of the struct's
    // fields.
    LeftOut leftOut{counts[0], counts[1], counts[2], counts[3], counts[4], {}};
    // Adds as many names as the counts sum up to, 2 + 1 + 5 + 1 + 3 = 12 for the last row, so the
    // two parts of the struct agree.
    for (int i = 0; i < std::accumulate(counts.begin(), counts.end(), 0); ++i)
      leftOut.names << QStringLiteral("object %1").arg(i);
    QCOMPARE(backupTexts::leftOutText(leftOut), text);
    // The text starts with a space of its own, so it fits between the sentence on the restored
    // copy and the one on the damaged file.
    if (!text.isEmpty())
      QCOMPARE(backupTexts::recovered(QStringLiteral("/dane/kopia.db"),
                                      QDateTime(QDate(2026, 12, 14), QTime(7, 5)),
                                      QStringLiteral("/dane/coach-uszkodzony-x.db"), leftOut),
               QStringLiteral("Przywrócono kopię kopia.db z 14 grudnia 2026, 07:05.") + text +
                   QStringLiteral(" Uszkodzony plik zachowano jako /dane/coach-uszkodzony-x.db."));
  }

  void listOfCopiesIsAModel() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 2, 4);
    take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 14)));
    // This path is the source for the two copies below, so the four files hold the same rows and
    // differ in the date and kind given by their names.
    const QString daily = take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 15)));
    // The copy taken before a restore is marked as such.
    const BackupFolder folder(file.path());
    QVERIFY(QFile::copy(daily, folder.freshPathAt(QDateTime(QDate(2026, 12, 13), QTime(8, 0)),
                                                  BackupKind::BeforeRestore)));
    QVERIFY(QFile::copy(daily, folder.freshPathAt(QDateTime(QDate(2026, 12, 12), QTime(8, 0)))));
    DataSafety *safety = DataSafety::instance();
    // Takes a plain pointer; the test keeps ownership, so db has to live as long as the actions
    // use it.
    safety->setDatabase(db.get());
    // Attached before the first load, so it also watches the rows being inserted, and reports
    // broken model rules as test failures.
    QAbstractItemModelTester tester(safety->backups(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);

    safety->loadBackups();
    QTRY_VERIFY(!safety->backupsLoading());

    BackupListModel *model = safety->backups();
    const auto roles = model->roleNames();
    // Newest first by the dates in the names: 15, 14, 13, 12 December. The files were created in
    // the order 14, 15, 13, 12, so sorting by creation would give another list.
    QCOMPARE(model->rowCount(), 4);
    // roleNames() maps numbers to names; key() turns it round, so the test reads the roles by the
    // names a QML view uses.
    QCOMPARE(model->index(0).data(roles.key("kindText")).toString(), QString());
    QCOMPARE(model->index(2).data(roles.key("fileName")).toString(),
             QStringLiteral("coach-przed-przywroceniem-2026-12-13-080000.db"));
    QCOMPARE(model->index(2).data(roles.key("kindText")).toString(),
             QStringLiteral("(kopia sprzed przywracania)"));
    QCOMPARE(model->index(3).data(roles.key("kindText")).toString(), QString());
    const QModelIndex newest = model->index(0);
    QCOMPARE(newest.data(roles.key("fileName")).toString(), QStringLiteral("coach-2026-12-15.db"));
    // Compared up to the date, leaving the time of day open.
    QVERIFY(newest.data(roles.key("dateText")).toString().startsWith("15 grudnia 2026"));
    QCOMPARE(newest.data(roles.key("countsText")).toString(),
             QStringLiteral("2 klientów, 4 rezerwacje"));
    QVERIFY(newest.data(roles.key("sizeText")).toString().endsWith(" kB"));
    QVERIFY(newest.data(roles.key("readable")).toBool());
    QVERIFY(model->roleNames().values().contains("countsText"));
    // The question knows the current counts as well.
    take(ClientStore(*db).archiveClient(QStringLiteral("c0")));
    // One client was archived after the listing, yet the current count is still 2: archived
    // clients are included, as they too would be replaced.
    QVERIFY(safety->restoreQuestion(newest.data(roles.key("path")).toString())
                .contains(QStringLiteral("Obecne dane (2 klientów, 4 rezerwacje)")));
    // A path that is not among the listed copies gives no question at all.
    QCOMPARE(safety->restoreQuestion(QStringLiteral("/nowhere.db")), QString());
  }

  // Each case: the copies listed again after "abc" (paths; a capital letter
  // is a copy whose counts changed) and what that costs the list.
  void aNewListingChangesOnlyTheCopiesThatDiffer_data() {
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("changed");
    QTest::newRow("same copies") << "abc" << 0 << 0 << 0;
    // One insertion and no change: the three known copies move down without being touched.
    QTest::newRow("a new copy on top") << "nabc" << 1 << 0 << 0;
    QTest::newRow("the oldest went") << "ab" << 0 << 1 << 0;
    // The capital keeps the path /kopie/b.db and raises the clients from 1 to 5, so the row is
    // recognised as the same copy with new data.
    QTest::newRow("a copy counted anew") << "aBc" << 0 << 0 << 1;
    QTest::newRow("none left") << "" << 0 << 3 << 0;
  }
  void aNewListingChangesOnlyTheCopiesThatDiffer() {
    QFETCH(QString, after);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, changed);
    // One letter makes one copy. Its lower-case form gives the path, which identifies the copy;
    // its case gives the client count. Bookings are not set and read as 0 in the texts below.
    auto copies = [](const QString &letters) {
      QList<BackupInfo> list;
      for (const QChar letter : letters) {
        BackupInfo info;
        info.entry.path = QStringLiteral("/kopie/") + letter.toLower() + QStringLiteral(".db");
        info.entry.fileName = letter.toLower() + QStringLiteral(".db");
        info.readable = true;
        info.clients = letter.isUpper() ? 5 : 1;
        list.append(info);
      }
      return list;
    };
    BackupListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Filled before the spies exist, so these first insertions are not counted.
    model.setBackups(copies(QStringLiteral("abc")));
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setBackups(copies(after));
    QCOMPARE(model.count(), after.size());
    QCOMPARE(inserts.size(), inserted);
    // The spy counts signals, not rows: three expected removals mean that the rows leave one at a
    // time and not as a single range.
    QCOMPARE(removals.size(), removed);
    QCOMPARE(changes.size(), changed);
    // A reset would make a view rebuild its whole content and lose its place, so the difference
    // must come as single changes.
    QCOMPARE(resets.size(), 0);
    const auto roles = model.roleNames();
    for (int i = 0; i < after.size(); ++i)
      QCOMPARE(model.index(i).data(roles.key("countsText")).toString(),
               after[i].isUpper() ? QStringLiteral("5 klientów, 0 rezerwacji")
                                  : QStringLiteral("1 klient, 0 rezerwacji"));
    // What the restore question reads follows the new listing.
    const BackupInfo *b = model.find(QStringLiteral("/kopie/b.db"));
    // Three outcomes: 5 for the recounted copy, 1 for the unchanged one, and -1 when find()
    // returns null because the copy has left the list.
    QCOMPARE(b ? b->clients : -1, after.contains('B') ? 5 : after.contains('b') ? 1 : -1);
  }

  void copyOnRequestSaysWhereItWent() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    DataSafety *safety = DataSafety::instance();
    safety->setDatabase(db.get());
    QSignalSpy reports(safety, &DataSafety::reported);

    safety->backupNow();
    // Busy as soon as the call returns, before the event loop runs, so a second action cannot slip
    // in between.
    QVERIFY(safety->busy());
    const auto [text, failed] = nextReport(reports);

    QVERIFY(!failed);
    // The busy state has been cleared by the time the report can be read; a successful restore
    // behaves differently and stays busy.
    QVERIFY(!safety->busy());
    QVERIFY(QFileInfo::exists(safety->lastBackupPath()));
    QCOMPARE(text, QStringLiteral("Kopia zapasowa zapisana: ") +
                       QDir::toNativeSeparators(safety->lastBackupPath()));
  }

  void restoreReportsAndRestarts() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    const QString copy = take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 1)));
    // Removes the clients from the store after the copy was made, so finding clients later proves
    // that the copy came back.
    RawDb(file.path()).exec(QStringLiteral("DELETE FROM clients"));
    DataSafety *safety = DataSafety::instance();
    safety->setDatabase(db.get());
    safety->loadBackups();
    QTRY_VERIFY(!safety->backupsLoading());
    int restarts = 0;
    // Replaces the real restart by a counter, so the test process keeps running and the number of
    // restarts can be checked.
    DataSafety::setRestarter([&restarts] { ++restarts; });
    QSignalSpy reports(safety, &DataSafety::reported);
    QSignalSpy finished(safety, &DataSafety::restoreFinished);

    safety->restore(copy);
    const auto [text, failed] = nextReport(reports);

    QVERIFY(!failed);
    // A daily copy of a past day stands for the start of that day.
    QCOMPARE(text, QStringLiteral("Przywrócono kopię z 1 grudnia 2026, 00:00. Program uruchomi "
                                  "się ponownie."));
    // No further wait is needed: by the time the report has been read, the finish signal has been
    // sent as well.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toBool(), true);
    // Read through the same store object that was open before the restore, so it must work on the
    // restored file. The 3 clients are the fixture's default.
    QCOMPARE(take(ClientStore(*db).getAllClients()).size(), 3);
    // Nothing else may start before the program ends.
    QVERIFY(safety->busy());
    // The restart comes after a delay; the wait allows that delay plus 3 seconds for a slow
    // machine.
    QTRY_COMPARE_WITH_TIMEOUT(restarts, 1, DataSafety::restartDelayMs + 3000);
  }

  void restoreOfACraftedCopySaysWhatWasLeftOut() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    const QString copy = take(BackupStore(*db).writeDailyBackup(QDate(2026, 12, 1)));
    // The copy stays a valid database but has a trigger that would delete the clients at the next
    // change of a booking.
    RawDb(copy).exec(QStringLiteral("CREATE TRIGGER wipe AFTER UPDATE ON bookings BEGIN DELETE "
                                    "FROM clients; END"));
    DataSafety *safety = DataSafety::instance();
    safety->setDatabase(db.get());
    safety->loadBackups();
    QTRY_VERIFY(!safety->backupsLoading());
    QSignalSpy reports(safety, &DataSafety::reported);

    safety->restore(copy);
    const auto [text, failed] = nextReport(reports);

    QVERIFY(!failed);
    QCOMPARE(text, QStringLiteral("Przywrócono kopię z 1 grudnia 2026, 00:00. Kopia zawierała "
                                  "elementy, których ten program nie tworzy (1 wyzwalacz); "
                                  "przywrócono ją bez nich."));
    // The whole schema is compared with that of a new store, so a leftover of another kind would
    // be noticed too, not just the trigger.
    QCOMPARE(schemaOf(file.path()), freshSchema());
  }

  void refusedRestoreSaysWhyAndDoesNotRestart() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    const QString copy = take(BackupStore(*db).writeBackupNow());
    // Marks the copy with a schema version above the program's own; the rest of it stays sound, so
    // the version is the sole reason for the refusal.
    RawDb(copy).exec(QStringLiteral("PRAGMA user_version = 9"));
    // Taken just before the attempt, to show that a refused restore leaves the current file's
    // bytes as they are.
    const QByteArray current = fileHash(file.path());
    DataSafety *safety = DataSafety::instance();
    safety->setDatabase(db.get());
    int restarts = 0;
    DataSafety::setRestarter([&restarts] { ++restarts; });
    QSignalSpy reports(safety, &DataSafety::reported);

    safety->restore(copy);
    const auto [text, failed] = nextReport(reports);

    QVERIFY(failed);
    QVERIFY2(text.startsWith(QStringLiteral("Nie udało się przywrócić kopii: Ta kopia pochodzi z "
                                            "nowszej wersji programu.")),
             qPrintable(text));
    // After a refusal the actions are free again, since no restart will follow.
    QVERIFY(!safety->busy());
    QTest::qWait(50);
    QCOMPARE(restarts, 0);
    QCOMPARE(fileHash(file.path()), current);
  }

  void aDialogThatCannotBeMadeIsReportedAsAFailure() {
    DataSafety *safety = DataSafety::instance();
    // No store is set here: reporting this failure must work without one.
    QSignalSpy reports(safety, &DataSafety::reported);

    safety->reportDialogFailed();

    const auto [text, failed] = nextReport(reports);
    QVERIFY(failed);
    QVERIFY2(text.startsWith(QStringLiteral("Nie udało się otworzyć okna wyboru")),
             qPrintable(text));
    QCOMPARE(DataSafety::documentsFolder(), QUrl::fromLocalFile(QStandardPaths::writableLocation(
                                                QStandardPaths::DocumentsLocation)));
  }

  void exportNamesTheFilesAndShowsProgress() {
    StoreFile file;
    auto db = file.open();
    // Many rows, so the export has several steps of progress to report on its way.
    fillStore(*db, file.path(), 200, 2000);
    QTemporaryDir out;
    DataSafety *safety = DataSafety::instance();
    safety->setDatabase(db.get());
    QSignalSpy reports(safety, &DataSafety::reported);
    QList<double> progress;
    // Stores the value at each signal, in order; reading progress() at the end would show just the
    // last one.
    connect(safety, &DataSafety::progressChanged, this,
            [&progress, safety] { progress << safety->progress(); });

    safety->exportCsv(QUrl::fromLocalFile(out.path()));
    const auto [text, failed] = nextReport(reports);

    QVERIFY2(!failed, qPrintable(text));
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    QVERIFY(text.startsWith(QStringLiteral("Zapisano pliki: ")));
    QVERIFY(text.contains(QDir::toNativeSeparators(out.filePath("klienci-" + day + ".csv"))));
    QVERIFY(text.contains(QDir::toNativeSeparators(out.filePath("rezerwacje-" + day + ".csv"))));
    // Progress went up through the rows and is cleared at the end.
    QVERIFY(progress.size() >= 3);
    // -1 stands for "no export running", so the last value is not a share of the work done.
    QCOMPARE(progress.last(), -1.0);
    // The closing -1 is left out, as it would break the order: 0.2, 0.9, -1 is a correct run.
    // Equal neighbours are accepted.
    QVERIFY(std::is_sorted(progress.begin(), progress.end() - 1));
    QVERIFY(!safety->busy());
  }
};

// As the test class is defined in this source file, its moc code is included right after the main
// function.
QTEST_MAIN(DataSafetyTest)
#include "tst_data_safety.moc"
