#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vantrel {

// The one way screens report to the coach: a transient bar at the bottom of
// the window, above every page and popup. A new message replaces the one
// shown. The bar is drawn by the window's MessageBarHost (the most recently
// attached one still alive) in the look of the page on top: `dark` while the
// main screen itself is shown, light over the login screen and pushed pages.
class MessageBar : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)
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

  static MessageBar *instance();
  static MessageBar *create(QQmlEngine *, QJSEngine *);

  bool shown() const { return m_shown; }
  QString text() const { return m_text; }
  QColor color() const { return m_color; }
  int duration() const { return m_duration; }
  int serial() const { return m_serial; }
  QObject *activeHost() const;
  bool dark() const { return m_dark; }
  void setDark(bool dark);

  // durationMs <= 0 means the default of four seconds.
  Q_INVOKABLE void show(const QString &text, const QColor &color = QColor(), int durationMs = 0);
  Q_INVOKABLE void hide();

  Q_INVOKABLE void attachHost(QObject *host);
  Q_INVOKABLE void detachHost(QObject *host);

signals:
  void changed();
  void activeHostChanged();
  void darkChanged();

private slots:
  void onHostDestroyed();

private:
  // One bar per program: QML reaches it through create().
  explicit MessageBar(QObject *parent = nullptr);

  void pruneHosts();

  QTimer m_timer;
  bool m_shown = false;
  QString m_text;
  QColor m_color;
  int m_duration = defaultDuration;
  int m_serial = 0;
  bool m_dark = false;
  QList<QPointer<QObject>> m_hosts;
};

} // namespace vantrel
