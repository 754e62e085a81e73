/*
 * Supplies the dashboard's fixed labels, icons and accents, and computes how its cards and buttons
 * look at a given hover value. StatCardListModel joins two inputs: takeValue stores the counters
 * and setWeekWorkouts follows a live count. Both end in showCards, which rebuilds the rows from
 * whatever is held at that moment. The look functions keep no state and derive everything from the
 * accent and the clamped hover.
 */
#include "features/dashboard/dashboard_style.h"

#include "core/theme/colors.h"
#include "core/theme/crypto_theme.h"
#include "features/providers/dashboard_stats.h"
#include "features/providers/main_sections.h"

namespace vantrel {
namespace {
const QColor kCyan = colors::named(colors::neonCyan);
const QColor kGreen = colors::named(colors::dashboardGreen);
const QColor kOrange = colors::named(colors::dashboardOrange);
const QColor kViolet = colors::named(colors::dashboardViolet);

// Linear blend: mix(10, 20, 0.5) gives 15. A t outside 0 to 1 would overshoot both ends, so
// callers clamp it first.
qreal mix(qreal a, qreal b, qreal t) {
  return a + (b - a) * t;
}
} // namespace

DashboardStyle::DashboardStyle(QObject *parent)
    : QObject(parent)
    , m_quickActions(QByteArrayLiteral("action"), &QuickActionEntry::label) {
  m_quickActions.setRows(quickActions());
}

QList<StatCardEntry> DashboardStyle::statCards(const DashboardStats &stats) {
  auto card = [](const char *label, const char *icon, const QColor &accent, int count) {
    return StatCardEntry{QString::fromUtf8(label), QString::fromLatin1(icon), accent,
                         QString::number(count)};
  };
  // The label is also the row's key in StatCardListModel, so each card needs its own.
  return {card("Aktywni Klienci", "people", kCyan, stats.activeClientCount),
          card("Treningi w tym tygodniu", "fitness_center", kGreen, stats.weeklyWorkoutCount),
          card("Nieprzeczytane", "mail", kOrange, stats.unreadMessageCount),
          card("Aktywne Plany", "event_note", kViolet, stats.activePlanCount)};
}

const QList<QuickActionEntry> &DashboardStyle::quickActions() {
  auto action = [](const char *label, const char *icon, const QColor &accent, int section) {
    return QuickActionEntry{QString::fromUtf8(label), QString::fromLatin1(icon), accent, section};
  };
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const QList<QuickActionEntry> all = {
      action("Dodaj Klienta", "person_add", kCyan, MainSections::Clients),
      action("Nowy Plan", "add_chart", kGreen, MainSections::Calendar),
      action("Wyślij Wiadomość", "message", kOrange, MainSections::Chat)};
  return all;
}

StatCardListModel::StatCardListModel(QObject *parent)
    : RecordListModel<StatCardEntry, SourcedListModel>(QByteArrayLiteral("card"),
                                                       &StatCardEntry::label, parent) {}

void StatCardListModel::takeValue(const QVariant &value) {
  // Cleared first, so a value of another type empties the list instead of leaving old counters on
  // screen.
  m_stats.reset();
  if (value.metaType() == QMetaType::fromType<DashboardStats>())
    m_stats = value.value<DashboardStats>();
  showCards();
}

void StatCardListModel::setWeekWorkouts(ProviderValue *value) {
  if (value == m_weekWorkouts.get())
    return;
  // Each later change of the followed value redraws the cards; the call to showCards below covers
  // what it holds already.
  m_weekWorkouts.follow(value, this, [this] { showCards(); });
  emit weekWorkoutsChanged();
  showCards();
}

void StatCardListModel::showCards() {
  if (!m_stats) {
    setRows({});
    return;
  }
  // Works on a copy: m_stats keeps its own weekly count, which shows again once the live one has
  // no value or an error.
  DashboardStats shown = *m_stats;
  // The count held, kept while it is read again for a new week.
  const ProviderValue *week = m_weekWorkouts.get();
  // The type is checked exactly, since toInt would turn an unsuitable value into 0 and show that
  // as a real count.
  if (week && week->hasValue() && !week->hasError() &&
      week->value().metaType() == QMetaType::fromType<int>())
    shown.weeklyWorkoutCount = week->value().toInt();
  setRows(DashboardStyle::statCards(shown));
}

StatCardLook DashboardStyle::statCard(const QColor &accent, qreal hover) {
  // Keeps an animation that overshoots within the two end looks. At 0.5 the scale is 1.01 and the
  // border lies halfway between faint white and the accent.
  const qreal h = qBound(0.0, hover, 1.0);
  StatCardLook look;
  look.scale = mix(1.0, 1.02, h);
  look.gradientStart = colors::withOpacity(Qt::white, mix(0.12, 0.18, h));
  look.gradientMiddle = colors::withOpacity(Qt::white, 0.05);
  look.gradientEnd = colors::withOpacity(accent, 0.08);
  look.borderColor =
      colors::lerp(colors::withOpacity(Qt::white, 0.2), colors::withOpacity(accent, 0.5), h);
  look.shadow = CryptoTheme::shadow(Qt::black, 0.3, 20, 0, 0, 8);
  // The hover glow grows in from nothing.
  look.glow = CryptoTheme::glow(accent, 0.3 * h, 30 * h, 2 * h);
  look.iconTileStart = colors::withOpacity(accent, 0.3);
  look.iconTileEnd = colors::withOpacity(accent, 0.15);
  look.iconTileBorder = colors::withOpacity(accent, 0.4);
  look.iconTileGlow = CryptoTheme::glow(accent, 0.4, 12);
  look.iconGlow = colors::withOpacity(accent, 0.6);
  return look;
}

QuickActionLook DashboardStyle::quickAction(const QColor &accent, qreal hover) {
  const qreal h = qBound(0.0, hover, 1.0);
  QuickActionLook look;
  look.gradientStart = colors::withOpacity(accent, mix(0.25, 0.4, h));
  look.gradientEnd = colors::withOpacity(accent, mix(0.1, 0.2, h));
  look.borderColor = colors::withOpacity(accent, mix(0.4, 0.7, h));
  // At rest the button already glows, with 0.2, 10 and 0; fully hovered it reaches 0.4, 20 and 1.
  look.glow = CryptoTheme::glow(accent, mix(0.2, 0.4, h), mix(10, 20, h), h);
  look.iconGlow = colors::withOpacity(accent, 0.6);
  look.labelGlow = colors::withOpacity(accent, 0.6 * h);
  return look;
}

} // namespace vantrel

#include "moc_dashboard_style.cpp"
