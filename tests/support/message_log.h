#pragma once

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vantrel::test {

// Every message the bar starts showing while the log lives, in order. A log
// that dismisses reads each message at once and ends it, as a coach may, so
// the next waiting one shows without the test waiting out its time; it
// starts from an empty bar. One that keeps time leaves the bar alone.
class MessageLog {
public:
  enum class Pace { Dismiss, KeepTime };
  struct Entry {
    QString text;
    QColor color;
    int durationMs = 0;
  };

  explicit MessageLog(Pace pace = Pace::Dismiss);
  ~MessageLog();
  MessageLog(const MessageLog &) = delete;
  MessageLog &operator=(const MessageLog &) = delete;

  const QList<Entry> &entries() const { return m_entries; }
  QStringList texts() const;
  // Spins the event loop until an entry matches (or until timeoutMs) and
  // returns the first that does.
  std::optional<Entry> waitFor(const std::function<bool(const Entry &)> &match,
                               int timeoutMs = 20000) const;
  std::optional<Entry> waitForText(const QString &text, int timeoutMs = 20000) const;
  std::optional<Entry> waitForPrefix(const QString &prefix, int timeoutMs = 20000) const;

private:
  QList<Entry> m_entries;
  QMetaObject::Connection m_connection;
};

} // namespace vantrel::test
