#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Behind the page shown when the database file failed SQLite's check at
// start-up: offers the newest sound copy in its place, the damaged file kept
// aside.
class DamagedDatabaseController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by start-up")
  Q_PROPERTY(QString path READ path CONSTANT)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
  explicit DamagedDatabaseController(QString databasePath, QObject *parent = nullptr);

  QString path() const;
  bool busy() const { return m_busy; }
  QString errorText() const { return m_errorText; }

  Q_INVOKABLE void restoreNewest();

signals:
  void changed();
  // The copy is in place: start-up may open the database again.
  void restored(const QString &restoredFrom, const QString &keptAt);

private:
  QString m_databasePath;
  bool m_busy = false;
  QString m_errorText;
};

} // namespace vantrel
