#pragma once

#include "core/models/record_list_model.h"
#include "core/providers/provider_watch.h"
#include "core/ui/picker_dates.h"
#include "database/rows.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// One cell of the month grid.
class MonthCell {
  Q_GADGET
  Q_PROPERTY(QDateTime date MEMBER date)
  Q_PROPERTY(int dayNumber MEMBER dayNumber)
  Q_PROPERTY(bool inMonth MEMBER inMonth)
  Q_PROPERTY(bool isToday MEMBER isToday)
  Q_PROPERTY(bool isPast MEMBER isPast)
  // The first bookings' status colours, at most MonthGridModel::maxDots.
  Q_PROPERTY(QList<QColor> dotColors MEMBER dotColors)
  // "+N" for the bookings past the dots.
  Q_PROPERTY(QString moreText MEMBER moreText)
  Q_PROPERTY(int bookingCount MEMBER bookingCount)
  // What a screen reader reads: the date and the bookings by status.
  Q_PROPERTY(QString spokenName MEMBER spokenName)

public:
  QDateTime date;
  int dayNumber = 0;
  bool inMonth = false;
  bool isToday = false;
  bool isPast = false;
  QList<QColor> dotColors;
  QString moreText;
  int bookingCount = 0;
  QString spokenName;

  friend bool operator==(const MonthCell &, const MonthCell &) = default;
};

// The cells of the big month grid, Monday first, row by row, for the month
// that holds `selectedWeek`, with each day's bookings from the month's live
// list. Cells are kept by date: a new list (after any write to the bookings)
// recolours only the cells it changes, in place.
//
// The keyboard's cursor stands on one day of the shown month: the arrows
// move it a day or a week, Page Up / Page Down a month, Home to today, and a
// move off the month shows the cursor's month, as the month buttons do.
class MonthGridModel : public RecordListModel<MonthCell> {
  Q_OBJECT
  QML_ELEMENT
  // Any moment of the month to show (bound to selectedWeekProvider).
  Q_PROPERTY(QDateTime selectedWeek READ selectedWeek WRITE setSelectedWeek NOTIFY monthChanged)
  Q_PROPERTY(QString title READ title NOTIFY monthChanged)
  Q_PROPERTY(int rows READ rows NOTIFY monthChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY bookingsChanged)
  Q_PROPERTY(bool hasError READ hasError NOTIFY bookingsChanged)
  // The cursor's day and its cell.
  Q_PROPERTY(QDateTime cursor READ cursor NOTIFY cursorChanged)
  Q_PROPERTY(int cursorIndex READ cursorIndex NOTIFY cursorChanged)

public:
  enum Role {
    DateRole = FirstPropertyRole,
    DayNumberRole,
    InMonthRole,
    IsTodayRole,
    IsPastRole,
    DotColorsRole,
    MoreTextRole,
    BookingCountRole,
    SpokenNameRole,
  };
  Q_ENUM(Role)

  static constexpr int maxDots = 3;

  explicit MonthGridModel(QObject *parent = nullptr);

  QDateTime selectedWeek() const { return m_selectedWeek; }
  void setSelectedWeek(const QDateTime &selectedWeek);
  QString title() const;
  // The grid's week rows (hides the base's list of cells).
  int rows() const { return m_days / 7; }
  bool loading() const { return m_stream.loading(); }
  bool hasError() const { return m_stream.hasError(); }

  // The cell's bookings as the grid has them now (a list of Booking); empty
  // for days outside the month.
  Q_INVOKABLE QVariant bookingsAt(int row) const;

  QDateTime cursor() const;
  int cursorIndex() const;
  // Moves the cursor; onto another month, that month is shown (its first
  // day stored in selectedWeekProvider) with the cursor on the day reached.
  Q_INVOKABLE void moveCursor(vantrel::PickerDates::DayMove move);
  // A click on a day of the month puts the cursor there; other cells leave it.
  Q_INVOKABLE void placeCursor(int row);
  // Fixes "today" for tests; an invalid date follows the clock.
  void setToday(const QDate &today);

signals:
  void monthChanged();
  void bookingsChanged();
  void cursorChanged();

private:
  QDate today() const;
  QHash<QDate, QList<Booking>> collectBookings() const;
  QList<MonthCell> cellsNow() const;
  void rebuildBookings();
  bool inMonth(const QDate &day) const;
  void setCursorDay(const QDate &day);

  QDateTime m_selectedWeek;
  QDate m_month;
  QDate m_start;
  int m_days = 0;
  QDate m_today;
  ProviderWatch m_stream;
  QHash<QDate, QList<Booking>> m_byDay;
  QDate m_cursor;
};

} // namespace vantrel
