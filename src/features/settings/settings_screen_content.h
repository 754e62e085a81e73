#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vantrel {

// What the settings screen lists. Each section: {title, tiles}; each tile:
// {key, icon, title, subtitle (empty for none), control ("chevron" or
// "switch"), switchOn, switchEnabled, action ("" or "questionnaireEditor"; the
// "Dane" tiles' actions go to DataSafetyActions)}.
class SettingsScreenContent : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QVariantList sections READ sections CONSTANT)
  Q_PROPERTY(QUrl questionnaireEditorUrl READ questionnaireEditorUrl CONSTANT)

public:
  static SettingsScreenContent *create(QQmlEngine *, QJSEngine *);

  static QVariantList sections();
  // The questionnaire editor's page, or empty while the module has none.
  static QUrl questionnaireEditorUrl();

private:
  // Stateless: QML shares the one instance that create() hands out.
  using QObject::QObject;
};

} // namespace vantrel
