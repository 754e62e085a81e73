#pragma once

#include "core/commands/pending_command.h"
#include "database/setup_usage.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The question before a gym or slot type is removed: what refers to it is
// read first, then either the removal is asked (`confirmNeeded`) or it is
// refused (`refused`) with the counts, and for an active gym the offer to
// make it inactive instead. The removal itself is SetupCorrections'.
class SetupRemoval : public QObject {
  Q_OBJECT
  QML_ELEMENT

public:
  enum Kind { GymKind, SlotTypeKind };
  Q_ENUM(Kind)

  explicit SetupRemoval(QObject *parent = nullptr);

  // Reads what refers to it; a failed read is reported in red. A refusal's
  // text ends with the offer to make an active gym inactive.
  Q_INVOKABLE vantrel::PendingCommand *ask(vantrel::SetupRemoval::Kind kind, const QString &id,
                                           const QString &name, bool gymActive = false);

  // "Usunąć siłownię „Centrum”?"
  static QString question(Kind kind, const QString &name);
  // "Nie można usunąć siłowni"
  static QString refusalTitle(Kind kind);
  // Why it stays: "„Centrum” ma 3 rezerwacje i jest w grafiku na 2 dni
  // tygodnia.", or that the default slot type is never removed.
  static QString refusalText(Kind kind, const QString &name, const SetupUsage &usage);
  // The offer under an active gym's refusal.
  static QString deactivateOffer();
  // "Usunięto siłownię „Centrum”"
  static QString removedText(Kind kind, const QString &name);

signals:
  void confirmNeeded(vantrel::SetupRemoval::Kind kind, const QString &id, const QString &name,
                     const QString &question);
  void refused(vantrel::SetupRemoval::Kind kind, const QString &id, const QString &title,
               const QString &text, bool offerDeactivate);
};

} // namespace vantrel
