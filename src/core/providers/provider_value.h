#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// What asynchronous providers (one-shot values and streams) show a screen:
// loading, then the latest value or error. Reading any state starts the
// work, the way a screen "watches" a provider; subclasses say how.
class ProviderValue : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
  Q_PROPERTY(QVariant value READ value NOTIFY changed)
  Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)

public:
  bool loading() const;
  QString error() const;
  bool hasError() const;
  QVariant value() const;
  bool hasValue() const;

  // Starts the work if it has not started yet.
  Q_INVOKABLE void ensure();

signals:
  void changed();

protected:
  explicit ProviderValue(QObject *parent = nullptr);

  // Called once, by the first ensure().
  virtual void start() = 0;
  // Lets the next ensure() start again.
  void restartable() { m_started = false; }

  // Back to loading, keeping the last value or error; returns whether it was
  // not loading before (the caller decides when to signal).
  bool setLoading();
  // A value clears the error; both end loading and signal changed(). The
  // error is kept as screens show it (shownFailureText).
  void setValue(const QVariant &value);
  void setError(const QString &error);

private:
  bool m_started = false;
  bool m_loading = true;
  QString m_error;
  bool m_hasError = false;
  QVariant m_value;
  bool m_hasValue = false;
};

} // namespace vantrel
