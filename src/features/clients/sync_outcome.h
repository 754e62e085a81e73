#pragma once

// The message that ends a synchronisation on the clients screen: success,
// success with backend rows left out (named, so the coach can ask the client
// to correct them), or failure.

#include "core/ui/message_kind.h"
#include "services/sync_service.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vantrel::clients {

struct SyncMessage {
  SyncMessage(const QString &text, MessageKind kind, int durationMs);
  QString text;
  MessageKind kind;
  int durationMs;   // 0: the kind's
  QByteArray color; // the kind's, "#RRGGBB"; empty for a note
};

// Long enough to read a list of names.
constexpr int skippedMessageMs = 10000;
// A longer name or e-mail is cut there: a backend text may be very long.
constexpr qsizetype shownNameChars = 120;

// "Pominięto 2 klientów: …" and "Pominięto 1 ankietę: …", a line each, every
// entry with the client's name and e-mail and the reason in Polish where the
// failure table knows it; empty when nothing was left out.
QString skippedText(const QList<SkippedRow> &clients, const QList<SkippedRow> &questionnaires);

// `failure` is the failure's text form, empty when both pulls finished; the
// lists are what the pulls that finished left out.
SyncMessage syncOutcome(const QString &failure, const QList<SkippedRow> &clients,
                        const QList<SkippedRow> &questionnaires);

// The coach cancelled: what the pulls wrote stays, and what they left out is
// named as after a finished one.
SyncMessage cancelledOutcome(const QList<SkippedRow> &clients,
                             const QList<SkippedRow> &questionnaires);

} // namespace vantrel::clients
