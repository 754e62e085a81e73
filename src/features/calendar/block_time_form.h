#pragma once

#include "database/rows.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// The state and the save of the block-time dialog: one day, a start and an
// end time on it, and an optional reason that the quick-reason chips and the
// free text field share.
class BlockTimeForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY changed)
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

  QDateTime date() const { return m_date; }
  void setDate(const QDateTime &date);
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
  // Selects the chip `label`, or deselects it when it is the reason already.
  Q_INVOKABLE void toggleQuickReason(const QString &label);
  // Checks the times, then writes the row. Ends in saved() or failed(); a
  // refused span shows its red message and changes nothing.
  Q_INVOKABLE void save();

signals:
  void changed();
  void reasonChanged();
  void savingChanged();
  void saved();
  void failed(const QString &message);

private:
  QDateTime m_date;
  int m_startHour = 9;
  int m_startMinute = 0;
  int m_endHour = 10;
  int m_endMinute = 0;
  QString m_reason;
  bool m_saving = false;
};

} // namespace vantrel
