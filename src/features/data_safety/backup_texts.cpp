/*
 * Builds the Polish sentences of the data-safety screens from counts, sizes, dates and paths. The
 * small formatters at the top (counted, native, dateText, sizeText) feed the longer messages, so a
 * change in one of them shows in every text built on it. The functions keep no state, and the
 * optional parts, kindText and leftOutText, return an empty string when there is nothing to say.
 */
#include "features/data_safety/backup_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace vantrel::backupTexts {
namespace {

QLocale polish() {
  QLocale locale(QLocale::Polish, QLocale::Poland);
  // Without this, a value of 1000 or more could get a separator between its digits.
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

// Polish counts: 1 → one, 2–4 (not 12–14) → few, else many.
QString counted(int count, const char *one, const char *few, const char *many) {
  // The last two digits decide the exception: 22 and 104 take few, while 12 and 112 both leave 12
  // here and take many.
  const int tens = count % 100;
  const int units = count % 10;
  const char *word = many;
  // Only 1 itself takes the singular; 21 also ends in 1 but falls through to many.
  if (count == 1)
    word = one;
  else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
    word = few;
  return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(word);
}

QString native(const QString &path) {
  return QDir::toNativeSeparators(path);
}

} // namespace

QString dateText(const QDateTime &moment) {
  return polish().toString(moment, QStringLiteral("d MMMM yyyy, HH:mm"));
}

QString sizeText(qint64 bytes) {
  // Whole bytes get no decimal place: 812 gives "812 B".
  if (bytes < 1000)
    return QStringLiteral("%1 B").arg(bytes);
  const char *units[] = {"kB", "MB", "GB"};
  double value = double(bytes) / 1000.0;
  int unit = 0;
  // The value is already in kB here, matching unit 0. 1300000 bytes start as 1300.0 and become 1.3
  // with unit 1, "1,3 MB". The limit of 2 keeps the index inside the array, so anything larger
  // stays in GB.
  while (value >= 1000.0 && unit < 2) {
    value /= 1000.0;
    ++unit;
  }
  return polish().toString(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString clientsText(int count) {
  return counted(count, "klient", "klientów", "klientów");
}

QString bookingsText(int count) {
  return counted(count, "rezerwacja", "rezerwacje", "rezerwacji");
}

QString kindText(BackupKind kind) {
  return kind == BackupKind::BeforeRestore ? QStringLiteral("(kopia sprzed przywracania)")
                                           : QString();
}

QString backupWritten(const QString &path) {
  return QStringLiteral("Kopia zapasowa zapisana: ") + native(path);
}

QString backupFailed(const QString &error) {
  return QStringLiteral("Nie udało się zapisać kopii zapasowej: ") + error;
}

QString restoreQuestion(const QDateTime &taken, int backupClients, int backupBookings,
                        int currentClients, int currentBookings) {
  // %1 and %2 are the present data, %3 to %5 the copy, the reverse of the parameter order, where
  // the copy's counts come first.
  return QStringLiteral("Obecne dane (%1, %2) zostaną zastąpione kopią z %3 (%4, %5). Wszystkie "
                        "zmiany wprowadzone od tego czasu zostaną zastąpione. Przed "
                        "przywróceniem program zapisze kopię obecnych danych.")
      .arg(clientsText(currentClients), bookingsText(currentBookings), dateText(taken),
           clientsText(backupClients), bookingsText(backupBookings));
}

QString restored(const QDateTime &taken) {
  return QStringLiteral("Przywrócono kopię z %1.").arg(dateText(taken));
}

QString leftOutText(const LeftOut &leftOut) {
  if (!leftOut.any())
    return {};
  QStringList kinds;
  const auto add = [&kinds](int count, const char *one, const char *few, const char *many) {
    // Kinds with a count of 0 are left out, so one trigger and two views read "1 wyzwalacz, 2
    // widoki".
    if (count > 0)
      kinds << counted(count, one, few, many);
  };
  add(leftOut.triggers, "wyzwalacz", "wyzwalacze", "wyzwalaczy");
  add(leftOut.views, "widok", "widoki", "widoków");
  add(leftOut.indexes, "indeks", "indeksy", "indeksów");
  add(leftOut.tables, "tabela", "tabele", "tabel");
  add(leftOut.columns, "kolumna", "kolumny", "kolumn");
  // The leading space lets recovered append this directly after its full stop.
  return QStringLiteral(" Kopia zawierała elementy, których ten program nie tworzy (%1); "
                        "przywrócono ją bez nich.")
      .arg(kinds.join(QStringLiteral(", ")));
}

QString restoreFailed(const QString &error) {
  return QStringLiteral("Nie udało się przywrócić kopii: ") + error;
}

QString exportFinished(const QString &clientsPath, const QString &bookingsPath) {
  // Both paths go in with one arg call. Chained calls would search the first path again and could
  // replace a "%2" that is part of a folder name.
  return QStringLiteral("Zapisano pliki: %1 i %2").arg(native(clientsPath), native(bookingsPath));
}

QString exportFailed(const QString &error) {
  return QStringLiteral("Eksport nie powiódł się: ") + error +
         QStringLiteral(". Wcześniejsze pliki eksportu pozostały bez zmian.");
}

QString dialogFailed() {
  return QStringLiteral("Nie udało się otworzyć okna wyboru: brakuje części programu "
                        "(okien dialogowych Qt Quick).");
}

QString noSoundCopy() {
  return QStringLiteral("Żadna kopia z folderu kopii zapasowych nie przechodzi sprawdzenia.");
}

QString damagedAdvice(bool hasCopies, bool noSoundCopy) {
  const QString kept = QStringLiteral(" Uszkodzony plik zostanie zachowany obok pod nową nazwą.");
  // The newest copy is offered only while there are copies and no check has ruled them all out.
  if (hasCopies && !noSoundCopy)
    return QStringLiteral("Możesz przywrócić najnowszą kopię zapasową, która przechodzi "
                          "sprawdzenie, wybrać plik kopii zapisany gdzie indziej albo zacząć od "
                          "pustej bazy.") +
           kept;
  const QString others =
      QStringLiteral("Możesz wybrać plik kopii zapisany gdzie indziej albo zacząć od pustej bazy.");
  // An empty folder is said to be empty. Copies that exist but failed the check get only the
  // remaining choices, since noSoundCopy already words that finding.
  if (!hasCopies)
    return QStringLiteral("W folderze kopii zapasowych nie ma żadnej kopii. ") + others + kept;
  return others + kept;
}

QString recovered(const QString &restoredFrom, const QDateTime &takenAt, const QString &keptAt,
                  const LeftOut &leftOut) {
  // Filled in on its own and joined with + below, so a percent sign in the kept file's name is not
  // taken for a marker.
  const QString kept = QStringLiteral("Uszkodzony plik zachowano jako %1.").arg(native(keptAt));
  // For a new, empty database, takenAt and leftOut are not used.
  if (restoredFrom.isEmpty())
    return QStringLiteral("Rozpoczęto od pustej bazy danych. ") + kept;
  return QStringLiteral("Przywrócono kopię %1 z %2.")
             .arg(QFileInfo(restoredFrom).fileName(), dateText(takenAt)) +
         leftOutText(leftOut) + QLatin1Char(' ') + kept;
}

} // namespace vantrel::backupTexts
