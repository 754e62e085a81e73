#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace vantrel::http {

// How long a request may take. A stall limit ends a transfer once no byte has
// moved for that long; a total limit ends the whole exchange. A body limit
// stops reading a response once it is longer. Zero: none.
struct Limits {
  std::chrono::milliseconds stall{0};
  std::chrono::milliseconds total{0};
  qint64 maxBytes = 0;
};

// Redirects a request without credentials follows: at most this many, never
// from https to http. One that carries credentials (`apikey`, `Authorization`,
// `Cookie`) follows none, so they never reach another host.
constexpr int kMaxRedirects = 5;

// Sends one request with the program's redirect rules and time limits. The
// reply belongs to `manager`; a body is sent for POST and whenever one is given.
// A header value with a control character (CR, LF, …) is not sent at all.
QNetworkReply *send(QNetworkAccessManager &manager, QNetworkRequest request,
                    const QByteArray &method, const Limits &limits, const QByteArray &body = {});
inline QNetworkReply *get(QNetworkAccessManager &manager, const QNetworkRequest &request,
                          const Limits &limits) {
  return send(manager, request, "GET", limits);
}

// Ends a running request as the caller's own choice; failureOf() then says so.
void cancel(QNetworkReply *reply);

enum class Failure {
  None,      // an HTTP answer arrived (whatever its status)
  TimedOut,  // a time limit ended it
  Cancelled, // cancel() ended it
  TooLarge,  // the body passed the limit
  Redirect,  // too many redirects, one to a less safe address, or any with credentials
  BadHeader, // not sent: a header value holds a control character
  Network,   // no answer: refused connection, unknown host, dropped stream
};

// Why no usable HTTP answer arrived; None when a status line did arrive.
Failure failureOf(const QNetworkReply *reply);
// The text shown for a failure (empty for None).
QString failureText(const QNetworkReply *reply);
// The response's status code; 0 when none arrived.
int statusOf(const QNetworkReply *reply);

} // namespace vantrel::http
