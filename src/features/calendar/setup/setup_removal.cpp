/*
 * Decides whether a gym or slot type may be removed and words the answer in Polish. One
 * asynchronous usage read drives the flow: its result picks between a confirmation signal and a
 * refusal signal, and the static text builders supply what either one carries. Nothing is deleted
 * here, so a listener has to start the removal after confirmNeeded.
 */
#include "features/calendar/setup/setup_removal.h"

#include "core/ui/display_text.h"
#include "core/ui/report_outcome.h"
#include "database/calendar_store.h"
#include "features/calendar/shared/calendar_reading.h"
#include "features/providers/coach_providers.h"

namespace vantrel {
namespace {

QString quoted(const QString &name) {
  return QStringLiteral("„") + DisplayText::line(name) + QStringLiteral("”");
}

// `count` and its noun in the form the number asks for.
QString counted(int count, const char *const (&forms)[3]) {
  // pluralForm returns the index into the three forms, so a caller's array must list them in the
  // order that function uses.
  return QString::number(count) + u' ' +
         QString::fromUtf8(forms[calendar_reading::pluralForm(count)]);
}

} // namespace

SetupRemoval::SetupRemoval(QObject *parent)
    : QObject(parent) {}

PendingCommand *SetupRemoval::ask(Kind kind, const QString &id, const QString &name,
                                  bool gymActive) {
  CalendarStore store(CoachProviders::instance()->databaseProvider());
  QFuture<SetupUsage> read = kind == GymKind ? store.gymUsage(id) : store.slotTypeUsage(id);
  // Copies are captured because the caller's strings may be gone when the read ends. result() is
  // reached only after the ok check, as it would rethrow the error of a failed read.
  reportOutcome(read, this, {}, [this, read, kind, id, name, gymActive](bool ok) {
    if (!ok)
      return;
    const SetupUsage usage = read.result();
    if (!usage.found)
      return; // gone meanwhile: nothing to remove
    if (usage.removable())
      emit confirmNeeded(kind, id, name, question(kind, name));
    else if (kind == GymKind && gymActive)
      emit refused(kind, id, refusalTitle(kind),
                   refusalText(kind, name, usage) + QStringLiteral("\n\n") + deactivateOffer(),
                   true);
    else
      emit refused(kind, id, refusalTitle(kind), refusalText(kind, name, usage), false);
  });
  // The command follows the usage read alone, so its end says nothing about a later removal.
  return PendingCommand::follow(read);
}

QString SetupRemoval::question(Kind kind, const QString &name) {
  return (kind == GymKind ? QStringLiteral("Usunąć siłownię ")
                          : QStringLiteral("Usunąć typ treningu ")) +
         quoted(name) + u'?';
}

QString SetupRemoval::refusalTitle(Kind kind) {
  return kind == GymKind ? QStringLiteral("Nie można usunąć siłowni")
                         : QStringLiteral("Nie można usunąć typu treningu");
}

QString SetupRemoval::refusalText(Kind kind, const QString &name, const SetupUsage &usage) {
  // This check comes first, so a default slot type that also has bookings gets this reason and no
  // counts.
  if (kind == SlotTypeKind && usage.isDefault)
    return quoted(name) + QStringLiteral(" to domyślny typ treningu: nie można go usunąć.");
  // After "ma" (accusative) and "na" (accusative).
  static const char *const bookings[] = {"rezerwację", "rezerwacje", "rezerwacji"};
  static const char *const weekdays[] = {"dzień tygodnia", "dni tygodnia", "dni tygodnia"};
  QStringList parts;
  // A zero count adds no part: with 0 bookings and 2 weekdays the sentence holds only the schedule
  // half and no " i ".
  if (usage.bookings > 0)
    parts << QStringLiteral("ma ") + counted(usage.bookings, bookings);
  if (usage.weekdays > 0)
    parts << QStringLiteral("jest w grafiku na ") + counted(usage.weekdays, weekdays);
  return quoted(name) + u' ' + parts.join(QStringLiteral(" i ")) + u'.';
}

QString SetupRemoval::deactivateOffer() {
  return QStringLiteral("Możesz ją zamiast tego oznaczyć jako nieaktywną: zostanie przy swoich "
                        "rezerwacjach, ale nie będzie jej do wyboru w grafiku.");
}

QString SetupRemoval::removedText(Kind kind, const QString &name) {
  return (kind == GymKind ? QStringLiteral("Usunięto siłownię ")
                          : QStringLiteral("Usunięto typ treningu ")) +
         quoted(name);
}

} // namespace vantrel

#include "moc_setup_removal.cpp"
