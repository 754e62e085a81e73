/*
 * Holds the settings screen's rows in one static table and turns them into nested models for QML.
 * The constructor makes one tile model per section, keeps it alive in m_tiles and gives the
 * section row a plain pointer to it. Only the phone calendar tile changes afterwards: its subtitle
 * is read from PhoneCalendar at construction and again on each path change.
 */
#include "features/settings/settings_screen_content.h"

#include "features/providers/phone_calendar.h"

namespace vantrel {
namespace {
// The defaults describe a plain chevron row without an action. Title and subtitle are read as
// UTF-8 because some hold Polish letters; key, icon and control are read as Latin-1, so they must
// stay plain ASCII.
SettingsTile tile(const char *key, const char *icon, const char *title, const char *subtitle,
                  const char *control = "chevron", bool switchOn = false, bool switchEnabled = true,
                  SettingsAction::Action action = SettingsAction::None) {
  return {QString::fromLatin1(key),
          QString::fromLatin1(icon),
          QString::fromUtf8(title),
          QString::fromUtf8(subtitle),
          QString::fromLatin1(control),
          switchOn,
          switchEnabled,
          action};
}
} // namespace

// Built on the first call and shared from then on. Changes made at run time go to the models, so
// this table keeps the calendar tile's empty subtitle.
const QList<std::pair<QString, QList<SettingsTile>>> &SettingsScreenContent::content() {
  static const QList<std::pair<QString, QList<SettingsTile>>> list{
      {"Profile",
       {tile("editProfile", "person", "Edit Profile", "Update your name, photo, and bio"),
        tile("businessInfo", "business", "Business Info",
             "Your business name and contact details")}},
      {"Klienci",
       {tile("questionnaireEditor", "assignment", "Edytor Ankiety", "Dostosuj ankietę dla klientów",
             "chevron", false, true, SettingsAction::OpenQuestionnaireEditor)}},
      {"Notifications",
       {tile("pushNotifications", "notifications", "Push Notifications",
             "Manage notification preferences", "switch", true),
        tile("emailNotifications", "email", "Email Notifications", "Get updates via email",
             "switch", false)}},
      {"Security",
       {tile("changePassword", "lock", "Change Password", "Update your password"),
        tile("twoFactor", "security", "Two-Factor Authentication",
             "Add extra security to your account", "switch", false)}},
      {"App",
       {tile("language", "language", "Language", "English"),
        tile("darkMode", "dark_mode", "Dark Mode", "Coming soon", "switch", false, false)}},
      {"Data & Sync",
       {tile("syncStatus", "sync", "Sync Status", "Last synced: Never"),
        tile("backupData", "backup", "Backup Data", "Create a backup of your data")}},
      {"About",
       {tile("about", "info", "About Vantrel Coach", "Version 0.1.2"),
        tile("terms", "description", "Terms of Service", ""),
        tile("privacy", "privacy_tip", "Privacy Policy", "")}},
      {"Dane",
       {tile("backupNow", "backup", "Kopia zapasowa", "Zapisz kopię danych teraz", "chevron", false,
             true, SettingsAction::BackupNow),
        tile("restoreBackup", "settings_backup_restore", "Przywróć z kopii",
             "Wybierz kopię zapasową do przywrócenia", "chevron", false, true,
             SettingsAction::RestoreBackup),
        tile("exportCsv", "table_chart", "Eksport CSV",
             "Klienci i rezerwacje do arkusza kalkulacyjnego", "chevron", false, true,
             SettingsAction::ExportCsv),
        // Its subtitle follows the chosen file (PhoneCalendar::subtitle).
        tile("phoneCalendar", "phone_iphone", "Kalendarz w telefonie", "", "chevron", false, true,
             SettingsAction::PhoneCalendar)}},
  };
  return list;
}

SettingsScreenContent::SettingsScreenContent(QObject *parent)
    : QObject(parent)
    , m_sections(QByteArrayLiteral("section"), &SettingsSection::title) {
  QList<SettingsSection> sections;
  for (const auto &[title, tiles] : content()) {
    auto model = std::make_unique<SettingsTileModel>(QByteArrayLiteral("tile"), &SettingsTile::key);
    model->setRows(tiles);
    // Only a section's last tile is looked at, so the calendar tile has to stay at the end of its
    // section. Placed elsewhere it would leave m_phoneCalendarTiles null, and its subtitle would
    // stay empty.
    if (tiles.size() > 0 && tiles.constLast().action == SettingsAction::PhoneCalendar)
      m_phoneCalendarTiles = model.get();
    // The pointer is taken before the move below. Moving the unique_ptr into m_tiles does not move
    // the model itself, so the section's pointer stays valid.
    sections.append({title, model.get()});
    m_tiles.push_back(std::move(model));
  }
  m_sections.setRows(sections);
  showPhoneCalendar();
  connect(PhoneCalendar::instance(), &PhoneCalendar::pathChanged, this,
          &SettingsScreenContent::showPhoneCalendar);
}

void SettingsScreenContent::showPhoneCalendar() {
  if (!m_phoneCalendarTiles)
    return;
  // Works on a copy of the rows and hands the whole list back through setRows(), so the model
  // learns of the new subtitle.
  QList<SettingsTile> tiles = m_phoneCalendarTiles->rows();
  for (SettingsTile &tile : tiles)
    if (tile.action == SettingsAction::PhoneCalendar)
      tile.subtitle = PhoneCalendar::instance()->subtitle();
  m_phoneCalendarTiles->setRows(tiles);
}

QUrl SettingsScreenContent::questionnaireEditorUrl() {
  return QUrl(QStringLiteral("qrc:/Vantrel/Settings/QuestionnaireEditorScreen.qml"));
}

} // namespace vantrel

#include "moc_settings_screen_content.cpp"
