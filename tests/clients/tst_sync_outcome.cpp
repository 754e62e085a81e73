// The message that ends a synchronisation: its text, colour and duration for
// success, rows left out, and failure.
#include "features/clients/sync_outcome.h"

#include <QTest>

using namespace vantrel;

namespace {

// "name|email|error" per row.
QList<SkippedRow> rowsOf(const QStringList &rows) {
  QList<SkippedRow> out;
  for (const QString &row : rows) {
    const QStringList parts = row.split(QLatin1Char('|'));
    out.append({parts.value(0), parts.value(1), parts.value(2)});
  }
  return out;
}

const QString kTooLong = QStringLiteral("name: Must at most be 100 characters long.");

} // namespace

class SyncOutcomeTest : public QObject {
  Q_OBJECT

private slots:
  void message_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("clients");
    QTest::addColumn<QStringList>("questionnaires");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("duration");

    QTest::newRow("all written") << "" << QStringList() << QStringList()
                                 << "✅ Synchronizacja zakończona"
                                 << "#4CAF50" << 0;
    QTest::newRow("one client") << "" << QStringList{"Jan Kowalski|jan@x.pl|" + kTooLong}
                                << QStringList()
                                << "⚠️ Synchronizacja zakończona\nPominięto 1 klienta: Jan "
                                   "Kowalski (jan@x.pl) – Nazwa "
                                   "może mieć najwyżej 100 znaków"
                                << "#FFA726" << 10000;
    QTest::newRow("two clients, one without e-mail, one without name")
        << ""
        << QStringList{"Ewa||is_active: expected a boolean, got \"yes\"", "|anna@x.pl|" + kTooLong}
        << QStringList()
        << "⚠️ Synchronizacja zakończona\nPominięto 2 klientów: Ewa – is_active: "
           "oczekiwano "
           "wartości tak/nie, otrzymano \"yes\"; anna@x.pl – Nazwa może mieć najwyżej 100 znaków"
        << "#FFA726" << 10000;
    QTest::newRow("five clients") << "" << QStringList{"A||x", "B||x", "C||x", "D||x", "E||x"}
                                  << QStringList()
                                  << "⚠️ Synchronizacja zakończona\nPominięto 5 klientów: A – x; "
                                     "B – x; C – x; D – x; E – x"
                                  << "#FFA726" << 10000;
    QTest::newRow("nameless and e-mail-less")
        << "" << QStringList{"||x"} << QStringList()
        << "⚠️ Synchronizacja zakończona\nPominięto 1 klienta: (bez nazwy i e-maila) – x"
        << "#FFA726" << 10000;
    QTest::newRow("a name past the shown length is cut")
        << "" << QStringList{QString(70000, QLatin1Char('x')) + "|x@x.pl|x"} << QStringList()
        << "⚠️ Synchronizacja zakończona\nPominięto 1 klienta: " + QString(120, QLatin1Char('x')) +
               "… (x@x.pl) – x"
        << "#FFA726" << 10000;
    QTest::newRow("one questionnaire")
        << "" << QStringList()
        << QStringList{"Anna|anna@x.pl|weight: expected a number, got \"NaN\""}
        << "⚠️ Synchronizacja zakończona\nPominięto 1 ankietę: Anna (anna@x.pl) – weight: "
           "oczekiwano liczby, otrzymano \"NaN\""
        << "#FFA726" << 10000;
    QTest::newRow("clients and questionnaires")
        << "" << QStringList{"Jan||x"} << QStringList{"A||y", "B||y", "C||y"}
        << "⚠️ Synchronizacja zakończona\nPominięto 1 klienta: Jan – x\nPominięto 3 ankiety: A "
           "– "
           "y; B – y; C – y"
        << "#FFA726" << 10000;
    QTest::newRow("failure") << "Connection refused" << QStringList() << QStringList()
                             << "❌ Błąd synchronizacji: Serwer odrzucił połączenie"
                             << "#F44336" << 0;
    QTest::newRow("failure the table does not know")
        << "Service unavailable" << QStringList() << QStringList()
        << "❌ Błąd synchronizacji: Service unavailable"
        << "#F44336" << 0;
    QTest::newRow("failure after clients were left out")
        << "The server sent nothing for 30 s" << QStringList{"Jan|jan@x.pl|" + kTooLong}
        << QStringList()
        << "❌ Błąd synchronizacji: Serwer nie przesłał żadnych danych przez 30 s\nPominięto 1 "
           "klienta: Jan (jan@x.pl) – Nazwa może mieć najwyżej 100 znaków"
        << "#F44336" << 10000;
  }
  void message() {
    QFETCH(QString, failure);
    QFETCH(QStringList, clients);
    QFETCH(QStringList, questionnaires);
    QFETCH(QString, text);
    QFETCH(QString, color);
    QFETCH(int, duration);
    const clients::SyncMessage m =
        clients::syncOutcome(failure, rowsOf(clients), rowsOf(questionnaires));
    QCOMPARE(m.text, text);
    QCOMPARE(QString::fromLatin1(m.color), color);
    QCOMPARE(m.durationMs, duration);
  }

  // What the cancelled pulls wrote stays; what they left out is still named.
  void cancelled_data() {
    QTest::addColumn<QStringList>("clients");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("duration");
    QTest::newRow("nothing left out") << QStringList() << "Synchronizacja anulowana"
                                      << "" << 0;
    QTest::newRow("a client left out")
        << QStringList{"Jan||notes: longer than 65536 characters"}
        << "Synchronizacja anulowana\nPominięto 1 klienta: Jan – za długie pole „notes” (ponad "
           "65536 znaków)"
        << "#FFA726" << 10000;
  }
  void cancelled() {
    QFETCH(QStringList, clients);
    QFETCH(QString, text);
    QFETCH(QString, color);
    QFETCH(int, duration);
    const clients::SyncMessage m = clients::cancelledOutcome(rowsOf(clients), {});
    QCOMPARE(m.text, text);
    QCOMPARE(QString::fromLatin1(m.color), color);
    QCOMPARE(m.durationMs, duration);
  }
};

QTEST_GUILESS_MAIN(SyncOutcomeTest)
#include "tst_sync_outcome.moc"
