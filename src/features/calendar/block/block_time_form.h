#pragma once

#include "core/commands/pending_command.h"
#include "database/rows.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// The state and the save of the block-time dialog: one day, or a range of
// days up to "Do dnia", a start and an end time on each, and an optional
// reason that the quick-reason chips and the free text field share.
class BlockTimeForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY changed)
  // The last day of the range ("Do dnia"); invalid while unset. Only days
  // from `date` to `maxRangeDays` after it are taken.
  Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate RESET clearEndDate NOTIFY changed)
  Q_PROPERTY(bool hasEndDate READ hasEndDate NOTIFY changed)
  Q_PROPERTY(QString endDateText READ endDateText NOTIFY changed)
  // The days the "Do dnia" picker offers.
  Q_PROPERTY(QDateTime endDateFrom READ endDateFrom NOTIFY changed)
  Q_PROPERTY(QDateTime endDateTo READ endDateTo NOTIFY changed)
  // The days a save blocks (1 without a range) and "5 dni" for them.
  Q_PROPERTY(int dayCount READ dayCount NOTIFY changed)
  Q_PROPERTY(QString dayCountText READ dayCountText NOTIFY changed)
  Q_PROPERTY(int startHour READ startHour NOTIFY changed)
  Q_PROPERTY(int startMinute READ startMinute NOTIFY changed)
  Q_PROPERTY(int endHour READ endHour NOTIFY changed)
  Q_PROPERTY(int endMinute READ endMinute NOTIFY changed)
  Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
  Q_PROPERTY(QString startText READ startText NOTIFY changed)
  Q_PROPERTY(QString endText READ endText NOTIFY changed)
  // Exactly the field's text: never trimmed.
  Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged)
  Q_PROPERTY(QStringList quickReasons READ quickReasons CONSTANT)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
  // How far "Do dnia" may lie after the date.
  static constexpr int maxRangeDays = 365;

  explicit BlockTimeForm(QObject *parent = nullptr);

  static QStringList quickReasons();
  // The stored reason: none for an empty text, otherwise the text as typed.
  static std::optional<QString> storedReason(const QString &reason);
  // Start and end of the block on `day`, seconds 0; none when the end is not
  // after the start.
  struct Span {
    QDateTime start;
    QDateTime end;
  };
  static std::optional<Span> span(const QDate &day, int startHour, int startMinute, int endHour,
                                  int endMinute);
  static BlockedSlotsCompanion row(const QString &id, const Span &span, const QString &reason);
  // Whether `end` may close a range that starts on `date`.
  static bool endDateAllowed(const QDate &date, const QDate &end);
  // "1 dzień", "5 dni".
  static QString daysText(int days);
  // The green message after a range is saved: "Zablokowano 5 dni".
  static QString blockedDaysMessage(int days);
  // Start at hour:00 and end an hour later, at 23:59 at the latest; none for
  // an hour outside 0-23.
  struct Hours {
    int startHour, startMinute, endHour, endMinute;
    friend bool operator==(const Hours &, const Hours &) = default;
  };
  static std::optional<Hours> hourFrom(int hour);

  QDateTime date() const { return m_date; }
  // A date that leaves "Do dnia" outside its range clears it: the coach
  // picks the range's end again rather than finding it moved.
  void setDate(const QDateTime &date);
  QDateTime endDate() const { return m_endDate; }
  // A day outside the allowed range is ignored.
  void setEndDate(const QDateTime &endDate);
  Q_INVOKABLE void clearEndDate();
  bool hasEndDate() const { return m_endDate.isValid(); }
  QString endDateText() const;
  QDateTime endDateFrom() const { return m_date; }
  QDateTime endDateTo() const;
  int dayCount() const;
  QString dayCountText() const { return daysText(dayCount()); }
  int startHour() const { return m_startHour; }
  int startMinute() const { return m_startMinute; }
  int endHour() const { return m_endHour; }
  int endMinute() const { return m_endMinute; }
  QString dateText() const;
  QString startText() const;
  QString endText() const;
  QString reason() const { return m_reason; }
  void setReason(const QString &reason);
  bool saving() const { return m_saving; }

  Q_INVOKABLE void setStart(int hour, int minute);
  Q_INVOKABLE void setEnd(int hour, int minute);
  // The hours of hourFrom(hour); nothing for an hour outside 0-23 (the
  // dialog's -1 for "not given").
  Q_INVOKABLE void startAtHour(int hour);
  // Selects the chip `label`, or deselects it when it is the reason already.
  Q_INVOKABLE void toggleQuickReason(const QString &label);
  // Checks the times, then writes the row, or one row per day of the range
  // in one transaction. Ends in saved() with the green message's text or in
  // failed(); a refused span shows its red message and changes nothing.
  Q_INVOKABLE vantrel::PendingCommand *save();

signals:
  void changed();
  void reasonChanged();
  void savingChanged();
  void saved(const QString &message);
  void failed(const QString &message);

private:
  QDateTime m_date;
  QDateTime m_endDate;
  int m_startHour = 9;
  int m_startMinute = 0;
  int m_endHour = 10;
  int m_endMinute = 0;
  QString m_reason;
  bool m_saving = false;
};

} // namespace vantrel
