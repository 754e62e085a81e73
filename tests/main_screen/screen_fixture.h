#pragma once

#include "database/coach_database.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <memory>

namespace vantrel::test {

// A fresh run of the screens: new providers, a store on a temporary file and
// a window (1440×900) with a page stack whose first page is the given QML and
// the window's message host, as the root has them.
class ScreenFixture {
public:
  ScreenFixture();
  ~ScreenFixture();

  CoachDatabase &database() { return *m_database; }
  // Runs SQL on a second connection to the store's file (rows no screen of
  // this program writes, such as bookings). The store must be open.
  // Values are bound to the statement's "?" in order.
  void exec(const QString &sql, const QVariantList &values = {});
  void addClient(const QString &name, bool active = true);
  QString databasePath() const { return m_dir.filePath(QStringLiteral("coach.db")); }

  // Loads `page` (e.g. "CoachMainScreen {}") as the stack's first page.
  QQuickWindow *show(const QByteArray &page);
  void close();

  QQuickWindow *window() const { return m_window; }
  QQuickItem *item(const QString &objectName) const;
  QList<QQuickItem *> items(const QString &objectName) const;
  void click(QQuickItem *item);
  void hover(QQuickItem *item);

private:
  QTemporaryDir m_dir;
  std::unique_ptr<CoachDatabase> m_database;
  std::unique_ptr<QQmlEngine> m_engine;
  QPointer<QQuickWindow> m_window;
};

} // namespace vantrel::test
