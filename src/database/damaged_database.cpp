/*
 * Finds database damage inside a stored exception by rethrowing it and sorting by type.
 */
#include "database/damaged_database.h"

#include <QUnhandledException>

namespace vantrel {

DamagedDatabaseError::DamagedDatabaseError(QString path, QStringList problems)
    : Error(QStringLiteral("Plik bazy danych jest uszkodzony: ") + path)
    , m_path(std::move(path))
    , m_problems(std::move(problems)) {}

std::optional<DamagedDatabaseError> damageOf(const std::exception_ptr &error) {
  if (!error)
    return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const DamagedDatabaseError &damage) {
    return damage;
  } catch (const QUnhandledException &unhandled) {
    // Qt can wrap an exception in this type, so the search goes on inside; a null inner pointer
    // ends it with no damage.
    return damageOf(unhandled.exception());
  } catch (...) {
  }
  return std::nullopt;
}

} // namespace vantrel
