#pragma once

#include "core/commands/pending_command.h"
#include "core/providers/app_singleton.h"
#include "database/rows.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The writes that correct the calendar's set-up and blocked time: deleting
// blocked slots, editing a gym, adding a slot type, removing a gym or slot
// type nothing refers to. Each starts at once; a failure is reported in red
// even after the screen that asked has gone, since this outlives screens.
// Each returns the write in flight, for the control's CommandGate.
class SetupCorrections : public QObject, public AppSingleton<SetupCorrections> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // One transaction; `doneText` shown in green once through.
  Q_INVOKABLE vantrel::PendingCommand *removeBlockedSlots(const QStringList &ids,
                                                          const QString &doneText);
  // The trimmed name and address, and the colour when one was picked (else
  // the stored one stays), keeping the gym's active flag, creation time and
  // remote id; a blank name writes nothing and returns null.
  Q_INVOKABLE vantrel::PendingCommand *editGym(const QString &gymId, const QString &name,
                                               const QString &address, bool colorPicked,
                                               const QColor &color);
  // The edit dialog's start: the stored address, empty for none.
  Q_INVOKABLE static QString addressOf(const vantrel::Gym &gym);
  // A new slot type "slot_<ms>", active, with the trimmed name; a blank name
  // writes nothing and returns null.
  Q_INVOKABLE vantrel::PendingCommand *addSlotType(const QString &name, int durationMinutes,
                                                   int breakMinutes);
  // Removes it when nothing refers to it by now; when something came to
  // meanwhile, nothing is removed and the refusal is shown in red.
  Q_INVOKABLE vantrel::PendingCommand *removeGym(const QString &gymId, const QString &name);
  Q_INVOKABLE vantrel::PendingCommand *removeSlotType(const QString &slotTypeId,
                                                      const QString &name);

  // The row addSlotType writes.
  static SlotTypesCompanion newSlotType(const QString &id, const QString &name, int durationMinutes,
                                        int breakMinutes);

private:
  friend AppSingleton;
  SetupCorrections() = default;

  PendingCommand *removeChecked(int kind, const QString &id, const QString &name);
};

} // namespace vantrel
