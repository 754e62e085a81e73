#pragma once

#include "core/models/record_list_model.h"
#include "core/providers/provider_watch.h"
#include "database/rows.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <map>

namespace vantrel {

// One tile of the day dialog.
class DayTile {
  Q_GADGET
  Q_PROPERTY(QString bookingId MEMBER bookingId)
  Q_PROPERTY(QString startText MEMBER startText)
  Q_PROPERTY(QString endText MEMBER endText)
  Q_PROPERTY(QString statusText MEMBER statusText)
  Q_PROPERTY(QString statusIcon MEMBER statusIcon)
  Q_PROPERTY(QColor statusColor MEMBER statusColor)
  // A DayBookingsModel::DetailsState.
  Q_PROPERTY(int detailsState MEMBER detailsState)
  Q_PROPERTY(QString clientName MEMBER clientName)
  Q_PROPERTY(QString slotTypeName MEMBER slotTypeName)
  Q_PROPERTY(QString gymName MEMBER gymName)
  // What a screen reader reads: client, time and status, then the slot
  // type and gym.
  Q_PROPERTY(QString spokenName MEMBER spokenName)
  Q_PROPERTY(QString spokenDescription MEMBER spokenDescription)

public:
  QString bookingId;
  QString startText;
  QString endText;
  QString statusText;
  QString statusIcon;
  QColor statusColor;
  int detailsState = 0;
  QString clientName;
  QString slotTypeName;
  QString gymName;
  QString spokenName;
  QString spokenDescription;

  friend bool operator==(const DayTile &, const DayTile &) = default;
};

// The day dialog's booking tiles: a snapshot of the day's bookings sorted by
// start, each following its client, slot type and gym in
// bookingDetailsProvider. Time and status come from the snapshot, the names
// from the details; details that arrive change only their tile.
class DayBookingsModel : public RecordListModel<DayTile> {
  Q_OBJECT
  QML_ELEMENT
  // A list of Booking, as the month grid had it when the day was clicked.
  Q_PROPERTY(QVariant bookings READ bookings WRITE setBookings NOTIFY bookingsChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
  enum Role {
    BookingIdRole = FirstPropertyRole,
    StartTextRole,
    EndTextRole,
    StatusTextRole,
    StatusIconRole,
    StatusColorRole,
    DetailsStateRole,
    ClientNameRole,
    SlotTypeNameRole,
    GymNameRole,
    SpokenNameRole,
    SpokenDescriptionRole,
  };
  Q_ENUM(Role)

  // A tile's details: still loading, shown, or left out (failed or gone).
  enum DetailsState { Loading, Ready, Hidden };
  Q_ENUM(DetailsState)

  explicit DayBookingsModel(QObject *parent = nullptr);

  QVariant bookings() const;
  void setBookings(const QVariant &bookings);

signals:
  void bookingsChanged();

private:
  DayTile tileFor(const Booking &booking) const;
  QList<DayTile> tilesNow() const;

  QList<Booking> m_bookings;
  // Each tile's details, by booking id.
  std::map<QString, ProviderWatch> m_details;
};

} // namespace vantrel
