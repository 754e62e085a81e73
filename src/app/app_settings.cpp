#include "app/app_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

namespace vantrel {
namespace {
std::optional<AppSettings> &currentSettings() {
  static std::optional<AppSettings> settings;
  return settings;
}
} // namespace

QString AppSettings::locate() {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(fileName());
  if (QFileInfo::exists(beside))
    return beside;
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(config).filePath(QStringLiteral("vantrel_coach/") + fileName());
}

AppSettings AppSettings::load(const QString &path) {
  QSettings ini(path, QSettings::IniFormat);
  AppSettings s;
  s.backendUrl = ini.value(QStringLiteral("backend/url")).toString().trimmed();
  s.backendAnonKey = ini.value(QStringLiteral("backend/anonKey")).toString().trimmed();
  s.updateManifestUrl = ini.value(QStringLiteral("update/manifestUrl")).toString().trimmed();
  s.updatePublicKey = ini.value(QStringLiteral("update/publicKey")).toString().trimmed();
  s.webDomain = ini.value(QStringLiteral("app/webDomain")).toString().trimmed();
  return s;
}

const AppSettings &AppSettings::current() {
  auto &settings = currentSettings();
  if (!settings)
    settings = load(locate());
  return *settings;
}

void AppSettings::setCurrent(const AppSettings &settings) {
  currentSettings() = settings;
}

} // namespace vantrel
