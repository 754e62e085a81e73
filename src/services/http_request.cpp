/*
 * Sends requests under shared redirect, time and size rules, and explains afterwards why one
 * failed. send() stores the limits and decisions as dynamic properties on the reply, and whatever
 * aborts it leaves a mark there first. failureOf() reads those marks before Qt's own error code,
 * and failureText() builds its message from the same properties, so neither needs anything but the
 * reply.
 */
#include "services/http_request.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <algorithm>

namespace vantrel::http {

namespace {

// Marks on the reply, so that the reason an abort happened survives it.
constexpr char kTimedOut[] = "vantrel_timedOut";
constexpr char kCancelled[] = "vantrel_cancelled";
constexpr char kStall[] = "vantrel_stallLimit";
constexpr char kTotal[] = "vantrel_totalLimit";
constexpr char kNoRedirects[] = "vantrel_noRedirects";
constexpr char kBadHeader[] = "vantrel_badHeader";

// The cast matters where char is signed: the UTF-8 byte 0xC5 would read as -59, fall below 0x20
// and have a header with Polish letters refused. Tab is allowed.
bool hasControlCharacter(const QByteArray &text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7f;
  });
}

bool carriesCredentials(const QNetworkRequest &request) {
  return request.hasRawHeader("apikey") || request.hasRawHeader("Authorization") ||
         request.hasRawHeader("Cookie");
}
constexpr char kTooLarge[] = "vantrel_tooLarge";
constexpr char kMaxBytes[] = "vantrel_maxBytes";

// Six significant digits without trailing zeros: 1500 ms gives "1.5" and 30000 ms gives "30".
QString secondsText(std::chrono::milliseconds limit) {
  const double seconds = static_cast<double>(limit.count()) / 1000.0;
  return QString::number(seconds, 'g', 6);
}

} // namespace

QNetworkReply *send(QNetworkAccessManager &manager, QNetworkRequest request,
                    const QByteArray &method, const Limits &limits, const QByteArray &body) {
  // Decided once here and kept on the reply too, since failureOf() must know later whether a
  // redirect was left unfollowed on purpose.
  const bool credentials = carriesCredentials(request);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       credentials ? QNetworkRequest::ManualRedirectPolicy
                                   : QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  if (limits.stall.count() > 0)
    request.setTransferTimeout(static_cast<int>(limits.stall.count()));
  // Qt would send such a value as it is, and a line break in it as a header
  // of its own. Without an address the reply fails at once, unsent.
  const auto headers = request.rawHeaderList();
  const bool badHeader = std::any_of(headers.begin(), headers.end(), [&](const QByteArray &name) {
    return hasControlCharacter(name) || hasControlCharacter(request.rawHeader(name));
  });
  if (badHeader)
    request.setUrl(QUrl());

  // A POST takes the overload with a body even when that body is empty; other methods take it only
  // when there is something to send.
  QNetworkReply *reply = !body.isEmpty() || method == "POST"
                             ? manager.sendCustomRequest(request, method, body)
                             : manager.sendCustomRequest(request, method);
  reply->setProperty(kNoRedirects, credentials);
  reply->setProperty(kBadHeader, badHeader);
  reply->setProperty(kStall, qint64(limits.stall.count()));
  reply->setProperty(kTotal, qint64(limits.total.count()));
  if (limits.total.count() > 0) {
    // The reply owns the timer, so both go together. Unlike the stall limit, it is not restarted
    // by arriving data.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] {
      // The mark goes first because abort() emits finished() before it returns, and a slot there
      // may already call failureOf().
      reply->setProperty(kTimedOut, true);
      reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start(limits.total);
  }
  if (limits.maxBytes > 0) {
    // Stops at the limit rather than holding a body of any length.
    reply->setProperty(kMaxBytes, limits.maxBytes);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, max = limits.maxBytes](qint64 received, qint64 announced) {
                       // A body of exactly max bytes passes. An announced length over the limit
                       // aborts at the first progress signal, before the rest is read; when the
                       // length is unknown Qt reports -1, and only the received count decides.
                       if (received <= max && announced <= max)
                         return;
                       reply->setProperty(kTooLarge, true);
                       reply->abort();
                     });
  }
  return reply;
}

void cancel(QNetworkReply *reply) {
  // A finished reply keeps its outcome; marking it now would make failureOf() report Cancelled for
  // an answer that did arrive.
  if (!reply->isRunning())
    return;
  reply->setProperty(kCancelled, true);
  reply->abort();
}

// The order counts: cancel(), the size limit and the total timer all end in abort(), which Qt
// reports as OperationCanceledError. Without the marks being read first, the switch below would
// call each of them a timeout.
Failure failureOf(const QNetworkReply *reply) {
  if (reply->property(kCancelled).toBool())
    return Failure::Cancelled;
  if (reply->property(kTooLarge).toBool())
    return Failure::TooLarge;
  if (reply->property(kTimedOut).toBool())
    return Failure::TimedOut;
  if (reply->property(kBadHeader).toBool())
    return Failure::BadHeader;
  // Not followed: the redirect itself is the answer, and no usable one.
  if (reply->property(kNoRedirects).toBool() &&
      reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
    return Failure::Redirect;
  switch (reply->error()) {
  case QNetworkReply::TooManyRedirectsError:
  case QNetworkReply::InsecureRedirectError:
    return Failure::Redirect;
  // A stall limit ends the transfer as if cancelled.
  case QNetworkReply::OperationCanceledError:
  case QNetworkReply::TimeoutError:
    return Failure::TimedOut;
  case QNetworkReply::NoError:
    return Failure::None;
  // A 404 arrives as error 203 with a status code and so ends as None, leaving the status to the
  // caller; a refused connection is error 1 and ends as Network.
  default:
    break;
  }
  // Below 200 the connection itself failed (also mid-body); above, the error
  // only restates the HTTP status that did arrive.
  if (reply->error() < 200 || !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
    return Failure::Network;
  return Failure::None;
}

QString failureText(const QNetworkReply *reply) {
  switch (failureOf(reply)) {
  case Failure::None:
    return {};
  case Failure::TimedOut:
    // kTimedOut is set only by the total timer. A timeout without it came from Qt's transfer
    // timeout, so the message names the stall limit instead.
    if (reply->property(kTimedOut).toBool())
      return QStringLiteral("The server did not answer within %1 s")
          .arg(secondsText(std::chrono::milliseconds(reply->property(kTotal).toLongLong())));
    return QStringLiteral("The server sent nothing for %1 s")
        .arg(secondsText(std::chrono::milliseconds(reply->property(kStall).toLongLong())));
  case Failure::Cancelled:
    return QStringLiteral("Cancelled");
  case Failure::BadHeader:
    return QStringLiteral("A request header holds a control character");
  case Failure::TooLarge:
    return QStringLiteral("The response is larger than %1 bytes")
        .arg(reply->property(kMaxBytes).toLongLong());
  case Failure::Redirect:
    // An unfollowed redirect finishes without a Qt error, so errorString() would have nothing
    // fitting to say. Too many or insecure redirects do carry an error and use its text.
    if (reply->error() == QNetworkReply::NoError)
      return QStringLiteral("The server redirected the request to another address");
    break;
  case Failure::Network:
    break;
  }
  return reply->errorString();
}

// A missing attribute is an invalid QVariant, which toInt() turns into 0.
int statusOf(const QNetworkReply *reply) {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace vantrel::http
