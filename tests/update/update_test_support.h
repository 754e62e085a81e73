#pragma once

#include "support/loopback_server.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace vantrel::test {

// Collects the update service's log lines while it lives.
class UpdateLog {
public:
  UpdateLog();
  ~UpdateLog();
  QStringList lines() const;
  bool contains(const QString &line) const { return lines().contains(line); }
};

// A ZIP entry for makeZip: a directory when the name ends with "/".
struct ZipEntry {
  QString name;
  QByteArray data;
  quint32 unixMode = 0; // 0: none recorded
};
// Writes a real ZIP file with libzip, entries in the given order.
void writeZip(const QString &path, const QList<ZipEntry> &entries);
QByteArray makeZip(const QList<ZipEntry> &entries);

// A minisign key pair made with the minisign tool.
struct MinisignKey {
  QString publicKeyFile;
  QString secretKeyFile;
  QString publicKey; // the base64 line
};
MinisignKey generateMinisignKey(const QString &dir, const QString &name);
// Signs `file` into `file` + ".minisig" with `trustedComment`, as a release is
// signed; legacy selects the non-prehashed format.
QByteArray minisignSign(const MinisignKey &key, const QString &file, bool legacy = false,
                        const QString &trustedComment = QStringLiteral("version:2.0.0"));

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);
// Every file under `dir` with its content, keyed by relative path.
QMap<QString, QByteArray> snapshot(const QString &dir);

} // namespace vantrel::test
