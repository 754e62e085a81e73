#pragma once

#include "core/providers/provider_watch.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// What the card of a blocked block in the week view shows about one blocked
// slot, kept current with the blocked slots: its day, hours and reason, and
// the run of days a multi-day block wrote alike (blocked_runs), with the
// rows each of its two deletions removes and the questions that ask first.
class BlockedSlotView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString slotId READ slotId WRITE setSlotId NOTIFY changed)
  // False once the row is gone (deleted elsewhere meanwhile), and before
  // the blocked slots have loaded (`loaded`).
  Q_PROPERTY(bool found READ found NOTIFY changed)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
  // "czwartek, 17 grudnia 2026"
  Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
  // "08:00 - 12:00"
  Q_PROPERTY(QString hoursText READ hoursText NOTIFY changed)
  // The reason as stored, or "Bez powodu".
  Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed)
  Q_PROPERTY(bool hasReason READ hasReason NOTIFY changed)
  // Days of the run the slot belongs to (1 for a slot alone).
  Q_PROPERTY(int runDays READ runDays NOTIFY changed)
  // "14 - 20 grudnia 2026 (7 dni)"; empty for a slot alone.
  Q_PROPERTY(QString runText READ runText NOTIFY changed)
  // "Usuń wszystkie (7 dni)"
  Q_PROPERTY(QString removeRunLabel READ removeRunLabel NOTIFY changed)
  Q_PROPERTY(QStringList dayIds READ dayIds NOTIFY changed)
  Q_PROPERTY(QStringList runIds READ runIds NOTIFY changed)
  // "Usunąć blokadę z 17 grudnia 2026?"
  Q_PROPERTY(QString removeDayQuestion READ removeDayQuestion NOTIFY changed)
  // "Usunąć blokadę ze wszystkich 7 dni, od 14 do 20 grudnia 2026?"
  Q_PROPERTY(QString removeRunQuestion READ removeRunQuestion NOTIFY changed)
  // What each deletion says once done.
  Q_PROPERTY(QString dayRemovedText READ dayRemovedText NOTIFY changed)
  Q_PROPERTY(QString runRemovedText READ runRemovedText NOTIFY changed)

public:
  explicit BlockedSlotView(QObject *parent = nullptr);

  QString slotId() const { return m_slotId; }
  void setSlotId(const QString &id);
  bool found() const { return m_found; }
  bool loaded() const { return m_blocked.get() && m_blocked.get()->hasValue(); }
  QString dateText() const { return m_dateText; }
  QString hoursText() const { return m_hoursText; }
  QString reasonText() const { return m_reasonText; }
  bool hasReason() const { return m_hasReason; }
  int runDays() const { return m_runDays; }
  QString runText() const;
  QString removeRunLabel() const;
  QStringList dayIds() const { return m_found ? QStringList{m_slotId} : QStringList(); }
  QStringList runIds() const { return m_runIds; }
  QString removeDayQuestion() const;
  QString removeRunQuestion() const;
  QString dayRemovedText() const;
  QString runRemovedText() const;

  // "14 - 20 grudnia 2026", "28 grudnia 2026 - 3 stycznia 2027": a span of days.
  static QString daySpan(const QDate &first, const QDate &last);
  // "1 dzień", "2 dni", "5 dni"
  static QString dayCount(int days);

signals:
  void changed();

private:
  void rebuild();

  ProviderWatch m_blocked;
  QString m_slotId;
  bool m_found = false;
  QDate m_day;
  QString m_dateText;
  QString m_hoursText;
  QString m_reasonText;
  bool m_hasReason = false;
  int m_runDays = 0;
  QDate m_runFirst;
  QDate m_runLast;
  QStringList m_runIds;
};

} // namespace vantrel
