#pragma once

#include "core/models/record_list_model.h"
#include "core/providers/provider_watch.h"
#include "database/rows.h"
#include "features/calendar/clashes/booking_conflicts.h"

#include <QDate>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

namespace vantrel {

// The lines of the warning box of booking `bookingId`'s detail page: what
// shownClashes finds (none unless the booking is "pending"), worked out again
// whenever one of the lists behind it changes: the bookings of the months
// around its time, the blocked slots, the work schedule, the gyms and the
// clients. A line that stays keeps its row.
class BookingClashesModel : public RecordListModel<BookingClash> {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString bookingId READ bookingId WRITE setBookingId NOTIFY bookingIdChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
  // text: the whole line; heading: the line without a blocked slot's
  // reason, which `reason` holds (empty for other lines).
  enum Role { TextRole = FirstPropertyRole, HeadingRole, ReasonRole };
  Q_ENUM(Role)

  explicit BookingClashesModel(QObject *parent = nullptr);

  QString bookingId() const { return m_bookingId; }
  void setBookingId(const QString &bookingId);

  // The months whose bookings may overlap a booking from `start` to `end`:
  // those holding a start from a day before `start` up to `end`.
  static QList<QDate> monthsAround(const QDateTime &start, const QDateTime &end);

signals:
  void bookingIdChanged();

private:
  void followMonths();
  std::optional<Booking> booking() const;
  void recompute();

  QString m_bookingId;
  ProviderWatch m_details;
  QList<QDate> m_monthKeys;
  std::vector<ProviderWatch> m_months;
  ProviderWatch m_blockedSlots;
  ProviderWatch m_schedules;
  ProviderWatch m_gyms;
  ProviderWatch m_clients;
};

} // namespace vantrel
