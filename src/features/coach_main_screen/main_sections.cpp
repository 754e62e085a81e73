#include "features/coach_main_screen/main_sections.h"

#include <QQmlEngine>
#include <cmath>

namespace vantrel {

MainSections *MainSections::create(QQmlEngine *, QJSEngine *) {
  static MainSections *instance = new MainSections;
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

QVariantList MainSections::sections() {
  auto entry = [](const char *icon, const char *selectedIcon, const char *label) {
    return QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(icon)},
                       {QStringLiteral("selectedIcon"), QString::fromLatin1(selectedIcon)},
                       {QStringLiteral("label"), QString::fromUtf8(label)}};
  };
  // The icon font has no outlined dashboard or settings glyph: the dashboard
  // uses its sibling layout glyph, settings keeps one glyph for both looks.
  static const QVariantList list{
      entry("space_dashboard", "dashboard", "Pulpit"),
      entry("people_outline", "people", "Klienci"),
      entry("calendar_today", "calendar_month", "Kalendarz"),
      entry("chat_bubble_outline", "chat_bubble", "Czat"),
      entry("insert_chart_outlined", "analytics", "Statystyki"),
      entry("settings", "settings", "Ustawienia"),
  };
  return list;
}

int MainSections::clampIndex(const QVariant &index) {
  bool ok = false;
  const double value = index.toDouble(&ok);
  if (!ok || std::isnan(value))
    return Dashboard;
  if (value <= 0)
    return Dashboard;
  if (value >= count - 1)
    return count - 1;
  return static_cast<int>(value);
}

} // namespace vantrel
