#pragma once

#include <QException>
#include <QString>
#include <exception>

namespace vantrel {

// The one error type that fails futures across the program. Its text form
// follows the program's convention: a plain error reads "Exception: " + message,
// a state error "Bad state: " + message; errors from outside (SQLite, the
// server) keep their own text.
class Error : public QException {
public:
  enum class Kind { Raw, Plain, State };

  explicit Error(QString message, Kind kind = Kind::Raw);

  static Error plain(const QString &message) { return Error(message, Kind::Plain); }
  static Error state(const QString &message) { return Error(message, Kind::State); }

  const QString &message() const { return m_message; }
  Kind kind() const { return m_kind; }
  QString text() const;

  const char *what() const noexcept override { return m_what.constData(); }
  void raise() const override { throw *this; }
  Error *clone() const override { return new Error(*this); }

private:
  QString m_message;
  Kind m_kind;
  QByteArray m_what;
};

// Text form of whatever a failed future or a catch block holds.
QString errorText(const std::exception_ptr &error);
QString errorText(const std::exception &error);

} // namespace vantrel
