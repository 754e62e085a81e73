#pragma once

#include "core/providers/app_singleton.h"
#include "database/rows.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The texts and colours of the calendar's set-up column and its dialogs.
class SetupFormat : public QObject, public AppSingleton<SetupFormat> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The gym colours a coach picks from, in display order (cyan first).
  Q_PROPERTY(QList<QColor> gymPalette READ gymPalette CONSTANT)
  // Each palette colour's name, as a screen reader reads its circle.
  Q_PROPERTY(QStringList gymPaletteNames READ gymPaletteNames CONSTANT)

public:
  // "Poniedziałek" … "Niedziela" for 1 … 7; empty outside.
  Q_INVOKABLE static QString weekdayFull(int dayOfWeek);
  // A gym's name in the day's drop-down: over 8 characters it is cut to 8
  // followed by "...".
  Q_INVOKABLE static QString gymLabel(const QString &name);
  // "08:00-20:00"
  Q_INVOKABLE static QString hoursText(const QString &start, const QString &end);
  // "60 min + 15 min przerwa"
  static QString slotTypeLine(int durationMinutes, int breakMinutes);
  Q_INVOKABLE static QString slotTypeLine(const vantrel::SlotType &slotType);
  // A slot type's numbers as QML numbers (the store keeps 64-bit integers).
  Q_INVOKABLE static int durationOf(const vantrel::SlotType &slotType);
  Q_INVOKABLE static int breakOf(const vantrel::SlotType &slotType);
  // A gym's dot: its stored colour text read by the sidebar rule (none or
  // unreadable gives cyan).
  Q_INVOKABLE static QColor gymDotColor(const QVariant &colorText);
  // "#" and the red, green and blue bytes as upper-case hexadecimal.
  Q_INVOKABLE static QString colorText(const QColor &color);

  static QList<QColor> gymPalette();
  static QStringList gymPaletteNames();

  // "HH:MM" split at ":" into an hour and a minute; a part that is not a
  // number reads as 0.
  struct Clock {
    int hour = 0;
    int minute = 0;
  };
  static Clock splitClock(const QString &text);

private:
  friend AppSingleton;
  SetupFormat() = default;
};

} // namespace vantrel
