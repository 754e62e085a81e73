#include "features/calendar/shared/booking_status.h"

namespace vantrel::booking_status {
namespace {
const QColor green(0x4C, 0xAF, 0x50);
const QColor orange(0xFF, 0x98, 0x00);
const QColor red(0xF4, 0x43, 0x36);
const QColor grey(0x9E, 0x9E, 0x9E);
const QColor grey700(0x61, 0x61, 0x61);
const QColor blue(0x21, 0x96, 0xF3);
const QColor white(Qt::white);
} // namespace

QColor dotColor(const QString &status) {
  if (status == u"accepted")
    return green;
  if (status == u"pending")
    return orange;
  if (status == u"rejected")
    return red;
  if (status == u"completed")
    return grey;
  if (status == u"cancelled") {
    QColor halfGrey = grey;
    halfGrey.setAlphaF(0.5);
    return halfGrey;
  }
  return white;
}

Look dayTile(const QString &status) {
  if (status == u"accepted")
    return {QStringLiteral("Zaakceptowane"), QStringLiteral("check_circle"), green};
  if (status == u"pending")
    return {QStringLiteral("Oczekuje"), QStringLiteral("schedule"), orange};
  if (status == u"rejected")
    return {QStringLiteral("Odrzucone"), QStringLiteral("cancel"), red};
  if (status == u"completed")
    return {QStringLiteral("Zakończone"), QStringLiteral("check"), grey};
  if (status == u"cancelled")
    return {QStringLiteral("Anulowane"), QStringLiteral("close"), grey};
  return {status, QStringLiteral("help"), white};
}

Look detail(const QString &status) {
  if (status == u"pending")
    return {QStringLiteral("Oczekuje na akceptacje"), QStringLiteral("schedule"), orange};
  if (status == u"accepted")
    return {QStringLiteral("Zaakceptowane"), QStringLiteral("check_circle"), green};
  if (status == u"rejected")
    return {QStringLiteral("Odrzucone"), QStringLiteral("cancel"), red};
  if (status == u"completed")
    return {QStringLiteral("Zakonczone"), QStringLiteral("done_all"), grey};
  if (status == u"cancelled")
    return {QStringLiteral("Anulowane"), QStringLiteral("block"), grey700};
  return {status, QStringLiteral("help"), blue};
}

} // namespace vantrel::booking_status
