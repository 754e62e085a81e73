#pragma once

// The coach-facing texts of the data-safety screens, in Polish.

#include "database/backup_folder.h"
#include "database/database_file_rebuild.h"

#include <QDateTime>
#include <QString>

namespace vantrel::backupTexts {

// "15 grudnia 2026, 10:30"
QString dateText(const QDateTime &moment);
// "812 B", "4,2 kB", "1,3 MB": decimal units, one decimal place above bytes.
QString sizeText(qint64 bytes);
// "1 klient", "3 klientów"; "1 rezerwacja", "3 rezerwacje", "5 rezerwacji".
QString clientsText(int count);
QString bookingsText(int count);

// "(kopia sprzed przywracania)" for the copy taken before a restore; empty
// for other kinds.
QString kindText(BackupKind kind);

QString backupWritten(const QString &path);
QString backupFailed(const QString &error);
QString restoreQuestion(const QDateTime &taken, int backupClients, int backupBookings,
                        int currentClients, int currentBookings);
QString restored(const QDateTime &taken);
// " Kopia zawierała … (1 wyzwalacz, 2 widoki); przywrócono ją bez nich." with
// a leading space, or empty when the copy held nothing beyond the schema.
QString leftOutText(const LeftOut &leftOut);
QString restoreFailed(const QString &error);
QString exportFinished(const QString &clientsPath, const QString &bookingsPath);
QString exportFailed(const QString &error);
QString dialogFailed();

QString noSoundCopy();
// The damaged file's page: the ways back that are left.
QString damagedAdvice(bool hasCopies, bool noSoundCopy);
// After the damaged file was set aside: what came back and where the damaged
// file is; for a new, empty file (restoredFrom empty) that it is one.
QString recovered(const QString &restoredFrom, const QDateTime &takenAt, const QString &keptAt,
                  const LeftOut &leftOut = {});

} // namespace vantrel::backupTexts
