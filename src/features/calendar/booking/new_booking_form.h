#pragma once

#include "core/commands/pending_command.h"
#include "core/models/record_list_model.h"
#include "core/providers/provider_watch.h"
#include "features/calendar/booking/booking_choices.h"
#include "features/calendar/booking/booking_series.h"
#include "features/calendar/clashes/booking_conflicts.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace vantrel {

// The clash list of the new-booking dialog: each clash of each week.
class SeriesClashesModel : public RecordListModel<SeriesClash> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by NewBookingForm")

public:
  explicit SeriesClashesModel(QObject *parent = nullptr);
};

// The state and the save of the new-booking dialog: the client, the day, the
// start (a 15-minute step), the slot type (its duration sets the end), the gym
// (the weekday's scheduled one until the coach picks another), a note, and a
// weekly series by a count or up to an end date. The clashes of every week
// are worked out again after every change of a field or of the lists behind
// them, at once, so the list under the fields is always the fields' own.
class NewBookingForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(vantrel::BookingClientsModel *clients READ clients CONSTANT)
  Q_PROPERTY(vantrel::BookingChoicesModel *slotTypes READ slotTypes CONSTANT)
  Q_PROPERTY(vantrel::BookingChoicesModel *gyms READ gyms CONSTANT)
  Q_PROPERTY(vantrel::SeriesClashesModel *clashes READ clashes CONSTANT)
  Q_PROPERTY(QString clientId READ clientId WRITE setClientId NOTIFY changed)
  Q_PROPERTY(QString clientName READ clientName NOTIFY changed)
  Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY changed)
  Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
  Q_PROPERTY(int startHour READ startHour NOTIFY changed)
  Q_PROPERTY(int startMinute READ startMinute NOTIFY changed)
  Q_PROPERTY(QString startText READ startText NOTIFY changed)
  Q_PROPERTY(QString endText READ endText NOTIFY changed)
  Q_PROPERTY(QString slotTypeId READ slotTypeId WRITE setSlotTypeId NOTIFY changed)
  Q_PROPERTY(QString gymId READ gymId WRITE setGymId NOTIFY changed)
  Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
  Q_PROPERTY(bool repeats READ repeats WRITE setRepeats NOTIFY changed)
  // A series up to "Do dnia" rather than a count of weeks.
  Q_PROPERTY(bool untilDate READ untilDate WRITE setUntilDate NOTIFY changed)
  Q_PROPERTY(int weekCount READ weekCount WRITE setWeekCount NOTIFY changed)
  // "4 tygodnie", "5 tygodni".
  Q_PROPERTY(QString weekCountText READ weekCountText NOTIFY changed)
  Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate NOTIFY changed)
  Q_PROPERTY(QString endDateText READ endDateText NOTIFY changed)
  Q_PROPERTY(QDateTime endDateFrom READ endDateFrom NOTIFY changed)
  Q_PROPERTY(QDateTime endDateTo READ endDateTo NOTIFY changed)
  // The bookings a save writes with every week, and "4 treningi".
  Q_PROPERTY(int bookingCount READ bookingCount NOTIFY changed)
  Q_PROPERTY(QString bookingCountText READ bookingCountText NOTIFY changed)
  Q_PROPERTY(int clashingWeekCount READ clashingWeekCount NOTIFY clashesChanged)
  // "Kolizje: 2 z 4 tygodni" over the list; empty without clashes.
  Q_PROPERTY(QString clashSummary READ clashSummary NOTIFY clashesChanged)
  // Skipping leaves at least one week to save.
  Q_PROPERTY(bool canSkip READ canSkip NOTIFY clashesChanged)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
  static constexpr int minuteStep = 15;

  explicit NewBookingForm(QObject *parent = nullptr);

  BookingClientsModel *clients() { return &m_clients; }
  BookingChoicesModel *slotTypes() { return &m_slotTypes; }
  BookingChoicesModel *gyms() { return &m_gyms; }
  SeriesClashesModel *clashes() { return &m_clashes; }

  QString clientId() const { return m_draft.clientId; }
  void setClientId(const QString &id);
  QString clientName() const;
  QDateTime date() const { return m_date; }
  void setDate(const QDateTime &date);
  QString dateText() const;
  int startHour() const { return m_draft.start.hour(); }
  int startMinute() const { return m_draft.start.minute(); }
  QString startText() const;
  QString endText() const;
  QString slotTypeId() const { return m_draft.slotTypeId; }
  void setSlotTypeId(const QString &id);
  QString gymId() const { return m_draft.gymId; }
  // The coach's own choice: the weekday's gym no longer follows the date.
  void setGymId(const QString &id);
  QString note() const { return m_draft.note; }
  void setNote(const QString &note);
  bool repeats() const { return m_repeats; }
  void setRepeats(bool repeats);
  bool untilDate() const { return m_untilDate; }
  void setUntilDate(bool untilDate);
  int weekCount() const { return m_weekCount; }
  QString weekCountText() const;
  // Kept within 2-52.
  void setWeekCount(int weeks);
  QDateTime endDate() const { return m_endDate; }
  // A day before the second week or past the 52nd is ignored.
  void setEndDate(const QDateTime &endDate);
  QString endDateText() const;
  QDateTime endDateFrom() const;
  QDateTime endDateTo() const;
  int bookingCount() const { return m_draft.weeks; }
  QString bookingCountText() const;
  int clashingWeekCount() const { return int(m_clashingWeeks.size()); }
  QString clashSummary() const;
  bool canSkip() const;
  bool saving() const { return m_saving; }

  // A start on the step below the given minute.
  Q_INVOKABLE void setStart(int hour, int minute);
  // The dialog's opening values: a day, an hour (-1 keeps 09:00), a client
  // (empty for none yet).
  Q_INVOKABLE void preset(const QDateTime &day, int hour, const QString &clientId);

  // Checks the fields, then writes every week (`skipClashing`: only those
  // without a clash) in one transaction. Ends in saved() with the green
  // message's text or in failed(); a refused form shows its red message and
  // writes nothing.
  Q_INVOKABLE vantrel::PendingCommand *save(bool skipClashing = false);

  // What the form checks, for tests and the benchmark: the draft as it
  // stands and the clash lists' context.
  const BookingDraft &draft() const { return m_draft; }
  const ClashIndex &index() const { return m_index; }

  // "Zarezerwowano trening: Anna Nowak, Pon 14.12.2026 10:00-11:00", or for
  // a series "Zarezerwowano 3 treningi: Anna Nowak, od Pon 14.12.2026,
  // 10:00-11:00".
  static QString savedMessage(const QString &client, const BookingDraft &draft, int written,
                              const QDate &first);
  // "1 trening", "4 treningi", "5 treningów".
  static QString bookingsText(int count);

signals:
  void changed();
  void noteChanged();
  void clashesChanged();
  void savingChanged();
  void saved(const QString &message);
  void failed(const QString &message);

private:
  void sourcesChanged();
  void followMonths();
  void updateWeeks();
  void presetGym();
  void rebuildIndex();
  void recheck();
  int durationOf(const QString &slotTypeId) const;
  void fieldChanged();

  BookingClientsModel m_clients;
  BookingChoicesModel m_slotTypes;
  BookingChoicesModel m_gyms;
  SeriesClashesModel m_clashes;
  BookingDraft m_draft;
  QDateTime m_date;
  bool m_repeats = false;
  bool m_untilDate = false;
  int m_weekCount = 4;
  QDateTime m_endDate;
  bool m_gymChosen = false;
  bool m_saving = false;
  QList<int> m_clashingWeeks;
  ClashIndex m_index;

  ProviderWatch m_clientList;
  ProviderWatch m_slotTypeList;
  ProviderWatch m_activeGymList;
  ProviderWatch m_gymList;
  ProviderWatch m_scheduleList;
  ProviderWatch m_blockedList;
  QList<QDate> m_monthKeys;
  std::vector<ProviderWatch> m_months;
};

} // namespace vantrel
