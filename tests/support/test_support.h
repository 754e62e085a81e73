#pragma once

#include <QFuture>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <optional>

namespace vantrel::test {

// Points HOME, the XDG folders and QStandardPaths at a fresh temporary
// folder so no test touches the developer's real documents or settings.
// Call before the QCoreApplication exists (QTEST_MAIN's initMain) or in initTestCase.
class IsolatedHome {
public:
  IsolatedHome();
  QString path() const { return m_dir.path(); }

private:
  QTemporaryDir m_dir;
};

// The first item named name in root's visual tree (root included), or null.
QQuickItem *findItem(QQuickItem *root, const QString &name);
// Every item named name under root: the visual tree (delegates made by
// repeaters and views have no QObject parent) and root's QObject children
// (popups' content lives outside the visual tree until shown).
QList<QQuickItem *> findItems(QQuickItem *root, const QString &name);
// The first of findItems(window's content, name) that is visible, or null.
QQuickItem *findVisibleItem(QQuickWindow *window, const QString &name);
// A left click, or the pointer moved, at the item's centre in its window.
void clickItem(QQuickItem *item);
void hoverItem(QQuickItem *item);
// One notch of a mouse wheel (angle 120 per notch; positive turns away from
// the user, up) at the item's centre, sent to its window as the system would.
void wheelItem(QQuickItem *item, int notches);

// The local backend started by scripts/test; empty when not running.
struct BackendEnv {
  QString url;
  QString anonKey;
  QString serviceKey;
  bool available() const { return !url.isEmpty() && !anonKey.isEmpty(); }
};
BackendEnv backendEnv();

// What a backend suite does when the backend's settings are missing: under CI
// (CI set) or scripts/test (VANTREL_REQUIRE_BACKEND set) it fails, since a
// suite that silently does not run proves nothing; run by hand it skips.
enum class BackendMissing { None, Fail, Skip };
BackendMissing backendMissing(bool needsServiceKey);
// The one line that says why and how to start the backend.
QByteArray backendMissingReason();

// In a test function (usually initTestCase): fails or skips when the local
// backend is not there, as backendMissing() says.
#define VANTREL_REQUIRE_BACKEND(needsServiceKey)                                                   \
  do {                                                                                             \
    switch (vantrel::test::backendMissing(needsServiceKey)) {                                      \
    case vantrel::test::BackendMissing::None:                                                      \
      break;                                                                                       \
    case vantrel::test::BackendMissing::Fail:                                                      \
      QFAIL(vantrel::test::backendMissingReason().constData());                                    \
    case vantrel::test::BackendMissing::Skip:                                                      \
      QSKIP(vantrel::test::backendMissingReason().constData());                                    \
    }                                                                                              \
  } while (false)

// Waits for a future while spinning the event loop; fails the test on timeout.
template <typename T>
bool waitFor(const QFuture<T> &future,
             std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  return QTest::qWaitFor([&] { return future.isFinished(); }, static_cast<int>(timeout.count()));
}

} // namespace vantrel::test
