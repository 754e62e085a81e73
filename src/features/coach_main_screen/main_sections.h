#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vantrel {

// The six sections of the main screen, in the order of their index in
// selectedNavIndexProvider.
class MainSections : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Each entry: {"icon", "selectedIcon", "label"}.
  Q_PROPERTY(QVariantList sections READ sections CONSTANT)

public:
  enum Section { Dashboard = 0, Clients, Calendar, Chat, Analytics, Settings };
  Q_ENUM(Section)
  static constexpr int count = 6;

  static MainSections *create(QQmlEngine *, QJSEngine *);

  static QVariantList sections();
  // The nearest valid index: a stored index outside 0..5 shows the nearest
  // section; anything that is not a number shows the dashboard.
  Q_INVOKABLE static int clampIndex(const QVariant &index);

private:
  // Stateless: QML shares the one instance that create() hands out.
  using QObject::QObject;
};

} // namespace vantrel
