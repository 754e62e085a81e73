// The one table of Polish failure texts, and the Polish count forms it and
// the synchronisation's message use.
#include "core/error.h"
#include "core/failure_text.h"
#include "core/polish_count.h"

#include <QTest>

using namespace vantrel;

class FailureTextTest : public QObject {
  Q_OBJECT

private slots:
  void shownText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The network.
    QTest::newRow("refused") << "Connection refused"
                             << "Serwer odrzucił połączenie";
    QTest::newRow("closed") << "Connection closed"
                            << "Serwer zerwał połączenie";
    QTest::newRow("remote host closed") << "The remote host closed the connection"
                                        << "Serwer zerwał połączenie";
    QTest::newRow("reset") << "Connection reset by peer"
                           << "Serwer zerwał połączenie";
    QTest::newRow("unknown host") << "Host nowhere.invalid not found"
                                  << "Nie znaleziono serwera nowhere.invalid";
    QTest::newRow("unreachable") << "Network unreachable"
                                 << "Brak połączenia z siecią";
    QTest::newRow("whole exchange limit") << "The server did not answer within 10 s"
                                          << "Serwer nie odpowiedział w ciągu 10 s";
    QTest::newRow("stall limit, decimal comma") << "The server sent nothing for 0.3 s"
                                                << "Serwer nie przesłał żadnych danych przez 0,3 s";
    QTest::newRow("socket time-out") << "Socket operation timed out"
                                     << "Przekroczono czas oczekiwania na serwer";
    QTest::newRow("redirect not followed")
        << "The server redirected the request to another address"
        << "Serwer przekierował zapytanie pod inny adres; program nie wysyła tam danych logowania";
    QTest::newRow("header refused") << "A request header holds a control character"
                                    << "Zapytanie nie zostało wysłane: nagłówek zawiera znak "
                                       "sterujący";
    // The backend.
    QTest::newRow("credentials") << "Invalid login credentials"
                                 << "Nieprawidłowy e-mail lub hasło";
    QTest::newRow("sign-in rate limit") << "Request rate limit reached"
                                        << "Zbyt wiele prób. Spróbuj ponownie za chwilę";
    QTest::newRow("e-mail rate limit") << "email rate limit exceeded"
                                       << "Zbyt wiele prób. Spróbuj ponownie za chwilę";
    QTest::newRow("429 without a body") << "HTTP 429"
                                        << "Zbyt wiele prób. Spróbuj ponownie za chwilę";
    QTest::newRow("backend text too long") << "value too long for type character varying(100)"
                                           << "Tekst może mieć najwyżej 100 znaków";
    // The store's length checks.
    QTest::newRow("name too long") << "name: Must at most be 100 characters long."
                                   << "Nazwa może mieć najwyżej 100 znaków";
    QTest::newRow("name empty") << "name: Must at least be 1 characters long."
                                << "Nazwa musi mieć co najmniej 1 znak";
    QTest::newRow("another column") << "email: Must at least be 2 characters long."
                                    << "Pole „email” musi mieć co najmniej 2 znaki";
    // Backend values the pull cannot take.
    QTest::newRow("NaN weight") << "weight: expected a number, got \"NaN\""
                                << "weight: oczekiwano liczby, otrzymano \"NaN\"";
    QTest::newRow("text flag") << "is_active: expected a boolean, got \"yes\""
                               << "is_active: oczekiwano wartości tak/nie, otrzymano \"yes\"";
    QTest::newRow("bad date-time") << "completed_at: invalid date-time \"wczoraj\""
                                   << "completed_at: nieprawidłowa data i godzina \"wczoraj\"";
    QTest::newRow("text field too long") << "notes: longer than 65536 characters"
                                         << "za długie pole „notes” (ponad 65536 znaków)";
    QTest::newRow("embedded field too long")
        << "clients.name: longer than 65536 characters"
        << "za długie pole „clients.name” (ponad 65536 znaków)";
    QTest::newRow("row too long alone") << "row: longer than 5242880 bytes"
                                        << "za duży wiersz (ponad 5 MB)";
    // The pull's own limits.
    QTest::newRow("response over the limit") << "The response is larger than 5242880 bytes"
                                             << "Odpowiedź serwera przekracza 5 MB";
    QTest::newRow("response limit in KB") << "The response is larger than 65536 bytes"
                                          << "Odpowiedź serwera przekracza 64 KB";
    QTest::newRow("response limit in bytes") << "The response is larger than 1500 bytes"
                                             << "Odpowiedź serwera przekracza 1500 bajtów";
    QTest::newRow("backend's own size limit") << "The response is too large"
                                              << "Odpowiedź serwera jest za duża";
    QTest::newRow("pull time limit")
        << "The pull took longer than 0.5 s"
        << "Synchronizacja trwała dłużej niż 0,5 s i została przerwana";
    // Files: a full disk in SQLite's and the system's words, a write that failed.
    QTest::newRow("SQLite's full disk")
        << "Nie można zapisać pliku /dane/coach.db: database or disk is full"
        << "Nie można zapisać pliku /dane/coach.db: Brak miejsca na dysku";
    QTest::newRow("the system's full disk") << "No space left on device"
                                            << "Brak miejsca na dysku";
    QTest::newRow("a size limit") << "File too large"
                                  << "Plik przekracza rozmiar dozwolony na tym dysku";
    QTest::newRow("SQLite's failed write") << "disk I/O error"
                                           << "Błąd odczytu lub zapisu dysku";
    // Text forms and wrappers stay; the known message inside is replaced.
    QTest::newRow("plain error") << "Exception: Connection refused"
                                 << "Exception: Serwer odrzucił połączenie";
    QTest::newRow("state error") << "Bad state: The server sent nothing for 30 s"
                                 << "Bad state: Serwer nie przesłał żadnych danych przez 30 s";
    QTest::newRow("wrapped twice")
        << "Exception: Failed to create coach profile: Connection refused"
        << "Exception: Failed to create coach profile: Serwer odrzucił połączenie";
    // Anything else is shown as it is.
    QTest::newRow("own message") << "Exception: User not logged in"
                                 << "Exception: User not logged in";
    QTest::newRow("not initialised")
        << "Bad state: SupabaseService not initialized. Call initialize() first."
        << "Bad state: SupabaseService not initialized. Call initialize() first.";
    QTest::newRow("server's other message") << "Service unavailable"
                                            << "Service unavailable";
    QTest::newRow("only part of a known message") << "Connection refused by the gateway"
                                                  << "Connection refused by the gateway";
    QTest::newRow("two problems at once")
        << "name: Must at least be 1 characters long. email: Required column is missing."
        << "name: Must at least be 1 characters long. email: Required column is missing.";
    QTest::newRow("already Polish") << "Serwer odrzucił połączenie"
                                    << "Serwer odrzucił połączenie";
    QTest::newRow("empty") << ""
                           << "";
  }
  void shownText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(shownFailureText(text), shown);
  }

  void shownErrorKeepsTheTextForm() {
    QCOMPARE(shownErrorText(Error::plain(QStringLiteral("Connection refused"))),
             QStringLiteral("Exception: Serwer odrzucił połączenie"));
    QCOMPARE(shownErrorText(std::make_exception_ptr(Error(QStringLiteral("Connection closed")))),
             QStringLiteral("Serwer zerwał połączenie"));
    // The log keeps the original text.
    QCOMPARE(errorText(Error::state(QStringLiteral("Connection refused"))),
             QStringLiteral("Bad state: Connection refused"));
  }

  void polishCounts_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0 znaków";
    QTest::newRow("1") << 1 << "1 znak";
    QTest::newRow("2") << 2 << "2 znaki";
    QTest::newRow("4") << 4 << "4 znaki";
    QTest::newRow("5") << 5 << "5 znaków";
    QTest::newRow("12") << 12 << "12 znaków";
    QTest::newRow("14") << 14 << "14 znaków";
    QTest::newRow("21") << 21 << "21 znaków";
    QTest::newRow("22") << 22 << "22 znaki";
    QTest::newRow("100") << 100 << "100 znaków";
    QTest::newRow("112") << 112 << "112 znaków";
    QTest::newRow("123") << 123 << "123 znaki";
  }
  void polishCounts() {
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(
        polishCount(n, QStringLiteral("znak"), QStringLiteral("znaki"), QStringLiteral("znaków")),
        text);
  }
};

QTEST_GUILESS_MAIN(FailureTextTest)
#include "tst_failure_text.moc"
