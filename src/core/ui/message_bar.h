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
// the window. A new message replaces the one shown. The bar is drawn by the
// most recently attached MessageBarHost still alive, so a message raised
// inside the main screen appears in its dark look.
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

  // durationMs <= 0 means the default of four seconds.
  Q_INVOKABLE void show(const QString &text, const QColor &color = QColor(), int durationMs = 0);
  Q_INVOKABLE void hide();

  Q_INVOKABLE void attachHost(QObject *host);
  Q_INVOKABLE void detachHost(QObject *host);

signals:
  void changed();
  void activeHostChanged();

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
  QList<QPointer<QObject>> m_hosts;
};

} // namespace vantrel
