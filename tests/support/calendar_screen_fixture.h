#pragma once

// The prologue of the calendar's screen tests: a home of their own, a fresh
// screen fixture per test, the calendar section shown on a chosen week, and
// the look-ups they make in it. Needs the screen fixture library.

#include "features/calendar/shared/calendar_providers.h"
#include "features/providers/coach_providers.h"
#include "screen_fixture.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

namespace vantrel::test {

// A local time.
inline QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The items named `name` in root's visual tree (root included), in tree
// order; only the visible ones unless asked otherwise.
inline QList<QQuickItem *> within(QQuickItem *root, const QString &name, bool visibleOnly = true) {
  QList<QQuickItem *> found;
  const auto collect = [&](const auto &self, QQuickItem *item) -> void {
    if (item->objectName() == name)
      found.append(item);
    for (QQuickItem *child : item->childItems())
      self(self, child);
  };
  if (root)
    collect(collect, root);
  if (visibleOnly)
    found.removeIf([](QQuickItem *item) { return !item->isVisible(); });
  return found;
}

class CalendarScreenFixture {
protected:
  ScreenFixture &screen() { return *m_screen; }
  // For init() and cleanup().
  void startScreen() { m_screen = std::make_unique<ScreenFixture>(); }
  void stopScreen() { m_screen.reset(); }

  // The calendar section with the selected week `week`, its grid shown.
  void showCalendar(const QDateTime &week) {
    CoachProviders::instance()->selectedNavIndexProvider()->setValue(2);
    CalendarProviders::instance()->selectedWeekProvider()->setValue(week);
    QVERIFY(screen().show("CoachMainScreen {}"));
    QTRY_VERIFY(visibleItem(QStringLiteral("monthGrid")));
  }

  // Waits out what is moving: a popup opening or closing, a page being
  // pushed or popped. Fixed waits miss on a loaded machine, where a click
  // mid-transition lands beside its target.
  void settle() { QTRY_VERIFY_WITH_TIMEOUT(transitionsDone(), 15000); }
  bool transitionsDone() {
    for (QObject *object : screen().window()->findChildren<QObject *>()) {
      if (object->inherits("QQuickPopup") &&
          object->property("visible").toBool() != object->property("opened").toBool())
        return false;
      if (object->inherits("QQuickStackView") && object->property("busy").toBool())
        return false;
    }
    return true;
  }

  // The first visible item of that name in the window.
  QQuickItem *visibleItem(const QString &name) {
    return within(screen().window()->contentItem(), name).value(0);
  }
  // Scrolled into view first when it sits in a flickable (the sidebar).
  void clickVisible(const QString &name) {
    QQuickItem *item = nullptr;
    QTRY_VERIFY((item = visibleItem(name)));
    scrollIntoView(item);
    screen().click(item);
  }
  // Scrolls the nearest flickable around `item` so that the item is in view.
  static void scrollIntoView(QQuickItem *item) {
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
      if (!parent->inherits("QQuickFlickable"))
        continue;
      auto *content = parent->property("contentItem").value<QQuickItem *>();
      const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
      const qreal room = qMax(0.0, parent->property("contentHeight").toReal() - parent->height());
      parent->setProperty("contentY", qBound(0.0, top - parent->height() / 3, room));
      return;
    }
  }

  // The grid's cell of `day`; null when the grid does not show it.
  QQuickItem *cell(const QDate &day) {
    for (QQuickItem *item : screen().items(QStringLiteral("dayCell")))
      if (item->property("date").toDateTime().date() == day)
        return item;
    return nullptr;
  }

private:
  IsolatedHome m_home;
  std::unique_ptr<ScreenFixture> m_screen;
};

} // namespace vantrel::test
