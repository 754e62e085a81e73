/*
 * Orders dotted versions by number, so that 0.10.0 is newer than 0.9.3, where comparing text would
 * say the opposite.
 */
#include "services/update_version.h"

#include "core/error.h"

#include <QList>
#include <QStringList>

namespace vantrel {

namespace {

qint64 parsePart(const QString &part, const QString &version) {
  // Digits with an optional sign only: no spaces, no suffixes such as "0-beta".
  bool ok = !part.isEmpty();
  for (qsizetype i = 0; ok && i < part.size(); ++i) {
    const QChar c = part.at(i);
    // A sign counts only in front of something, so "+" alone is rejected.
    const bool sign = i == 0 && (c == u'+' || c == u'-') && part.size() > 1;
    ok = sign || (c >= u'0' && c <= u'9');
  }
  // The conversion can still fail here, for digits that overflow 64 bits.
  const qint64 value = ok ? part.toLongLong(&ok) : 0;
  if (!ok)
    throw Error::plain(QStringLiteral("Invalid version part \"%1\" in \"%2\"").arg(part, version));
  return value;
}

QList<qint64> parseVersion(const QString &version) {
  QList<qint64> parts;
  // Empty parts are kept by split, so "1..2" and "" throw.
  for (const QString &part : version.split(u'.'))
    parts.append(parsePart(part, version));
  return parts;
}

} // namespace

bool isNewerVersion(const QString &candidate, const QString &running) {
  const QList<qint64> a = parseVersion(candidate);
  const QList<qint64> b = parseVersion(running);
  for (qsizetype i = 0; i < 3; ++i) {
    if (i >= a.size() || i >= b.size())
      throw Error::plain(
          QStringLiteral("Cannot compare versions \"%1\" and \"%2\"").arg(candidate, running));
    if (a.at(i) != b.at(i))
      return a.at(i) > b.at(i);
  }
  // Equal versions are not newer.
  return false;
}

} // namespace vantrel
