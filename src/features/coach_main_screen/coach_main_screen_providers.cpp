#include "features/coach_main_screen/coach_main_screen_providers.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace vantrel {

MainScreenProviders::MainScreenProviders(QObject *parent)
    : QObject(parent) {}

QString MainScreenProviders::readProgramVersion() {
  static const QRegularExpression threeNumbers(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
  const QString version = QCoreApplication::applicationVersion().trimmed();
  // Both "1.2" and "1.2.3-beta" fail the pattern and read as "0.0.0"; surrounding spaces are
  // already trimmed.
  if (!threeNumbers.match(version).hasMatch())
    return QStringLiteral("0.0.0");
  return version;
}

} // namespace vantrel

#include "moc_coach_main_screen_providers.cpp"
