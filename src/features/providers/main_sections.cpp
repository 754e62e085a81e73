#include "features/providers/main_sections.h"

#include <cmath>

namespace vantrel {

MainSections::MainSections(QObject *parent)
    : QObject(parent)
    , m_model(QByteArrayLiteral("section"), &MainSection::label) {
  m_model.setRows(sections());
}

const QList<MainSection> &MainSections::sections() {
  // The icon font has no outlined dashboard or settings glyph: the dashboard
  // uses its sibling layout glyph, settings keeps one glyph for both looks.
  static const QList<MainSection> list{
      {"space_dashboard", "dashboard", "Pulpit"},
      {"people_outline", "people", "Klienci"},
      {"calendar_today", "calendar_month", "Kalendarz"},
      {"chat_bubble_outline", "chat_bubble", "Czat"},
      {"insert_chart_outlined", "analytics", "Statystyki"},
      {"settings", "settings", "Ustawienia"},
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

#include "moc_main_sections.cpp"
