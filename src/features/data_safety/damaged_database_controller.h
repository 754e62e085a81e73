#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace vantrel {

struct RecoveryResult;

// Behind the page shown when the database file failed SQLite's check at
// start-up: puts the newest sound copy, or a copy the coach picks, in its
// place, or starts with a new file; the damaged file is kept aside each time.
class DamagedDatabaseController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by start-up")
  Q_PROPERTY(QString path READ path CONSTANT)
  // One recovery at a time; it stays set after a success, while the next
  // window is made, so nothing else can start.
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  // The backups folder holds copies (read when the page opens) and they have
  // not all been found unsound yet.
  Q_PROPERTY(bool offersNewest READ offersNewest NOTIFY changed)
  // What the coach can do now, in a sentence or two.
  Q_PROPERTY(QString adviceText READ adviceText NOTIFY changed)
  // Where the dialog for a copy kept elsewhere opens.
  Q_PROPERTY(QUrl documentsFolder READ documentsFolder CONSTANT)

public:
  explicit DamagedDatabaseController(QString databasePath, QObject *parent = nullptr);

  QString path() const;
  bool busy() const { return m_busy; }
  QString errorText() const { return m_errorText; }
  bool offersNewest() const { return m_hasCopies && !m_noSoundCopy; }
  QString adviceText() const;
  static QUrl documentsFolder();

  Q_INVOKABLE void restoreNewest();
  Q_INVOKABLE void restoreFrom(const QUrl &file);
  Q_INVOKABLE void startEmpty();
  // The file dialog's implementation failed to load.
  Q_INVOKABLE void reportDialogFailed();

  // The clock for the names of the damaged files kept aside (tests).
  void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
  void changed();
  // The damaged file is aside and the way is clear: start-up may open the
  // database again. `message` says what came back.
  void recovered(const QString &message);

private:
  // Runs work off the UI thread (checking a copy reads all of it); none
  // back means no copy in the backups folder passes the check.
  void recover(std::function<std::optional<RecoveryResult>(const QString &databasePath,
                                                           const QDateTime &now)>
                   work);

  QString m_databasePath;
  std::function<QDateTime()> m_clock;
  bool m_hasCopies = false;
  bool m_noSoundCopy = false;
  bool m_busy = false;
  QString m_errorText;
};

} // namespace vantrel
