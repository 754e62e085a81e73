#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace vantrel {

// Holds the id of the selected colour preset. Starts at "blue" and, once the
// event loop runs, takes the id stored under "coach_color_preset". Nothing in
// the program writes that preference; an unknown id is kept as it is and
// resolved to blue by ColorPresets::getById.
class ColorPresetNotifier : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by CoachProviders")
  Q_PROPERTY(QString state READ state NOTIFY stateChanged)

public:
  static constexpr const char *preferenceKey = "coach_color_preset";
  // The stored id or none; throwing means the store cannot be read.
  using Reader = std::function<std::optional<QString>()>;

  explicit ColorPresetNotifier(QObject *parent = nullptr);
  ColorPresetNotifier(Reader reader, QObject *parent);

  QString state() const { return m_state; }
  static std::optional<QString> readPreference();

signals:
  void stateChanged();

private:
  void load();
  void setState(const QString &state);

  Reader m_reader;
  QString m_state = QStringLiteral("blue");
};

} // namespace vantrel
