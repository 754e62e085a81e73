/*
 * Setting a client stores it, derives the notes excerpt and the invitation code, and starts two
 * independent reads, one for the questionnaire and one for the plans. Both reads carry the
 * generation they started in, so an answer overtaken by a later reload is dropped. The getters
 * build display texts and status looks from the stored state on demand. Archiving writes through
 * the store, then invalidates the clients provider and emits the closing message.
 */
#include "features/clients/client_profile_controller.h"

#include "core/async/when_done.h"
#include "core/ui/display_text.h"
#include "database/client_store.h"
#include "database/questionnaire_store.h"
#include "features/clients/client_profile_format.h"
#include "features/providers/coach_providers.h"

namespace vantrel {

namespace {

QVariantMap lookMap(const profile::StatusLook &look) {
  return {{QStringLiteral("icon"), look.icon},
          {QStringLiteral("color"), look.color},
          {QStringLiteral("value"), look.value}};
}

} // namespace

ClientProfileController::ClientProfileController(QObject *parent)
    : QObject(parent) {}

void ClientProfileController::setClient(const Client &client) {
  m_client = client;
  m_notes = DisplayText::block(client.notes().value_or(QString()));
  m_inviteCode = client.inviteCode().value_or(QString());
  emit clientChanged();
  emit inviteCodeChanged();
  reload();
}

QString ClientProfileController::initial() const {
  return DisplayText::initial(m_client.name());
}

QString ClientProfileController::joinedText() const {
  return profile::joinedText(m_client.joinedAt());
}

QVariantMap ClientProfileController::invitationStatus() const {
  return lookMap(profile::invitation(m_client.inviteStatus()));
}

QVariantMap ClientProfileController::questionnaireStatus() const {
  return lookMap(profile::questionnaire(questionnaireCompleted()));
}

QVariantMap ClientProfileController::activityStatus() const {
  return lookMap(profile::activity(m_client.isActive()));
}

QVariant ClientProfileController::questionnaire() const {
  return m_questionnaire ? QVariant::fromValue(*m_questionnaire) : QVariant();
}

bool ClientProfileController::questionnaireCompleted() const {
  // A reload leaves the previous row in m_questionnaire until the answer comes, so the loading
  // flag has to be tested too; meanwhile the status card shows "Oczekuje".
  return !m_questionnaireLoading && m_questionnaire && m_questionnaire->completedAt().has_value();
}

void ClientProfileController::setInviteCode(const QString &code) {
  if (code == m_inviteCode)
    return;
  m_inviteCode = code;
  emit inviteCodeChanged();
}

void ClientProfileController::reload() {
  // Without an id there is nothing to ask for; on a fresh controller both loading flags then stay
  // true.
  if (m_client.id().isEmpty())
    return;
  // Two quick reloads take, say, 1 and 2: the answer carrying 1 no longer equals m_generation and
  // cannot overwrite the newer client's data.
  const quint64 generation = ++m_generation;
  m_questionnaireLoading = true;
  m_plansLoading = true;
  emit questionnaireChanged();
  emit plansChanged();
  CoachDatabase &db = CoachProviders::instance()->databaseProvider();
  whenDone(QuestionnaireStore(db).getQuestionnaireForClient(m_client.id()), this,
           [this, generation](QFuture<std::optional<ClientQuestionnaire>> f) {
             if (generation != m_generation)
               return;
             try {
               // result() rethrows what the read threw, so a failed read ends in the catch below
               // and still clears the loading flag.
               m_questionnaire = f.result();
             } catch (...) {
               m_questionnaire.reset(); // shown like a missing questionnaire
             }
             m_questionnaireLoading = false;
             emit questionnaireChanged();
           });
  whenDone(ClientStore(db).getPlansForClient(m_client.id()), this,
           [this, generation](QFuture<QList<TrainingPlan>> f) {
             if (generation != m_generation)
               return;
             try {
               m_plans.setPlans(f.result());
             } catch (...) {
               m_plans.setPlans({}); // shown like an empty list
             }
             m_plansLoading = false;
             emit plansChanged();
           });
}

PendingCommand *ClientProfileController::archive() {
  // Taken now, because m_client may be replaced before the write finishes and the message must
  // name the client that was archived.
  const QString name = DisplayText::line(m_client.name());
  const QFuture<int> stored =
      ClientStore(CoachProviders::instance()->databaseProvider()).archiveClient(m_client.id());
  whenDone(stored, this, [this, name](QFuture<int> f) {
    try {
      // The number itself is not needed; the call is here to rethrow a failed write.
      f.waitForFinished();
    } catch (...) {
      return; // the page stays open without a message
    }
    // The list would otherwise keep showing the client as active.
    CoachProviders::instance()->clientsProvider()->invalidate();
    emit archived(name + QStringLiteral(" został archiwizowany"));
  });
  return PendingCommand::follow(stored);
}

} // namespace vantrel

#include "moc_client_profile_controller.cpp"
