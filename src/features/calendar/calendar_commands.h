#pragma once

#include "core/commands/pending_command.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace vantrel {

// What the calendar's buttons start: the booking decisions and the full-day
// block. Each starts its write without waiting, shows its message at once and,
// should the write then fail, follows with a red "Błąd: " and the error, so
// nothing unwritten stays reported as done. After a booking decision the
// one-shot pending count and that booking's details are read again, so the
// badges and a re-opened detail page show the new status.
class CalendarCommands : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  static CalendarCommands *instance();
  static CalendarCommands *create(QQmlEngine *, QJSEngine *);

  // The note field's text: empty means no note; anything else is kept as typed.
  static std::optional<QString> noteFromField(const QString &text);

  // Each returns the write in flight, for the button's CommandGate.
  Q_INVOKABLE vantrel::PendingCommand *accept(const QString &bookingId, const QString &noteText);
  Q_INVOKABLE vantrel::PendingCommand *reject(const QString &bookingId, const QString &noteText);
  Q_INVOKABLE vantrel::PendingCommand *cancel(const QString &bookingId);
  Q_INVOKABLE vantrel::PendingCommand *complete(const QString &bookingId);
  // 00:00 to 23:59 of the day, reason "Dzień wolny".
  Q_INVOKABLE vantrel::PendingCommand *blockWholeDay(const QDateTime &day);

private:
  explicit CalendarCommands(QObject *parent = nullptr);

  PendingCommand *decided(const QString &bookingId, QFuture<void> write, const QString &message,
                          const QColor &color);
};

} // namespace vantrel
