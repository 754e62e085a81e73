/*
 * Gives tests a home directory of their own, finds items by object name, sends mouse and wheel
 * events to them and decides what to do without a backend. The input helpers aim at an item's
 * centre and deliver to its window, so whatever lies on top there gets the event.
 */
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QWheelEvent>

namespace vantrel::test {

// Build this before the code under test looks up a path, as anything read earlier comes from the
// real home.
IsolatedHome::IsolatedHome() {
  const QString home = m_dir.path();
  for (const char *sub : {"Documents", ".config", ".local/share", ".cache"})
    QDir(home).mkpath(QString::fromLatin1(sub));
  qputenv("HOME", home.toUtf8());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
  qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
  QStandardPaths::setTestModeEnabled(true);
}

// Depth first, a parent before its children, and hidden items count too.
QQuickItem *findItem(QQuickItem *root, const QString &name) {
  if (!root)
    return nullptr;
  if (root->objectName() == name)
    return root;
  for (QQuickItem *child : root->childItems())
    if (QQuickItem *found = findItem(child, name))
      return found;
  return nullptr;
}

namespace {
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &found) {
  if (item->objectName() == name && !found.contains(item))
    found.append(item);
  for (QQuickItem *child : item->childItems())
    collect(child, name, found);
}

// An item of 100 by 30 at (10, 20) in an unscaled scene gives (60, 35).
QPoint centreInScene(QQuickItem *item) {
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}
} // namespace

QList<QQuickItem *> findItems(QQuickItem *root, const QString &name) {
  QList<QQuickItem *> found;
  if (!root)
    return found;
  collect(root, name, found);
  // The visual tree and the ownership tree can differ, so this adds items owned under root but
  // shown elsewhere. Most turn up in both, hence the check.
  for (QQuickItem *item : root->findChildren<QQuickItem *>(name))
    if (!found.contains(item))
      found.append(item);
  return found;
}

// An item under a hidden parent counts as hidden; one merely scrolled out of view does not.
QQuickItem *findVisibleItem(QQuickWindow *window, const QString &name) {
  for (QQuickItem *item : findItems(window->contentItem(), name))
    if (item->isVisible())
      return item;
  return nullptr;
}

void clickItem(QQuickItem *item) {
  // A failed check returns from this helper only: the test is marked failed, but its caller runs
  // on.
  QVERIFY(item);
  QVERIFY(item->window());
  QTest::mouseClick(item->window(), Qt::LeftButton, {}, centreInScene(item));
}

void hoverItem(QQuickItem *item) {
  QVERIFY(item);
  QVERIFY(item->window());
  QTest::mouseMove(item->window(), centreInScene(item));
}

// One notch is 120 units, so 2 gives 240. Positive notches turn the wheel away from the user,
// negative ones towards.
void wheelItem(QQuickItem *item, int notches) {
  QVERIFY(item);
  QVERIFY(item->window());
  const QPointF pos = centreInScene(item);
  QWheelEvent event(pos, item->window()->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // On QTest's own clock: a view works out the wheel's speed from the time
  // since the pointer's last event and ignores a wheel that took no time.
  QTest::lastMouseTimestamp += 50;
  event.setTimestamp(QTest::lastMouseTimestamp);
  QCoreApplication::sendEvent(item->window(), &event);
}

BackendEnv backendEnv() {
  return {qEnvironmentVariable("VANTREL_BACKEND_URL"), qEnvironmentVariable("VANTREL_ANON_KEY"),
          qEnvironmentVariable("VANTREL_SERVICE_KEY")};
}

// A run that must have the backend fails without it, while others skip. Either variable asks for
// that by being non-empty, whatever its value, so CI=0 counts as well.
BackendMissing backendMissing(bool needsServiceKey) {
  const BackendEnv env = backendEnv();
  if (env.available() && (!needsServiceKey || !env.serviceKey.isEmpty()))
    return BackendMissing::None;
  const bool required =
      !qEnvironmentVariableIsEmpty("CI") || !qEnvironmentVariableIsEmpty("VANTREL_REQUIRE_BACKEND");
  return required ? BackendMissing::Fail : BackendMissing::Skip;
}

QByteArray backendMissingReason() {
  return QByteArrayLiteral(
      "The local backend's settings are missing (VANTREL_BACKEND_URL, VANTREL_ANON_KEY, "
      "VANTREL_SERVICE_KEY): start it with scripts/backend start; eval \"$(scripts/backend env)\"; "
      "export VANTREL_BACKEND_URL VANTREL_ANON_KEY VANTREL_SERVICE_KEY");
}

} // namespace vantrel::test
