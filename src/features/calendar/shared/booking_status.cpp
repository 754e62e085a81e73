/*
 * Maps a booking's status text to colours, labels and icons, with a separate function for each
 * place that shows it. The functions compare the exact lower-case text and end in their own
 * fallback, so a new status needs a branch in all three. Labels and icons are chosen separately in
 * dayTile and detail, and a change in one does not reach the other.
 */
#include "features/calendar/shared/booking_status.h"

#include "core/theme/colors.h"

namespace vantrel::booking_status {
namespace {
// These are set during static initialisation, so another file's static initialiser must not call
// the functions below: the order between files is not fixed.
const QColor green = colors::named(colors::successGreen);
const QColor orange = colors::named(colors::orange500);
const QColor red = colors::named(colors::red500);
const QColor grey = colors::named(colors::grey500);
const QColor grey700 = colors::named(colors::grey700);
const QColor blue = colors::named(colors::infoBlue);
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
    // The alpha is changed on a copy because the shared grey is const. Transparency is all that
    // tells this dot from a completed one.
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
  // Cancelled has its own darker grey here, while in dayTile it shares the grey of completed and
  // differs by label and icon.
  if (status == u"cancelled")
    return {QStringLiteral("Anulowane"), QStringLiteral("block"), grey700};
  return {status, QStringLiteral("help"), blue};
}

} // namespace vantrel::booking_status
