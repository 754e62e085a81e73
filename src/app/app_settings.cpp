/*
 * Finds, reads and keeps the settings of the run. current() goes through locate() and load() on
 * first use, then hands out the one stored copy, which setCurrent() fills or replaces. load()
 * reports no failure: a missing file or key becomes an empty string, which backendProblem() turns
 * into a message for the two backend keys.
 */
#include "app/app_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace vantrel {
namespace {
// Empty until the first current() or setCurrent(), so an early setCurrent() keeps current() from
// reading the file.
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

QString AppSettings::backendProblem() const {
  QStringList missing;
  QStringList what;
  if (backendUrl.isEmpty()) {
    missing << QStringLiteral("backend/url");
    what << QStringLiteral("address");
  }
  if (backendAnonKey.isEmpty()) {
    missing << QStringLiteral("backend/anonKey");
    what << QStringLiteral("key");
  }
  if (!missing.isEmpty()) {
    const bool both = missing.size() > 1;
    // With both empty: "The backend address and key are missing: set backend/url and
    // backend/anonKey in vantrel_coach.ini".
    return QStringLiteral("The backend %1 %2 missing: set %3 in %4")
        .arg(what.join(QStringLiteral(" and ")),
             both ? QStringLiteral("are") : QStringLiteral("is"),
             missing.join(QStringLiteral(" and ")), fileName());
  }
  // Text without a scheme, such as "example.com", parses as a path with an empty host and is
  // refused.
  const QUrl url(backendUrl);
  if (!url.isValid() || url.host().isEmpty())
    return QStringLiteral("The backend address is not a valid address: check backend/url in ") +
           fileName();
  return {};
}

const AppSettings &AppSettings::current() {
  auto &settings = currentSettings();
  if (!settings)
    settings = load(locate());
  return *settings;
}

void AppSettings::setCurrent(const AppSettings &settings) {
  // References already handed out by current() stay valid and see the new values.
  currentSettings() = settings;
}

} // namespace vantrel
