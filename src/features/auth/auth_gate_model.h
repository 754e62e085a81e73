#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class StreamValue;

// What the gate shows for the latest authentication state: a progress page
// until the first event, the error page, the login screen or the main screen.
class AuthGateModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Page page READ page NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(QUrl mainScreenUrl READ mainScreenUrl CONSTANT)

public:
  enum Page { Progress, Error, Login, Main };
  Q_ENUM(Page)

  explicit AuthGateModel(QObject *parent = nullptr);

  Page page() const;
  QString errorText() const;
  // The main screen's page, loaded by address when a session starts.
  static QUrl mainScreenUrl();

signals:
  void changed();

private:
  QPointer<StreamValue> m_auth;
};

} // namespace vantrel
