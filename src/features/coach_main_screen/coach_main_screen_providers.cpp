#include "features/coach_main_screen/coach_main_screen_providers.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QRegularExpression>

namespace vantrel {
namespace {
MainScreenProviders *&current() {
  static MainScreenProviders *providers = nullptr;
  return providers;
}
} // namespace

MainScreenProviders::MainScreenProviders(QObject *parent)
    : QObject(parent) {}

MainScreenProviders *MainScreenProviders::instance() {
  if (!current())
    current() = new MainScreenProviders;
  return current();
}

MainScreenProviders *MainScreenProviders::create(QQmlEngine *, QJSEngine *) {
  auto *providers = instance();
  QJSEngine::setObjectOwnership(providers, QJSEngine::CppOwnership);
  return providers;
}

void MainScreenProviders::resetForTesting() {
  delete current();
  current() = nullptr;
}

QString MainScreenProviders::readProgramVersion() {
  static const QRegularExpression threeNumbers(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
  const QString version = QCoreApplication::applicationVersion().trimmed();
  if (!threeNumbers.match(version).hasMatch())
    return QStringLiteral("0.0.0");
  return version;
}

} // namespace vantrel
