#pragma once

#include <QFuture>
#include <QQuickItem>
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

// The local backend started by scripts/test; empty when not running.
struct BackendEnv {
  QString url;
  QString anonKey;
  QString serviceKey;
  bool available() const { return !url.isEmpty() && !anonKey.isEmpty(); }
};
BackendEnv backendEnv();

// Waits for a future while spinning the event loop; fails the test on timeout.
template <typename T>
bool waitFor(const QFuture<T> &future,
             std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  return QTest::qWaitFor([&] { return future.isFinished(); }, static_cast<int>(timeout.count()));
}

} // namespace vantrel::test
