/*
 * Turns the booking with one id, and the accepted booking's later repeats, into texts, flags and
 * colours that QML binds to. setBookingId points two provider watches at the new id; the first
 * watch's changes run refresh, which picks the state, copies the settled details into m_details
 * and cuts the notes, then signals. The getters compute from that copy on read, so they do no
 * loading of their own. m_details exists from construction on, but its content belongs to the
 * current id only while the state is Shown.
 */
#include "features/calendar/detail/booking_detail_view.h"

#include "core/providers/async_value.h"
#include "features/calendar/detail/following_text.h"
#include "features/calendar/shared/booking_status.h"
#include "features/calendar/shared/booking_with_details.h"
#include "features/calendar/shared/calendar_colors.h"
#include "features/calendar/shared/calendar_dates.h"
#include "features/calendar/shared/calendar_providers.h"

namespace vantrel {

BookingDetailView::BookingDetailView(QObject *parent)
    : QObject(parent)
    , m_details(std::make_unique<BookingWithDetails>()) {}

// Defaulted here rather than in the header because unique_ptr needs BookingWithDetails complete to
// delete it, and the header just declares it.
BookingDetailView::~BookingDetailView() = default;

void BookingDetailView::setBookingId(const QString &bookingId) {
  if (bookingId == m_bookingId)
    return;
  m_bookingId = bookingId;
  m_source.follow(CalendarProviders::instance()->bookingDetails(bookingId), this,
                  [this] { refresh(); });
  m_following.follow(CalendarProviders::instance()->followingBookings(bookingId), this,
                     [this] { emit followingChanged(); });
  emit bookingIdChanged();
  // Reads what the new provider holds already, instead of waiting for its next change to leave the
  // previous booking's state.
  refresh();
}

// The order of the checks decides the state: loading hides an error, an error hides a value, and a
// source that settled without details ends as Missing. The error text is cleared first, so it is
// non-empty in no state but Failed.
void BookingDetailView::refresh() {
  m_errorText.clear();
  if (!m_source.get() || m_source.loading()) {
    m_state = Loading;
  } else if (m_source.hasError()) {
    m_state = Failed;
    m_errorText = m_source.error();
  } else if (const auto details = m_source.settled<BookingWithDetails>()) {
    m_state = Shown;
    *m_details = *details;
  } else {
    m_state = Missing;
  }
  // Cut once per refresh, so a note's shown text and its "cut" flag come from the same excerpt. In
  // states other than Shown this cuts the notes of the details copied last.
  m_clientNote = DisplayText::block(wholeClientNote());
  m_coachNote = DisplayText::block(wholeCoachNote());
  emit changed();
  // followingIds depends on the state and status through actions(), so the series can appear or
  // vanish although its own list did not change.
  emit followingChanged();
}

QString BookingDetailView::status() const {
  return m_details->booking.status();
}
QString BookingDetailView::statusLabel() const {
  return booking_status::detail(status()).text;
}
QString BookingDetailView::statusIcon() const {
  return booking_status::detail(status()).icon;
}
QColor BookingDetailView::statusColor() const {
  return booking_status::detail(status()).color;
}

BookingDetailView::Actions BookingDetailView::actions() const {
  // Outside Shown the status may be left from an earlier booking or be a default, so it must not
  // offer buttons.
  if (m_state != Shown)
    return NoActions;
  if (status() == u"pending")
    return PendingActions;
  if (status() == u"accepted")
    return AcceptedActions;
  // A status other than the two above, such as one already closed, offers nothing.
  return NoActions;
}

QString BookingDetailView::clientName() const {
  return m_details->client ? DisplayText::line(m_details->client->name())
                           : QStringLiteral("Nieznany");
}
bool BookingDetailView::hasClient() const {
  return m_details->client.has_value();
}
QString BookingDetailView::clientEmail() const {
  return m_details->client ? DisplayText::line(m_details->client->email()) : QString();
}
bool BookingDetailView::hasPhone() const {
  // Two optionals are checked here, the client and then the phone; clientPhone dereferences both
  // relying on this.
  return m_details->client && m_details->client->phone().has_value();
}
QString BookingDetailView::clientPhone() const {
  return hasPhone() ? DisplayText::line(*m_details->client->phone()) : QString();
}

QString BookingDetailView::dateText() const {
  return CalendarDates::fullDate(m_details->booking.startTime());
}
QString BookingDetailView::timeText() const {
  return CalendarDates::clock(m_details->booking.startTime()) + QStringLiteral(" - ") +
         CalendarDates::clock(m_details->booking.endTime());
}
QString BookingDetailView::durationText() const {
  return QString::number(CalendarDates::durationMinutes(m_details->booking.startTime(),
                                                        m_details->booking.endTime())) +
         QStringLiteral(" minut");
}
bool BookingDetailView::hasSlotType() const {
  return m_details->slotType.has_value();
}
QString BookingDetailView::slotTypeName() const {
  return m_details->slotType ? m_details->slotType->name() : QString();
}

bool BookingDetailView::hasGym() const {
  return m_details->gym.has_value();
}
QString BookingDetailView::gymName() const {
  return m_details->gym ? m_details->gym->name() : QString();
}
bool BookingDetailView::hasGymAddress() const {
  return m_details->gym && m_details->gym->address().has_value();
}
QString BookingDetailView::gymAddress() const {
  return hasGymAddress() ? *m_details->gym->address() : QString();
}
QColor BookingDetailView::gymColor() const {
  // Without a gym the default-built QColor is invalid too, so one validity check in QML covers
  // both cases.
  return m_details->gym ? calendar_colors::gymCardColor(m_details->gym->color()) : QColor();
}

QString BookingDetailView::wholeClientNote() const {
  return m_details->booking.clientNote().value_or(QString());
}
QString BookingDetailView::wholeCoachNote() const {
  return m_details->booking.coachNote().value_or(QString());
}
QString BookingDetailView::createdText() const {
  return QStringLiteral("Utworzono: ") + CalendarDates::stamp(m_details->booking.createdAt());
}
QString BookingDetailView::updatedText() const {
  // The const reference also keeps the optional alive should updatedAt return it by value.
  const auto &updated = m_details->booking.updatedAt();
  return updated ? QStringLiteral("Zaktualizowano: ") + CalendarDates::stamp(*updated) : QString();
}

// Built from the live list on each read. followingCount and followingQuestion go through here, so
// the number asked about matches the ids handed out.
QStringList BookingDetailView::followingIds() const {
  if (actions() != AcceptedActions)
    return {};
  QStringList ids;
  for (const Booking &booking : m_following.list<Booking>())
    ids << booking.id();
  return ids;
}

QString BookingDetailView::followingQuestion() const {
  const int count = followingCount();
  // The later bookings share this one's weekday and time, so its own start is enough to describe
  // the series; a count of zero gives no question.
  return count > 0 ? following_text::question(count, m_details->booking.startTime()) : QString();
}

} // namespace vantrel

#include "moc_booking_detail_view.cpp"
