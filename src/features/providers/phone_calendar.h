#pragma once

#include "core/async/deferred.h"
#include "core/commands/pending_command.h"
#include "core/providers/app_singleton.h"
#include "database/calendar_file_rows.h"
#include "database/query_stream.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

class CoachDatabase;

// "Kalendarz w telefonie": the calendar file a phone reads, kept current.
// While a file is chosen it follows the bookings (and the clients, gyms and
// slot types they name) through a watched query and, a moment after a
// change, rewrites the file on the thread pool, never on the UI thread; one
// write at a time, a change during a write writes again after it. The chosen
// path is kept in the preferences store. Failures go to the message bar.
class PhoneCalendar : public QObject, public AppSingleton<PhoneCalendar> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The chosen file (native separators); empty while turned off.
  Q_PROPERTY(QString path READ path NOTIFY pathChanged)
  Q_PROPERTY(bool enabled READ enabled NOTIFY pathChanged)
  // The tile's subtitle: the chosen path, or that it is off.
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY pathChanged)
  // Where a file dialog starts: the chosen file's folder, else the documents.
  Q_PROPERTY(QUrl dialogFolder READ dialogFolder NOTIFY pathChanged)
  // The file a file dialog offers: the chosen one, else fileName() there.
  Q_PROPERTY(QUrl suggestedFile READ suggestedFile NOTIFY pathChanged)

public:
  // The preferences key holding the chosen path.
  static constexpr char preferenceKey[] = "phone_calendar/path";
  // How long after a change the file is written; changes meanwhile join it.
  static constexpr int settleMs = 250;
  static constexpr char messageSource[] = "phoneCalendar";
  static QString offSubtitle();
  static QString fileName() { return QStringLiteral("vantrel-kalendarz.ics"); }

  QString path() const { return m_path; }
  bool enabled() const { return !m_path.isEmpty(); }
  QString subtitle() const;
  QUrl dialogFolder() const;
  QUrl suggestedFile() const;

  // At start: follows the bookings when a file was chosen in an earlier run.
  void start();

  // Remembers the file and writes it now, then after every change.
  Q_INVOKABLE vantrel::PendingCommand *choose(const QUrl &file);
  // Forgets the file and stops writing; the file stays where it is.
  Q_INVOKABLE void turnOff();
  // Writes the calendar once to `file`, which is not remembered.
  Q_INVOKABLE vantrel::PendingCommand *exportTo(const QUrl &file);

  // Tests: the text a write would hold now.
  static QByteArray textFor(const CalendarFileRows &rows);

signals:
  void pathChanged();
  // After each write of the followed file (not exportTo).
  void written(const QString &path, bool succeeded);

private:
  friend AppSingleton;
  explicit PhoneCalendar(QObject *parent = nullptr);
  CoachDatabase &database() const;

  void setPath(const QString &path);
  void follow();
  void writeSoon();
  void writeNow();

  QString m_path;
  QDateTime m_windowStart;
  Subscription m_rowsWatch;
  std::optional<CalendarFileRows> m_rows;
  QTimer m_settle;
  bool m_writing = false;
  bool m_writeAgain = false;
  // The first write after choose(), which its command waits for.
  std::optional<Deferred<void>> m_firstWrite;
};

} // namespace vantrel
