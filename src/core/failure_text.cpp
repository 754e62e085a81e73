/*
 * Turns an error's English text into the Polish text for the coach. A table pairs message patterns
 * with functions that build the Polish sentence, filling in numbers and names captured from the
 * original. shownFailureText looks up the whole text first, then sets aside one leading part at a
 * time and tries the rest, so a wrapped error still finds its entry. Text without a match comes
 * back unchanged. The shownErrorText overloads take their text from errorText and go the same way.
 */
#include "core/failure_text.h"

#include "core/error.h"
#include "core/polish_count.h"

#include <QList>
#include <QRegularExpression>
#include <functional>
#include <optional>

namespace vantrel {

namespace {

using Match = QRegularExpressionMatch;

struct Entry {
  QRegularExpression message; // the whole message
  std::function<QString(const Match &)> polish;
};

// anchoredPattern groups the pattern and ties it to both ends, so in "a|b" the anchors hold for
// both alternatives, and a longer message that merely contains one of them does not match.
Entry entry(const QString &pattern, std::function<QString(const Match &)> polish) {
  return {QRegularExpression(QRegularExpression::anchoredPattern(pattern)), std::move(polish)};
}

// For entries whose Polish text takes nothing from the match; the lambda keeps its own copy of
// that text.
Entry fixed(const QString &pattern, const QString &polish) {
  return entry(pattern, [polish](const Match &) { return polish; });
}

// A number of seconds as Polish writes it: 0,5 rather than 0.5.
QString seconds(const QString &number) {
  return QString(number).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The count arrives as captured digits; polishCount picks among the three noun forms by its value.
QString characters(const QString &count) {
  return polishCount(count.toLongLong(), QStringLiteral("znak"), QStringLiteral("znaki"),
                     QStringLiteral("znaków"));
}

// A number of bytes as the coach reads it: "5 MB", "64 KB".
QString byteSize(const QString &count) {
  const qint64 bytes = count.toLongLong();
  constexpr qint64 kb = 1024;
  // Megabytes are tried first because a multiple of 1 MB is also a multiple of 1 KB. Units are
  // used for exact multiples: 5242880 gives "5 MB" and 65536 gives "64 KB", while 1536 is not
  // rounded and stays a count of bytes.
  if (bytes >= kb * kb && bytes % (kb * kb) == 0)
    return QStringLiteral("%1 MB").arg(bytes / (kb * kb));
  if (bytes >= kb && bytes % kb == 0)
    return QStringLiteral("%1 KB").arg(bytes / kb);
  return polishCount(bytes, QStringLiteral("bajt"), QStringLiteral("bajty"),
                     QStringLiteral("bajtów"));
}

// The store checks the length of `name` columns only.
QString fieldLabel(const QString &column) {
  if (column == QStringLiteral("name"))
    return QStringLiteral("Nazwa");
  return QStringLiteral("Pole „%1”").arg(column);
}

// Gives the genitive that "oczekiwano" takes, ready to drop into the table's sentence. The English
// kinds must match the alternatives in that entry's pattern.
QString expectedKind(const QString &expected) {
  if (expected == QStringLiteral("text"))
    return QStringLiteral("tekstu");
  if (expected == QStringLiteral("a boolean"))
    return QStringLiteral("wartości tak/nie");
  if (expected == QStringLiteral("an integer"))
    return QStringLiteral("liczby całkowitej");
  if (expected == QStringLiteral("a number"))
    return QStringLiteral("liczby");
  // The pattern admits five kinds, so the one left here is "a date-time text".
  return QStringLiteral("daty i godziny");
}

// Built once, on the first call, and reused for later failures. Order counts: polishOf takes the
// first entry that matches, so a broad pattern placed early would hide narrower ones after it.
const QList<Entry> &table() {
  static const QList<Entry> entries = {
      // The network (Qt's messages and the request layer's time limits).
      fixed(QStringLiteral("Connection refused"), QStringLiteral("Serwer odrzucił połączenie")),
      fixed(QStringLiteral("Connection closed|Remote host closed|The remote host closed the "
                           "connection|Connection reset by peer"),
            QStringLiteral("Serwer zerwał połączenie")),
      entry(QStringLiteral("Host (.+) not found"),
            [](const Match &m) {
              // "Host not found" has no name between the words, so it does not match here and is
              // left to the next entry.
              return QStringLiteral("Nie znaleziono serwera %1").arg(m.captured(1));
            }),
      fixed(QStringLiteral("Host not found"), QStringLiteral("Nie znaleziono serwera")),
      fixed(QStringLiteral("Host unreachable"), QStringLiteral("Serwer jest nieosiągalny")),
      fixed(QStringLiteral("Network unreachable|Temporary network failure\\.?"),
            QStringLiteral("Brak połączenia z siecią")),
      entry(QStringLiteral("The server did not answer within ([0-9.]+) s"),
            [](const Match &m) {
              // The limit may have a fraction: "2.5" is captured as text and shown as "2,5".
              return QStringLiteral("Serwer nie odpowiedział w ciągu %1 s")
                  .arg(seconds(m.captured(1)));
            }),
      entry(QStringLiteral("The server sent nothing for ([0-9.]+) s"),
            [](const Match &m) {
              return QStringLiteral("Serwer nie przesłał żadnych danych przez %1 s")
                  .arg(seconds(m.captured(1)));
            }),
      fixed(QStringLiteral("(?:Socket|Network) operation timed out|(?:Connection|Operation) timed "
                           "out"),
            QStringLiteral("Przekroczono czas oczekiwania na serwer")),
      entry(QStringLiteral("The response is larger than (\\d+) bytes"),
            [](const Match &m) {
              return QStringLiteral("Odpowiedź serwera przekracza %1").arg(byteSize(m.captured(1)));
            }),
      fixed(QStringLiteral("SSL handshake failed(?:: .*)?"),
            QStringLiteral("Nie udało się nawiązać bezpiecznego połączenia z serwerem")),
      fixed(QStringLiteral("The server redirected the request to another address"),
            QStringLiteral("Serwer przekierował zapytanie pod inny adres; program nie wysyła "
                           "tam danych logowania")),
      fixed(QStringLiteral("A request header holds a control character"),
            QStringLiteral("Zapytanie nie zostało wysłane: nagłówek zawiera znak sterujący")),
      // The backend.
      fixed(QStringLiteral("Invalid login credentials"),
            QStringLiteral("Nieprawidłowy e-mail lub hasło")),
      fixed(QStringLiteral("(?i).*\\brate limit\\b.*|too many requests|HTTP 429"),
            QStringLiteral("Zbyt wiele prób. Spróbuj ponownie za chwilę")),
      entry(QStringLiteral("value too long for type character varying\\((\\d+)\\)"),
            [](const Match &m) {
              return QStringLiteral("Tekst może mieć najwyżej %1").arg(characters(m.captured(1)));
            }),
      fixed(QStringLiteral("The response is too large"),
            QStringLiteral("Odpowiedź serwera jest za duża")),
      // Files: SQLite's and the system's words for a disk that takes no more.
      fixed(QStringLiteral("database or disk is full|No space left on device"),
            QStringLiteral("Brak miejsca na dysku")),
      fixed(QStringLiteral("File too large"),
            QStringLiteral("Plik przekracza rozmiar dozwolony na tym dysku")),
      fixed(QStringLiteral("disk I/O error"), QStringLiteral("Błąd odczytu lub zapisu dysku")),
      // The store's checks of a text's length.
      entry(QStringLiteral("(\\w+): Must at most be (\\d+) characters long\\."),
            [](const Match &m) {
              // For "name: Must at most be 100 characters long." the label is "Nazwa"; for a
              // column "notes" it would be "Pole „notes”".
              return QStringLiteral("%1 może mieć najwyżej %2")
                  .arg(fieldLabel(m.captured(1)), characters(m.captured(2)));
            }),
      entry(QStringLiteral("(\\w+): Must at least be (\\d+) characters long\\."),
            [](const Match &m) {
              return QStringLiteral("%1 musi mieć co najmniej %2")
                  .arg(fieldLabel(m.captured(1)), characters(m.captured(2)));
            }),
      // A backend value the pull cannot take (sync_service_mapping).
      entry(QStringLiteral(
                "(\\w+): expected (text|a boolean|an integer|a number|a date-time text), got (.+)"),
            [](const Match &m) {
              // The three-argument arg() fills its places in one pass, so a "%1" inside the
              // received value stays as it is. "age: expected an integer, got 12.5" becomes "age:
              // oczekiwano liczby całkowitej, otrzymano 12.5".
              return QStringLiteral("%1: oczekiwano %2, otrzymano %3")
                  .arg(m.captured(1), expectedKind(m.captured(2)), m.captured(3));
            }),
      entry(QStringLiteral("([\\w.]+): longer than (\\d+) characters"),
            [](const Match &m) {
              // Starts in lower case, unlike the sentences above, as does the row message below.
              // The captured name may contain dots.
              return QStringLiteral("za długie pole „%1” (ponad %2)")
                  .arg(m.captured(1), characters(m.captured(2)));
            }),
      entry(QStringLiteral("row: longer than (\\d+) bytes"),
            [](const Match &m) {
              // A row is measured in bytes, not characters, so its limit goes through byteSize.
              return QStringLiteral("za duży wiersz (ponad %1)").arg(byteSize(m.captured(1)));
            }),
      // The pull's own time limit (sync_service).
      entry(QStringLiteral("The pull took longer than ([0-9.]+) s"),
            [](const Match &m) {
              return QStringLiteral("Synchronizacja trwała dłużej niż %1 s i została przerwana")
                  .arg(seconds(m.captured(1)));
            }),
      entry(QStringLiteral("(\\w+): invalid date-time (.+)"),
            [](const Match &m) {
              return QStringLiteral("%1: nieprawidłowa data i godzina %2")
                  .arg(m.captured(1), m.captured(2));
            }),
  };
  return entries;
}

std::optional<QString> polishOf(const QString &message) {
  for (const Entry &entry : table()) {
    const Match m = entry.message.match(message);
    if (m.hasMatch())
      return entry.polish(m);
  }
  // No value tells shownFailureText to split the text and look further.
  return std::nullopt;
}

} // namespace

QString shownFailureText(const QString &text) {
  // The whole text goes first because some entries contain ": " themselves, such as "name: Must at
  // most be 100 characters long."; splitting before the lookup would break them apart.
  if (const std::optional<QString> polish = polishOf(text))
    return *polish;
  // "Exception: Failed to create coach profile: Connection refused": the
  // leading parts stay, the message after them is looked up.
  const qsizetype separator = text.indexOf(QStringLiteral(": "));
  // No separator is left, so this last part has no translation and stays in its own words.
  if (separator < 0)
    return text;
  // In "Exception: Connection refused" the separator is at 9, so left(11) keeps "Exception: " and
  // the rest is looked up. The text shrinks by at least two characters a call, so the recursion
  // ends.
  return text.left(separator + 2) + shownFailureText(text.mid(separator + 2));
}

QString shownErrorText(const std::exception_ptr &error) {
  // errorText may put "Exception: " or "Bad state: " in front; the lookup keeps that prefix and
  // translates what follows.
  return shownFailureText(errorText(error));
}

QString shownErrorText(const std::exception &error) {
  return shownFailureText(errorText(error));
}

} // namespace vantrel
