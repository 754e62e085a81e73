#pragma once

#include <QDate>
#include <QFuture>
#include <QString>

class QObject;

namespace vantrel {

class CoachDatabase;

// The automatic copy of the day, taken once the first window has shown
// itself, so it delays neither the first frame nor the sign-in. A failure is
// logged and shown once as a message; the program carries on. What the
// opening of the file settled of an interrupted restore is shown first.
class DailyBackup {
public:
  // After the first frame of `window` (a QQuickWindow; any other object
  // starts at once).
  static void startAfterFirstFrame(CoachDatabase &database, QObject *window);
  // The day's copy now; completes (never fails) once written, found
  // present, or reported as failed.
  static QFuture<void> run(CoachDatabase &database, const QDate &day);
};

} // namespace vantrel
