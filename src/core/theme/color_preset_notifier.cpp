#include "core/theme/color_preset_notifier.h"

#include "core/preferences.h"

#include <QTimer>
#include <exception>

namespace vantrel {

ColorPresetNotifier::ColorPresetNotifier(QObject *parent)
    : ColorPresetNotifier(&ColorPresetNotifier::readPreference, parent) {}

ColorPresetNotifier::ColorPresetNotifier(Reader reader, QObject *parent)
    : QObject(parent)
    , m_reader(std::move(reader)) {
  // Deferred so the first frame is drawn with blue and the stored preset
  // follows, as when the store opens asynchronously.
  QTimer::singleShot(0, this, &ColorPresetNotifier::load);
}

std::optional<QString> ColorPresetNotifier::readPreference() {
  const auto prefs = openPreferences();
  if (prefs->status() != QSettings::NoError)
    throw std::runtime_error("preferences store unreadable");
  const QVariant stored = prefs->value(QLatin1String(preferenceKey));
  if (!stored.isValid())
    return std::nullopt;
  return stored.toString();
}

void ColorPresetNotifier::load() {
  try {
    setState(m_reader().value_or(QStringLiteral("blue")));
  } catch (...) {
    // An unreadable store leaves the default in place.
  }
}

void ColorPresetNotifier::setState(const QString &state) {
  if (state == m_state)
    return;
  m_state = state;
  emit stateChanged();
}

} // namespace vantrel

#include "moc_color_preset_notifier.cpp"
