/*
 * Keeps a chosen calendar file in step with the database. A watched query delivers rows into
 * m_rows, a single-shot timer gathers bursts of changes, and writeNow hands a copy of the rows to
 * the thread pool; its completion reports the outcome and, if needed, starts the timer again. The
 * chosen path lives both in m_path and in the preferences, and an empty path means the whole chain
 * is off. A one-off export runs beside this chain and leaves its state alone.
 */
#include "features/providers/phone_calendar.h"

#include "core/async/when_done.h"
#include "core/error.h"
#include "core/preferences.h"
#include "core/ui/report_outcome.h"
#include "database/calendar_store.h"
#include "database/coach_database.h"
#include "features/providers/coach_providers.h"
#include "services/phone_calendar_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace vantrel {
namespace {
// Rows and path are taken by value and moved into the task, so the pool thread does not read
// m_rows or m_path, which may change while the write runs. An exception thrown by the write
// travels in the returned future.
QFuture<void> writeOffThread(CalendarFileRows rows, QString path) {
  return QtConcurrent::run(QThreadPool::globalInstance(),
                           [rows = std::move(rows), path = std::move(path)] {
                             phone_calendar::writeCalendarFile(path, PhoneCalendar::textFor(rows));
                           });
}

// A URL that is not a local file gives an empty path, which choose() and exportTo() answer with a
// null command.
QString pathOf(const QUrl &file) {
  return file.isLocalFile() ? QDir::toNativeSeparators(file.toLocalFile()) : QString();
}
} // namespace

PhoneCalendar::PhoneCalendar(QObject *parent)
    : QObject(parent) {
  // Only the path is restored here; the query is not watched until start() or choose() is called.
  m_path = openPreferences()->value(QLatin1String(preferenceKey)).toString();
  m_settle.setSingleShot(true);
  m_settle.setInterval(settleMs);
  connect(&m_settle, &QTimer::timeout, this, [this] { writeNow(); });
}

CoachDatabase &PhoneCalendar::database() const {
  return CoachProviders::instance()->databaseProvider();
}

QString PhoneCalendar::offSubtitle() {
  return QStringLiteral("Wyłączony: wybierz plik, który odczyta telefon");
}

QString PhoneCalendar::subtitle() const {
  return enabled() ? m_path : offSubtitle();
}

