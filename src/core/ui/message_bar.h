#pragma once

#include "core/providers/app_singleton.h"
#include "core/ui/message_kind.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// A message's leading emoji, drawn apart on a light badge so that a red
// "❌" still reads on a red bar, and the text after it.
struct BadgedText {
  QString badge; // empty when the text starts with no emoji
  QString body;
};
BadgedText splitLeadingEmoji(const QString &text);

// The one way screens report to the coach: a transient bar at the bottom of
// the window, above every page and popup. Messages queue: each is shown for
// its own time, in the order given, so a failure is not wiped out by the
// next message. Two exceptions keep a burst short: a message from a source
// (showFrom) supersedes that source's earlier ones, waiting or shown (a
// progress note and its result); a message equal in text and colour to one
// already waiting is not queued twice, and one equal to the shown message
// restarts its time instead of following it. The bar is drawn by the window's MessageBarHost (the
// most recently attached one still alive) in the look of the page on top: `dark` while the main
// screen itself is shown, light over the login screen and pushed pages. The queue runs whether or
// not a host is attached; start-up messages wait for one through showWhenHosted.
class MessageBar : public QObject, public AppSingleton<MessageBar> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  // The text split for drawing: a leading emoji and the rest (at most
  // DisplayText::blockLimit of it).
  Q_PROPERTY(QString badge READ badge NOTIFY changed)
  Q_PROPERTY(QString body READ body NOTIFY changed)
  // Invalid unless the caller asked for a colour; hosts then use the theme's.
  Q_PROPERTY(QColor color READ color NOTIFY changed)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  // Grows with every message, so hosts can restart their entry animation.
  Q_PROPERTY(int serial READ serial NOTIFY changed)
  Q_PROPERTY(QObject *activeHost READ activeHost NOTIFY activeHostChanged)
  // Set by the screen that owns the page stack as its top page changes.
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

public:
  static constexpr int defaultDuration = 4000;

  bool shown() const { return m_shown; }
  QString text() const { return m_current.text; }
  QString badge() const { return m_badged.badge; }
  QString body() const { return m_badged.body; }
  QColor color() const { return m_current.color; }
  int duration() const { return m_current.duration; }
  int serial() const { return m_serial; }
  // Messages queued behind the shown one.
  int waiting() const { return int(m_waiting.size()); }
  QObject *activeHost() const;
  bool dark() const { return m_dark; }
  void setDark(bool dark);

  // The one way C++ reports to the coach: a message of `kind`, in its colour
  // and for its time unless durationMs > 0 or a valid colour replaces them.
  void post(MessageKind kind, const QString &text, int durationMs = 0, const QColor &color = {});
  // As post, superseding the source's earlier messages (see showFrom).
  void postFrom(const QString &source, MessageKind kind, const QString &text, int durationMs = 0,
                const QColor &color = {});
  // The kinds for screens; durationMs <= 0 and an invalid colour keep the kind's.
  Q_INVOKABLE void note(const QString &text, int durationMs = 0);
  Q_INVOKABLE void success(const QString &text, int durationMs = 0, const QColor &color = {});
  Q_INVOKABLE void error(const QString &text, int durationMs = 0, const QColor &color = {});
  Q_INVOKABLE void warning(const QString &text, int durationMs = 0, const QColor &color = {});
  Q_INVOKABLE void info(const QString &text, int durationMs = 0, const QColor &color = {});

  // The queue itself, in any colour. durationMs <= 0 means the default of
  // four seconds.
  Q_INVOKABLE void show(const QString &text, const QColor &color = QColor(), int durationMs = 0);
  // As show, for a message that supersedes the earlier ones of the same
  // (non-empty) source: they leave the queue, a shown one at once.
  Q_INVOKABLE void showFrom(const QString &source, const QString &text,
                            const QColor &color = QColor(), int durationMs = 0);
  // Ends the shown message; the next waiting one starts.
  Q_INVOKABLE void hide();
  // Ends the shown message and drops every waiting one.
  void clear();

  Q_INVOKABLE void attachHost(QObject *host);
  Q_INVOKABLE void detachHost(QObject *host);

signals:
  void changed();
  // A message starts being shown (emitted after changed).
  void messageShown(const QString &text, const QColor &color, int durationMs);
  void activeHostChanged();
  void darkChanged();

private slots:
  void onHostDestroyed();

private:
  struct Message {
    QString source;
    QString text;
    QColor color;
    int duration = defaultDuration;
  };

  // One bar per program, kept for the run.
  friend AppSingleton;
  MessageBar();

  void start(const Message &message);
  void next();
  void pruneHosts();

  QTimer m_timer;
  bool m_shown = false;
  Message m_current;
  BadgedText m_badged;
  QList<Message> m_waiting;
  int m_serial = 0;
  bool m_dark = false;
  QList<QPointer<QObject>> m_hosts;
};

} // namespace vantrel
