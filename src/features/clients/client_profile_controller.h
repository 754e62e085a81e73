#pragma once

#include "core/commands/pending_command.h"
#include "core/ui/display_text.h"

// One client's profile page: the client as it was opened (or as the edit
// dialog saved it), its questionnaire and plans read when the page is built,
// the status card, the notes card, archiving, and the invitation code the
// page last saw.

#include "database/rows.h"
#include "features/clients/training_plan_list_model.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

class ClientProfileController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(vantrel::Client client READ client WRITE setClient NOTIFY clientChanged)
  Q_PROPERTY(QString initial READ initial NOTIFY clientChanged)
  Q_PROPERTY(QString joinedText READ joinedText NOTIFY clientChanged)
  Q_PROPERTY(bool hasPhone READ hasPhone NOTIFY clientChanged)
  Q_PROPERTY(QString phone READ phone NOTIFY clientChanged)
  // The coach's notes card: what fits at once, whether more was left out,
  // and the whole text for "Pokaż całość".
  Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY clientChanged)
  Q_PROPERTY(QString notes READ notes NOTIFY clientChanged)
  Q_PROPERTY(bool notesCut READ notesCut NOTIFY clientChanged)
  Q_PROPERTY(QString wholeNotes READ wholeNotes NOTIFY clientChanged)
  // The status card: {icon, color, value} for each column.
  Q_PROPERTY(QVariantMap invitationStatus READ invitationStatus NOTIFY clientChanged)
  Q_PROPERTY(QVariantMap questionnaireStatus READ questionnaireStatus NOTIFY questionnaireChanged)
  Q_PROPERTY(QVariantMap activityStatus READ activityStatus NOTIFY clientChanged)
  // "Wyślij zaproszenie" in the waiting state: not when already accepted.
  Q_PROPERTY(bool canInvite READ canInvite NOTIFY clientChanged)
  Q_PROPERTY(bool questionnaireLoading READ questionnaireLoading NOTIFY questionnaireChanged)
  // The ClientQuestionnaire row, or null (none, or the read failed).
  Q_PROPERTY(QVariant questionnaire READ questionnaire NOTIFY questionnaireChanged)
  Q_PROPERTY(bool questionnaireCompleted READ questionnaireCompleted NOTIFY questionnaireChanged)
  Q_PROPERTY(bool plansLoading READ plansLoading NOTIFY plansChanged)
  Q_PROPERTY(vantrel::TrainingPlanListModel *plans READ plans CONSTANT)
  // The invitation code the invitation dialog starts from: the stored one,
  // then each code generated from this page.
  Q_PROPERTY(QString inviteCode READ inviteCode WRITE setInviteCode NOTIFY inviteCodeChanged)

public:
  explicit ClientProfileController(QObject *parent = nullptr);

  Client client() const { return m_client; }
  void setClient(const Client &client);
  QString initial() const;
  QString joinedText() const;
  bool hasPhone() const { return m_client.phone().has_value(); }
  QString phone() const { return DisplayText::line(m_client.phone().value_or(QString())); }
  bool hasNotes() const { return !m_client.notes().value_or(QString()).trimmed().isEmpty(); }
  QString notes() const { return m_notes.text; }
  bool notesCut() const { return m_notes.cut; }
  QString wholeNotes() const { return m_client.notes().value_or(QString()); }
  QVariantMap invitationStatus() const;
  QVariantMap questionnaireStatus() const;
  QVariantMap activityStatus() const;
  bool canInvite() const { return m_client.inviteStatus() != QStringLiteral("accepted"); }
  bool questionnaireLoading() const { return m_questionnaireLoading; }
  QVariant questionnaire() const;
  bool questionnaireCompleted() const;
  bool plansLoading() const { return m_plansLoading; }
  TrainingPlanListModel *plans() { return &m_plans; }
  QString inviteCode() const { return m_inviteCode; }
  void setInviteCode(const QString &code);

  // Reads the questionnaire and the plans again.
  Q_INVOKABLE void reload();
  // After the coach confirmed: is_active = false and nothing else; the list
  // is re-read. Emits archived() with the page's closing message.
  // The write in flight, for the page's CommandGate.
  Q_INVOKABLE vantrel::PendingCommand *archive();

signals:
  void clientChanged();
  void questionnaireChanged();
  void plansChanged();
  void inviteCodeChanged();
  void archived(const QString &message);

private:
  Client m_client;
  DisplayText::Excerpt m_notes;
  bool m_questionnaireLoading = true;
  std::optional<ClientQuestionnaire> m_questionnaire;
  bool m_plansLoading = true;
  TrainingPlanListModel m_plans;
  QString m_inviteCode;
  quint64 m_generation = 0;
};

} // namespace vantrel
