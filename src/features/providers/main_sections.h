#pragma once

#include "core/models/record_list_model.h"
#include "core/providers/app_singleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// One button of the main screen's top bar.
struct MainSection {
  Q_GADGET
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(QString selectedIcon MEMBER selectedIcon)
  Q_PROPERTY(QString label MEMBER label)

public:
  QString icon;
  QString selectedIcon;
  QString label;
  bool operator==(const MainSection &) const = default;
};

// The six sections of the main screen, in the order of their index in
// selectedNavIndexProvider.
class MainSections : public QObject, public AppSingleton<MainSections> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Roles icon, selectedIcon, label (and section, the whole entry).
  Q_PROPERTY(QAbstractItemModel *sections READ sectionsModel CONSTANT)

public:
  enum Section { Dashboard = 0, Clients, Calendar, Chat, Analytics, Settings };
  Q_ENUM(Section)
  static constexpr int count = 6;

  static const QList<MainSection> &sections();
  // The nearest valid index: a stored index outside 0..5 shows the nearest
  // section; anything that is not a number shows the dashboard.
  Q_INVOKABLE static int clampIndex(const QVariant &index);

private:
  friend AppSingleton;
  explicit MainSections(QObject *parent = nullptr);
  QAbstractItemModel *sectionsModel() { return &m_model; }

  RecordListModel<MainSection> m_model;
};

} // namespace vantrel
