#pragma once

#include "core/error.h"

#include <QStringList>
#include <exception>
#include <optional>

namespace vantrel {

// The database file failed SQLite's own check (or is not a database at all).
// Kept by the store as its opening error, so nothing is ever written to it.
class DamagedDatabaseError : public Error {
public:
  DamagedDatabaseError(QString path, QStringList problems);

  const QString &path() const { return m_path; }
  const QStringList &problems() const { return m_problems; }

  void raise() const override { throw *this; }
  DamagedDatabaseError *clone() const override { return new DamagedDatabaseError(*this); }

private:
  QString m_path;
  QStringList m_problems;
};

// The damage a failure carries, or none when it is another failure.
std::optional<DamagedDatabaseError> damageOf(const std::exception_ptr &error);

} // namespace vantrel
