#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vantrel {

// The latest event of a stream: loading until the first event, then the last
// value or the last error. A later value after an error clears the error.
// The source is subscribed on first use and unsubscribed when this object goes.
class StreamValue : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
  Q_PROPERTY(QVariant value READ value NOTIFY changed)
  Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)

public:
  using Cancel = std::function<void()>;
  using OnData = std::function<void(const QVariant &)>;
  using OnError = std::function<void(const QString &)>;
  // Starts listening; the returned function stops it.
  using Subscribe = std::function<Cancel(OnData, OnError)>;

  explicit StreamValue(Subscribe subscribe, QObject *parent = nullptr);
  ~StreamValue() override;

  bool loading() const;
  QString error() const;
  bool hasError() const;
  QVariant value() const;
  bool hasValue() const;

  Q_INVOKABLE void ensure();
  // Listens afresh, as if first used. The last event stays shown until the
  // new subscription delivers its first one. Does nothing before first use.
  Q_INVOKABLE void invalidate();

signals:
  void changed();
  // Every event, also when equal to the previous one.
  void dataEvent(const QVariant &value);
  void errorEvent(const QString &error);

private:
  Subscribe m_subscribe;
  Cancel m_cancel;
  bool m_started = false;
  bool m_loading = true;
  QString m_error;
  bool m_hasError = false;
  QVariant m_value;
  bool m_hasValue = false;
};

} // namespace vantrel
