#pragma once

#include "core/models/record_list_model.h"
#include "core/providers/app_singleton.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

namespace vantrel {

// What tapping a settings row does; the settings screen maps each value to
// its handler once. None: the row only shows.
namespace SettingsAction {
Q_NAMESPACE
QML_ELEMENT
enum Action { None, OpenQuestionnaireEditor, BackupNow, RestoreBackup, ExportCsv, PhoneCalendar };
Q_ENUM_NS(Action)
} // namespace SettingsAction

// One settings row. control is "chevron" or "switch".
struct SettingsTile {
  Q_GADGET
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(QString control MEMBER control)
  Q_PROPERTY(bool switchOn MEMBER switchOn)
  Q_PROPERTY(bool switchEnabled MEMBER switchEnabled)
  Q_PROPERTY(vantrel::SettingsAction::Action action MEMBER action)

public:
  QString key;
  QString icon;
  QString title;
  QString subtitle; // empty for none
  QString control = QStringLiteral("chevron");
  bool switchOn = false;
  bool switchEnabled = true;
  SettingsAction::Action action = SettingsAction::None;
  bool operator==(const SettingsTile &) const = default;
};

using SettingsTileModel = RecordListModel<SettingsTile>;

// A titled group of tiles; `tiles` is its own model.
struct SettingsSection {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QAbstractItemModel *tiles MEMBER tiles)

public:
  QString title;
  QAbstractItemModel *tiles = nullptr;
  bool operator==(const SettingsSection &) const = default;
};

// What the settings screen lists, as a model of sections each holding a
// model of tiles.
class SettingsScreenContent : public QObject, public AppSingleton<SettingsScreenContent> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Roles title, tiles.
  Q_PROPERTY(QAbstractItemModel *sections READ sectionsModel CONSTANT)
  Q_PROPERTY(QUrl questionnaireEditorUrl READ questionnaireEditorUrl CONSTANT)

public:
  // The sections in screen order, each with its tiles.
  static const QList<std::pair<QString, QList<SettingsTile>>> &content();
  // The questionnaire editor's page.
  static QUrl questionnaireEditorUrl();

  QAbstractItemModel *sectionsModel() { return &m_sections; }

private:
  friend AppSingleton;
  explicit SettingsScreenContent(QObject *parent = nullptr);
  // The calendar tile's subtitle: the chosen file, or that it is off.
  void showPhoneCalendar();

  RecordListModel<SettingsSection> m_sections;
  SettingsTileModel *m_phoneCalendarTiles = nullptr;
  std::vector<std::unique_ptr<SettingsTileModel>> m_tiles;
};

} // namespace vantrel
