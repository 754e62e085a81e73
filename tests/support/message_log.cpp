/*
 * Records the bar's messages through a signal connection that lasts as long as the log. The
 * waiting methods search the recorded entries again while the event loop runs, so a message that
 * came before the call matches at once.
 */
#include "support/message_log.h"

#include "core/ui/message_bar.h"

#include <QTest>

namespace vantrel::test {

MessageLog::MessageLog(Pace pace) {
  MessageBar *bar = MessageBar::instance();
  if (pace == Pace::Dismiss)
    bar->clear();
  m_connection =
      QObject::connect(bar, &MessageBar::messageShown, bar,
                       [this, bar, pace](const QString &text, const QColor &color, int durationMs) {
                         // Stored before hide(), so a message that hide() brings up lands after
                         // this one.
                         m_entries.append({text, color, durationMs});
                         if (pace == Pace::Dismiss)
                           bar->hide();
                       });
}

MessageLog::~MessageLog() {
  // The connection's context is the bar, which outlives the log, and the lambda holds a pointer to
  // the log.
  QObject::disconnect(m_connection);
}

QStringList MessageLog::texts() const {
  QStringList out;
  for (const Entry &entry : m_entries)
    out << entry.text;
  return out;
}

std::optional<MessageLog::Entry>
MessageLog::waitFor(const std::function<bool(const Entry &)> &match, int timeoutMs) const {
  const auto found = [&]() -> std::optional<Entry> {
    for (const Entry &entry : m_entries)
      if (match(entry))
        return entry;
    return std::nullopt;
  };
  // The result is dropped because the search below tells a match from a timeout.
  static_cast<void>(QTest::qWaitFor([&] { return found().has_value(); }, timeoutMs));
  return found();
}

std::optional<MessageLog::Entry> MessageLog::waitForText(const QString &text, int timeoutMs) const {
  return waitFor([&](const Entry &entry) { return entry.text == text; }, timeoutMs);
}

std::optional<MessageLog::Entry> MessageLog::waitForPrefix(const QString &prefix,
                                                           int timeoutMs) const {
  return waitFor([&](const Entry &entry) { return entry.text.startsWith(prefix); }, timeoutMs);
}

} // namespace vantrel::test
