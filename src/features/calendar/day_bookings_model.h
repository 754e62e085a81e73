#pragma once

#include "core/providers/provider_watch.h"
#include "database/rows.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace vantrel {

// The day dialog's booking tiles: a snapshot of the day's bookings sorted by
// start, each with its client, slot type and gym from bookingDetailsProvider.
// Time and status come from the snapshot, the names from the details.
class DayBookingsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  // A list of Booking, as the month grid had it when the day was clicked.
  Q_PROPERTY(QVariant bookings READ bookings WRITE setBookings NOTIFY countChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
  enum Role {
    BookingIdRole = Qt::UserRole + 1,
    StartTextRole,
    EndTextRole,
    StatusTextRole,
    StatusIconRole,
    StatusColorRole,
    DetailsStateRole,
    ClientNameRole,
    SlotTypeNameRole,
    GymNameRole,
  };
  Q_ENUM(Role)

  // A tile's details: still loading, shown, or left out (failed or gone).
  enum DetailsState { Loading, Ready, Hidden };
  Q_ENUM(DetailsState)

  explicit DayBookingsModel(QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QVariant bookings() const;
  void setBookings(const QVariant &bookings);
  int count() const { return int(m_bookings.size()); }

signals:
  void countChanged();

private:
  QList<Booking> m_bookings;
  std::vector<ProviderWatch> m_details;
};

} // namespace vantrel
