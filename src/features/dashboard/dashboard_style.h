#pragma once

#include "core/models/record_list_model.h"
#include "core/models/sourced_list_model.h"
#include "core/providers/app_singleton.h"
#include "core/providers/provider_watch.h"
#include "core/theme/box_shadow.h"
#include "features/providers/dashboard_stats.h"

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// What one stat card shows.
struct StatCardEntry {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(QColor accent MEMBER accent)
  Q_PROPERTY(QString value MEMBER value)

public:
  QString label;
  QString icon;
  QColor accent;
  QString value;
  bool operator==(const StatCardEntry &) const = default;
};

// One quick action: its button and the main-screen section it selects.
struct QuickActionEntry {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(QColor accent MEMBER accent)
  Q_PROPERTY(int section MEMBER section)

public:
  QString label;
  QString icon;
  QColor accent;
  int section = 0;
  bool operator==(const QuickActionEntry &) const = default;
};

// A stat card's frame for a hover value h (0 resting, 1 hovered).
struct StatCardLook {
  Q_GADGET
  QML_VALUE_TYPE(statCardLook)
  Q_PROPERTY(qreal scale MEMBER scale)
  Q_PROPERTY(QColor gradientStart MEMBER gradientStart)
  Q_PROPERTY(QColor gradientMiddle MEMBER gradientMiddle)
  Q_PROPERTY(QColor gradientEnd MEMBER gradientEnd)
  Q_PROPERTY(QColor borderColor MEMBER borderColor)
  Q_PROPERTY(vantrel::BoxShadow shadow MEMBER shadow)
  Q_PROPERTY(vantrel::BoxShadow glow MEMBER glow)
  Q_PROPERTY(QColor iconTileStart MEMBER iconTileStart)
  Q_PROPERTY(QColor iconTileEnd MEMBER iconTileEnd)
  Q_PROPERTY(QColor iconTileBorder MEMBER iconTileBorder)
  Q_PROPERTY(vantrel::BoxShadow iconTileGlow MEMBER iconTileGlow)
  Q_PROPERTY(QColor iconGlow MEMBER iconGlow)

public:
  qreal scale = 1;
  QColor gradientStart, gradientMiddle, gradientEnd;
  QColor borderColor;
  BoxShadow shadow, glow;
  QColor iconTileStart, iconTileEnd, iconTileBorder;
  BoxShadow iconTileGlow;
  QColor iconGlow;
};

// A quick action button's frame for a hover value h.
struct QuickActionLook {
  Q_GADGET
  QML_VALUE_TYPE(quickActionLook)
  Q_PROPERTY(QColor gradientStart MEMBER gradientStart)
  Q_PROPERTY(QColor gradientEnd MEMBER gradientEnd)
  Q_PROPERTY(QColor borderColor MEMBER borderColor)
  Q_PROPERTY(vantrel::BoxShadow glow MEMBER glow)
  Q_PROPERTY(QColor iconGlow MEMBER iconGlow)
  Q_PROPERTY(QColor labelGlow MEMBER labelGlow)

public:
  QColor gradientStart, gradientEnd;
  QColor borderColor;
  BoxShadow glow;
  QColor iconGlow;
  QColor labelGlow; // transparent at rest
};

// The dashboard's content and the hover rules of its cards and buttons.
// Hover changes animate over 200 ms; h is the animated value, already eased.
class DashboardStyle : public QObject, public AppSingleton<DashboardStyle> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Roles label, icon, accent, section (and action, the whole entry).
  Q_PROPERTY(QAbstractItemModel *quickActions READ quickActionsModel CONSTANT)
  Q_PROPERTY(int hoverDuration READ hoverDuration CONSTANT)

public:
  static int hoverDuration() { return 200; }
  // The four cards for the counters, in screen order.
  static QList<StatCardEntry> statCards(const DashboardStats &stats);
  // The three actions, in screen order.
  static const QList<QuickActionEntry> &quickActions();

  Q_INVOKABLE static StatCardLook statCard(const QColor &accent, qreal hover);
  Q_INVOKABLE static QuickActionLook quickAction(const QColor &accent, qreal hover);

private:
  // Holds only the fixed actions: QML shares the one instance.
  friend AppSingleton;
  explicit DashboardStyle(QObject *parent = nullptr);
  QAbstractItemModel *quickActionsModel() { return &m_quickActions; }

  RecordListModel<QuickActionEntry> m_quickActions;
};

// The stat cards of a DashboardStats source (statsProvider): roles label,
// icon, accent, value and `card`, the whole entry. New counters change only
// the cards whose value differs.
// While weekWorkouts (a live count) holds a number, the workouts card shows it.
class StatCardListModel : public RecordListModel<StatCardEntry, SourcedListModel> {
  Q_OBJECT
  QML_ELEMENT
  VANTREL_SOURCED_LIST_PROPERTIES
  Q_PROPERTY(vantrel::ProviderValue *weekWorkouts READ weekWorkouts WRITE setWeekWorkouts NOTIFY
                 weekWorkoutsChanged)

public:
  explicit StatCardListModel(QObject *parent = nullptr);

  ProviderValue *weekWorkouts() const { return m_weekWorkouts.get(); }
  void setWeekWorkouts(ProviderValue *value);

signals:
  void weekWorkoutsChanged();

protected:
  void takeValue(const QVariant &value) override;

private:
  void showCards();

  std::optional<DashboardStats> m_stats;
  ProviderWatch m_weekWorkouts;
};

} // namespace vantrel