QUrl PhoneCalendar::dialogFolder() const {
  if (enabled())
    return QUrl::fromLocalFile(QFileInfo(QDir::fromNativeSeparators(m_path)).absolutePath());
  return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QUrl PhoneCalendar::suggestedFile() const {
  if (enabled())
    return QUrl::fromLocalFile(QDir::fromNativeSeparators(m_path));
  return QUrl::fromLocalFile(QDir(dialogFolder().toLocalFile()).filePath(fileName()));
}

QByteArray PhoneCalendar::textFor(const CalendarFileRows &rows) {
  return phone_calendar::calendarText(rows, QDateTime::currentDateTimeUtc());
}

// The active check keeps a repeated call from replacing a watch that is already running.
void PhoneCalendar::start() {
  if (enabled() && !m_rowsWatch.active())
    follow();
}

// Changes only the stored path; starting or stopping the watch is left to the caller. An empty
// path removes the key, so the next run reads an empty string and stays off.
void PhoneCalendar::setPath(const QString &path) {
  if (path == m_path)
    return;
  m_path = path;
  auto preferences = openPreferences();
  if (path.isEmpty())
    preferences->remove(QLatin1String(preferenceKey));
  else
    preferences->setValue(QLatin1String(preferenceKey), path);
  emit pathChanged();
}

void PhoneCalendar::follow() {
  // Old rows go first: until the new watch delivers, writeNow finds no rows and returns, even if
  // the timer was already running.
  m_rows.reset();
  m_windowStart = phone_calendar::windowStart(QDate::currentDate());
  m_rowsWatch =
      CalendarStore(database())
          .watchCalendarFileRows(m_windowStart)
          .listen(
              this,
              [this](const CalendarFileRows &rows) {
                m_rows = rows;
                writeSoon();
              },
              [this](const QString &error) {
                const QString shown = shownFailureText(error);
                MessageBar::instance()->postFrom(QLatin1String(messageSource), MessageKind::Error,
                                                 failureLine(FailureForm::Error, shown));
                // A failure of the watch also ends the command of choose(), which would otherwise
                // keep waiting for a write that has no rows. The reset afterwards keeps a later
                // write from settling it a second time.
                if (m_firstWrite) {
                  m_firstWrite->reject(Error(shown));
                  m_firstWrite.reset();
                }
              });
}

void PhoneCalendar::writeSoon() {
  // Not restarted by later changes: the first one is written within the
  // settle time, later ones join it or the next write.
  if (!m_settle.isActive())
    m_settle.start();
}

void PhoneCalendar::writeNow() {
  if (!enabled() || !m_rows)
    return;
  // Ten changes during one write still cause just one more, which takes the newest m_rows when it
  // starts.
  if (m_writing) {
    m_writeAgain = true;
    return;
  }
  // A new day moves the file's window: the new watch's rows come and are
  // written next; these are written meanwhile.
  if (phone_calendar::windowStart(QDate::currentDate()) != m_windowStart) {
    // follow() clears m_rows, so the rows are copied before the call and put back for this write.
    const CalendarFileRows rows = *m_rows;
    follow();
    m_rows = rows;
  }
  m_writing = true;
  // The path is fixed for this write, so its completion can tell whether another file was chosen
  // meanwhile.
  const QString path = m_path;
  whenDone(writeOffThread(*m_rows, path), this, [this, path](QFuture<void> done) {
    m_writing = false;
    const QString failure = shownFailureOf(done);
    if (!failure.isEmpty())
      MessageBar::instance()->postFrom(QLatin1String(messageSource), MessageKind::Error,
                                       failureLine(FailureForm::Error, failure));
    // A write of a file chosen before does not answer for the new one.
    if (m_firstWrite && path == m_path) {
      if (failure.isEmpty())
        m_firstWrite->resolve();
      else
        m_firstWrite->reject(Error(failure));
      m_firstWrite.reset();
    }
    emit written(path, failure.isEmpty());
    if (m_writeAgain) {
      m_writeAgain = false;
      writeSoon();
    }
  });
}

PendingCommand *PhoneCalendar::choose(const QUrl &file) {
  const QString path = pathOf(file);
  if (path.isEmpty())
    return nullptr;
  // An earlier choice still waiting for its write is ended here, before emplace() replaces the
  // object its command depends on.
  if (m_firstWrite)
    m_firstWrite->reject(Error(QStringLiteral("Wybrano inny plik")));
  m_firstWrite.emplace();
  const QFuture<void> first = m_firstWrite->future();
  // The failure itself is shown by the write; only the success is said here.
  whenDone(first, this, [path](QFuture<void> done) {
    if (shownFailureOf(done).isEmpty())
      MessageBar::instance()->postFrom(QLatin1String(messageSource), MessageKind::Success,
                                       QStringLiteral("Kalendarz w telefonie: ") + path);
  });
  // Must be compared before setPath() overwrites m_path. Choosing the same file again with a live
  // watch only schedules another write of the rows at hand.
  const bool changed = path != m_path;
  setPath(path);
  if (changed || !m_rowsWatch.active())
    follow();
  else
    writeSoon();
  return PendingCommand::follow(first);
}

// A write already on the pool is not stopped and still ends with written(); a follow-up it asks
// for finds enabled() false and does nothing.
void PhoneCalendar::turnOff() {
  if (!enabled())
    return;
  m_rowsWatch.cancel();
  m_settle.stop();
  m_rows.reset();
  setPath(QString());
  MessageBar::instance()->postFrom(
      QLatin1String(messageSource), MessageKind::Info,
      QStringLiteral("Kalendarz w telefonie wyłączony; plik został na miejscu"));
}

PendingCommand *PhoneCalendar::exportTo(const QUrl &file) {
  const QString path = pathOf(file);
  if (path.isEmpty())
    return nullptr;
  // The continuation itself returns a future, so unwrap() is needed to make the command finish
  // with the file write and not with the query.
  QFuture<void> write =
      CalendarStore(database())
          .getCalendarFileRows(phone_calendar::windowStart(QDate::currentDate()))
          .then(this, [path](const CalendarFileRows &rows) { return writeOffThread(rows, path); })
          .unwrap();
  OutcomeMessages said;
  said.success = QStringLiteral("Zapisano kalendarz: ") + path;
  reportOutcome(write, this, said);
  return PendingCommand::follow(write);
}

} // namespace vantrel

#include "moc_phone_calendar.cpp"
