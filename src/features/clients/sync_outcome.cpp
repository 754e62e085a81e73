#include "features/clients/sync_outcome.h"

#include "core/failure_text.h"
#include "core/polish_count.h"
#include "core/ui/display_text.h"

#include <QStringList>

namespace vantrel::clients {

namespace {

QString cut(const QString &text) {
  if (text.size() <= shownNameChars)
    return text;
  return text.left(shownNameChars) + QStringLiteral("…");
}

// A skipped row's name and e-mail are the backend's, shown as outside text.
QString whose(const SkippedRow &row) {
  const QString name = cut(DisplayText::line(row.name));
  const QString email = cut(DisplayText::line(row.email));
  if (name.isEmpty() && email.isEmpty())
    return QStringLiteral("(bez nazwy i e-maila)");
  if (email.isEmpty())
    return name;
  if (name.isEmpty())
    return email;
  return name + QStringLiteral(" (") + email + QLatin1Char(')');
}

QString sentence(const QString &count, const QList<SkippedRow> &rows) {
  QStringList entries;
  for (const SkippedRow &row : rows)
    entries << whose(row) + QStringLiteral(" – ") + shownFailureText(row.error);
  return QStringLiteral("Pominięto ") + count + QStringLiteral(": ") +
         entries.join(QStringLiteral("; "));
}

} // namespace

SyncMessage::SyncMessage(const QString &text, MessageKind kind, int durationMs)
    : text(text)
    , kind(kind)
    , durationMs(durationMs) {
  const QColor shown = messageStyle(kind).color;
  if (shown.isValid())
    color = shown.name().toUpper().toLatin1();
}

QString skippedText(const QList<SkippedRow> &clients, const QList<SkippedRow> &questionnaires) {
  QStringList lines;
  if (!clients.isEmpty())
    lines << sentence(polishCount(clients.size(), QStringLiteral("klienta"),
                                  QStringLiteral("klientów"), QStringLiteral("klientów")),
                      clients);
  if (!questionnaires.isEmpty())
    lines << sentence(polishCount(questionnaires.size(), QStringLiteral("ankietę"),
                                  QStringLiteral("ankiety"), QStringLiteral("ankiet")),
                      questionnaires);
  return lines.join(QLatin1Char('\n'));
}

SyncMessage syncOutcome(const QString &failure, const QList<SkippedRow> &clients,
                        const QList<SkippedRow> &questionnaires) {
  const QString skipped = skippedText(clients, questionnaires);
  const int duration = skipped.isEmpty() ? 0 : skippedMessageMs;
  const QString tail = skipped.isEmpty() ? QString() : QLatin1Char('\n') + skipped;
  if (!failure.isEmpty())
    return {failureLine(FailureForm::Sync, shownFailureText(failure)) + tail, MessageKind::Error,
            duration};
  if (!skipped.isEmpty())
    return {QStringLiteral("⚠️ Synchronizacja zakończona") + tail, MessageKind::Warning,
            duration};
  return {QStringLiteral("✅ Synchronizacja zakończona"), MessageKind::Success, 0};
}

SyncMessage cancelledOutcome(const QList<SkippedRow> &clients,
                             const QList<SkippedRow> &questionnaires) {
  const QString skipped = skippedText(clients, questionnaires);
  if (skipped.isEmpty())
    return {QStringLiteral("Synchronizacja anulowana"), MessageKind::Note, 0};
  return {QStringLiteral("Synchronizacja anulowana\n") + skipped, MessageKind::Warning,
          skippedMessageMs};
}

} // namespace vantrel::clients
