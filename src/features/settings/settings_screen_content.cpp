#include "features/settings/settings_screen_content.h"

#include <QFile>
#include <QQmlEngine>

namespace vantrel {
namespace {
QVariantMap tile(const char *key, const char *icon, const char *title, const char *subtitle,
                 const char *control = "chevron", bool switchOn = false, bool switchEnabled = true,
                 const char *action = "") {
  return {{QStringLiteral("key"), QString::fromLatin1(key)},
          {QStringLiteral("icon"), QString::fromLatin1(icon)},
          {QStringLiteral("title"), QString::fromUtf8(title)},
          {QStringLiteral("subtitle"), QString::fromUtf8(subtitle)},
          {QStringLiteral("control"), QString::fromLatin1(control)},
          {QStringLiteral("switchOn"), switchOn},
          {QStringLiteral("switchEnabled"), switchEnabled},
          {QStringLiteral("action"), QString::fromLatin1(action)}};
}

QVariantMap section(const char *title, QVariantList tiles) {
  return {{QStringLiteral("title"), QString::fromUtf8(title)}, {QStringLiteral("tiles"), tiles}};
}
} // namespace

SettingsScreenContent *SettingsScreenContent::create(QQmlEngine *, QJSEngine *) {
  static SettingsScreenContent *instance = new SettingsScreenContent;
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

QVariantList SettingsScreenContent::sections() {
  static const QVariantList list{
      section("Profile",
              {tile("editProfile", "person", "Edit Profile", "Update your name, photo, and bio"),
               tile("businessInfo", "business", "Business Info",
                    "Your business name and contact details")}),
      section("Klienci", {tile("questionnaireEditor", "assignment", "Edytor Ankiety",
                               "Dostosuj ankietę dla klientów", "chevron", false, true,
                               "questionnaireEditor")}),
      section("Notifications", {tile("pushNotifications", "notifications", "Push Notifications",
                                     "Manage notification preferences", "switch", true),
                                tile("emailNotifications", "email", "Email Notifications",
                                     "Get updates via email", "switch", false)}),
      section("Security",
              {tile("changePassword", "lock", "Change Password", "Update your password"),
               tile("twoFactor", "security", "Two-Factor Authentication",
                    "Add extra security to your account", "switch", false)}),
      section("App",
              {tile("language", "language", "Language", "English"),
               tile("darkMode", "dark_mode", "Dark Mode", "Coming soon", "switch", false, false)}),
      section("Data & Sync",
              {tile("syncStatus", "sync", "Sync Status", "Last synced: Never"),
               tile("backupData", "backup", "Backup Data", "Create a backup of your data")}),
      section("About", {tile("about", "info", "About Vantrel Coach", "Version 0.1.2"),
                        tile("terms", "description", "Terms of Service", ""),
                        tile("privacy", "privacy_tip", "Privacy Policy", "")}),
      section("Dane", {tile("backupNow", "backup", "Kopia zapasowa", "Zapisz kopię danych teraz",
                            "chevron", false, true, "backupNow"),
                       tile("restoreBackup", "settings_backup_restore", "Przywróć z kopii",
                            "Wybierz kopię zapasową do przywrócenia", "chevron", false, true,
                            "restoreBackup"),
                       tile("exportCsv", "table_chart", "Eksport CSV",
                            "Klienci i rezerwacje do arkusza kalkulacyjnego", "chevron", false,
                            true, "exportCsv")}),
  };
  return list;
}

QUrl SettingsScreenContent::questionnaireEditorUrl() {
  static const QString path =
      QStringLiteral(":/Vantrel/features/settings/QuestionnaireEditorScreen.qml");
  if (!QFile::exists(path))
    return {};
  return QUrl(QStringLiteral("qrc") + path);
}

} // namespace vantrel
