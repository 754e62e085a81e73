#pragma once

#include "core/providers/provider_watch.h"
#include "core/ui/display_text.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

struct BookingWithDetails;

// Everything the booking detail page shows, as texts ready to lay out, from
// bookingDetailsProvider for `bookingId`.
class BookingDetailView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString bookingId READ bookingId WRITE setBookingId NOTIFY bookingIdChanged)
  // One of Loading, Failed, Missing, Shown.
  Q_PROPERTY(State state READ state NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
  Q_PROPERTY(QString statusIcon READ statusIcon NOTIFY changed)
  Q_PROPERTY(QColor statusColor READ statusColor NOTIFY changed)
  // One of NoActions, PendingActions, AcceptedActions.
  Q_PROPERTY(Actions actions READ actions NOTIFY changed)

  Q_PROPERTY(QString clientName READ clientName NOTIFY changed)
  Q_PROPERTY(bool hasClient READ hasClient NOTIFY changed)
  Q_PROPERTY(QString clientEmail READ clientEmail NOTIFY changed)
  Q_PROPERTY(bool hasPhone READ hasPhone NOTIFY changed)
  Q_PROPERTY(QString clientPhone READ clientPhone NOTIFY changed)

  Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
  Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
  Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
  Q_PROPERTY(bool hasSlotType READ hasSlotType NOTIFY changed)
  Q_PROPERTY(QString slotTypeName READ slotTypeName NOTIFY changed)

  Q_PROPERTY(bool hasGym READ hasGym NOTIFY changed)
  Q_PROPERTY(QString gymName READ gymName NOTIFY changed)
  Q_PROPERTY(bool hasGymAddress READ hasGymAddress NOTIFY changed)
  Q_PROPERTY(QString gymAddress READ gymAddress NOTIFY changed)
  // Invalid when the gym has no colour text.
  Q_PROPERTY(QColor gymColor READ gymColor NOTIFY changed)

  // The notes as shown: the first DisplayText::blockLimit characters; the
  // whole notes (as stored) for the view on demand.
  Q_PROPERTY(QString clientNote READ clientNote NOTIFY changed)
  Q_PROPERTY(bool clientNoteCut READ clientNoteCut NOTIFY changed)
  Q_PROPERTY(QString wholeClientNote READ wholeClientNote NOTIFY changed)
  Q_PROPERTY(QString coachNote READ coachNote NOTIFY changed)
  Q_PROPERTY(bool coachNoteCut READ coachNoteCut NOTIFY changed)
  Q_PROPERTY(QString wholeCoachNote READ wholeCoachNote NOTIFY changed)
  Q_PROPERTY(QString createdText READ createdText NOTIFY changed)
  // Empty when the booking was never updated.
  Q_PROPERTY(QString updatedText READ updatedText NOTIFY changed)

  // An accepted booking's later ones of the same client, weekday and time:
  // what "Anuluj także kolejne" cancels with it (ids earliest first), and its
  // question. None while the booking is not accepted.
  Q_PROPERTY(int followingCount READ followingCount NOTIFY followingChanged)
  Q_PROPERTY(QStringList followingIds READ followingIds NOTIFY followingChanged)
  Q_PROPERTY(QString followingQuestion READ followingQuestion NOTIFY followingChanged)

public:
  enum State { Loading, Failed, Missing, Shown };
  Q_ENUM(State)
  enum Actions { NoActions, PendingActions, AcceptedActions };
  Q_ENUM(Actions)

  explicit BookingDetailView(QObject *parent = nullptr);
  ~BookingDetailView() override;

  QString bookingId() const { return m_bookingId; }
  void setBookingId(const QString &bookingId);

  State state() const { return m_state; }
  QString errorText() const { return m_errorText; }
  QString status() const;
  QString statusLabel() const;
  QString statusIcon() const;
  QColor statusColor() const;
  Actions actions() const;
  QString clientName() const;
  bool hasClient() const;
  QString clientEmail() const;
  bool hasPhone() const;
  QString clientPhone() const;
  QString dateText() const;
  QString timeText() const;
  QString durationText() const;
  bool hasSlotType() const;
  QString slotTypeName() const;
  bool hasGym() const;
  QString gymName() const;
  bool hasGymAddress() const;
  QString gymAddress() const;
  QColor gymColor() const;
  QString clientNote() const { return m_clientNote.text; }
  bool clientNoteCut() const { return m_clientNote.cut; }
  QString wholeClientNote() const;
  QString coachNote() const { return m_coachNote.text; }
  bool coachNoteCut() const { return m_coachNote.cut; }
  QString wholeCoachNote() const;
  QString createdText() const;
  QString updatedText() const;
  int followingCount() const { return int(followingIds().size()); }
  QStringList followingIds() const;
  QString followingQuestion() const;

signals:
  void bookingIdChanged();
  void changed();
  void followingChanged();

private:
  void refresh();

  QString m_bookingId;
  ProviderWatch m_source;
  ProviderWatch m_following;
  State m_state = Loading;
  QString m_errorText;
  std::unique_ptr<BookingWithDetails> m_details;
  DisplayText::Excerpt m_clientNote;
  DisplayText::Excerpt m_coachNote;
};

} // namespace vantrel
