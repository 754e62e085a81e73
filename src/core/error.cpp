/*
 * Turns errors into text: errorText() rethrows an exception_ptr to reach its type, and an Error
 * answers with its own text().
 */
#include "core/error.h"

#include <QUnhandledException>

namespace vantrel {

// m_what is built from text(), which reads the other two members, so it must stay declared after
// them.
Error::Error(QString message, Kind kind)
    : m_message(std::move(message))
    , m_kind(kind)
    , m_what(text().toUtf8()) {}

QString Error::text() const {
  switch (m_kind) {
  case Kind::Plain:
    return QStringLiteral("Exception: ") + m_message;
  case Kind::State:
    return QStringLiteral("Bad state: ") + m_message;
  case Kind::Raw:
    break;
  }
  return m_message;
}

QString errorText(const std::exception &error) {
  if (const auto *own = dynamic_cast<const Error *>(&error))
    return own->text();
  // The wrapper may hold the real exception, whose text is the useful one.
  if (const auto *unhandled = dynamic_cast<const QUnhandledException *>(&error)) {
    if (unhandled->exception())
      return errorText(unhandled->exception());
  }
  return QString::fromUtf8(error.what());
}

QString errorText(const std::exception_ptr &error) {
  // Rethrowing a null pointer is undefined behaviour.
  if (!error)
    return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception &e) {
    return errorText(e);
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

} // namespace vantrel
