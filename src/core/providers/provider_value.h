#pragma once

#include <QObject>
#include <QPointer>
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

  // How many views follow this value now (each through a FollowHandle).
  int followers() const { return m_followers; }

signals:
  void changed();

protected:
  explicit ProviderValue(QObject *parent = nullptr);

  // The first follower came, the last one left.
  virtual void followed() {}
  virtual void unfollowed() {}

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
  friend class FollowHandle;
  void addFollower();
  void removeFollower();

  int m_followers = 0;
  bool m_started = false;
  bool m_loading = true;
  QString m_error;
  bool m_hasError = false;
  QVariant m_value;
  bool m_hasValue = false;
};

// Keeps a provider value followed for as long as it lives; a stream that
// no handle follows any more stops listening (StreamValue). Move-only.
class FollowHandle {
public:
  FollowHandle() = default;
  explicit FollowHandle(ProviderValue *value);
  FollowHandle(FollowHandle &&other) noexcept;
  FollowHandle &operator=(FollowHandle &&other) noexcept;
  FollowHandle(const FollowHandle &) = delete;
  FollowHandle &operator=(const FollowHandle &) = delete;
  ~FollowHandle();

  ProviderValue *get() const { return m_value; }
  // Follows nothing.
  void reset();

private:
  QPointer<ProviderValue> m_value;
};

} // namespace vantrel
