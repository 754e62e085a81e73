#pragma once

#include "core/providers/provider_watch.h"
#include "database/rows.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The cells of the big month grid, Monday first, row by row, for the month
// that holds `selectedWeek`, with each day's bookings from the month's live
// list. A new list (after any write to the bookings) recolours the cells in
// place.
class MonthGridModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  // Any moment of the month to show (bound to selectedWeekProvider).
  Q_PROPERTY(QDateTime selectedWeek READ selectedWeek WRITE setSelectedWeek NOTIFY monthChanged)
  Q_PROPERTY(QString title READ title NOTIFY monthChanged)
  Q_PROPERTY(int rows READ rows NOTIFY monthChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY bookingsChanged)
  Q_PROPERTY(bool hasError READ hasError NOTIFY bookingsChanged)

public:
  enum Role {
    DateRole = Qt::UserRole + 1,
    DayNumberRole,
    InMonthRole,
    IsTodayRole,
    IsPastRole,
    DotColorsRole,
    MoreTextRole,
    BookingCountRole,
  };
  Q_ENUM(Role)

  static constexpr int maxDots = 3;

  explicit MonthGridModel(QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QDateTime selectedWeek() const { return m_selectedWeek; }
  void setSelectedWeek(const QDateTime &selectedWeek);
  QString title() const;
  int rows() const { return m_days / 7; }
  bool loading() const { return m_stream.loading(); }
  bool hasError() const { return m_stream.hasError(); }

  // The cell's bookings as the grid has them now (a list of Booking); empty
  // for days outside the month.
  Q_INVOKABLE QVariant bookingsAt(int row) const;
  // Fixes "today" for tests; an invalid date follows the clock.
  void setToday(const QDate &today);

signals:
  void monthChanged();
  void bookingsChanged();

private:
  QDate today() const;
  QHash<QDate, QList<Booking>> collectBookings() const;
  void rebuildBookings();

  QDateTime m_selectedWeek;
  QDate m_month;
  QDate m_start;
  int m_days = 0;
  QDate m_today;
  ProviderWatch m_stream;
  QHash<QDate, QList<Booking>> m_byDay;
};

} // namespace vantrel
