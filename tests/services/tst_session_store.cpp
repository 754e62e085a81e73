// The credential store's time limit against a real Secret Service: a store
// that answers only after the program stopped waiting (a keyring prompt the
// coach answers late) must leave the program running and its session intact.
// The late answer is made real by pausing the keyring daemon with SIGSTOP.
#include "services/supabase_session_store.h"
#include "support/test_support.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <csignal>
#include <sys/types.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace std::chrono_literals;

namespace {

// The process serving the Secret Service on this test's private bus.
pid_t secretServicePid() {
  auto *bus = QDBusConnection::sessionBus().interface();
  if (!bus)
    return 0;
  const auto reply = bus->servicePid(QStringLiteral("org.freedesktop.secrets"));
  return reply.isValid() ? static_cast<pid_t>(reply.value()) : 0;
}

// Pauses the daemon for its lifetime, so every call waits for its answer.
class PausedKeyring {
public:
  explicit PausedKeyring(pid_t pid)
      : m_pid(pid) {
    ::kill(m_pid, SIGSTOP);
  }
  ~PausedKeyring() { resume(); }
  void resume() {
    if (m_pid) {
      ::kill(m_pid, SIGCONT);
      m_pid = 0;
    }
  }

private:
  pid_t m_pid;
};

} // namespace

class TestSessionStore : public QObject {
  Q_OBJECT

  const QUrl url{QStringLiteral("http://127.0.0.1:59999")};
  pid_t daemon = 0;

private slots:
  void initTestCase() {
    // Make sure the daemon is started (it is activated on first use).
    SupabaseSessionStore warmUp(url);
    QVERIFY(waitFor(warmUp.clear()));
    daemon = secretServicePid();
    QVERIFY2(daemon > 0, "no Secret Service on the test bus");
  }

  void lateAnswerAfterTheTimeLimitIsHarmless_data() {
    QTest::addColumn<QString>("call");
    QTest::newRow("save") << "save";
    QTest::newRow("load") << "load";
    QTest::newRow("clear") << "clear";
  }
  void lateAnswerAfterTheTimeLimitIsHarmless() {
    QFETCH(QString, call);
    SupabaseSessionStore store(url);
    store.setAnswerTimeout(150ms);
    const QByteArray session = R"({"access_token":"a"})";
    {
      PausedKeyring paused(daemon);
      bool finished = false;
      if (call == "save")
        finished = waitFor(store.save(session), 5s);
      else if (call == "load")
        finished = waitFor(store.load(), 5s);
      else
        finished = waitFor(store.clear(), 5s);
      QVERIFY2(finished, "the time limit did not end the wait");
      QVERIFY(!store.persistent());
      // Let the timer's deferred deletion run before the answer arrives.
      QTest::qWait(50);
    }
    // The daemon now answers the call the store gave up on.
    QTest::qWait(1500);
    // The store stays given up for this run (the session lives in memory
    // elsewhere) and its calls still complete.
    QVERIFY(!store.persistent());
    QVERIFY(waitFor(store.save(session), 1s));
    const auto loaded = store.load();
    QVERIFY(waitFor(loaded, 1s));
    QVERIFY(!loaded.result().has_value());
    // A new store reaches the daemon again.
    SupabaseSessionStore fresh(url);
    QVERIFY(waitFor(fresh.clear()));
    QVERIFY(fresh.persistent());
  }

  void answerBeforeTheTimeLimitKeepsTheStore() {
    SupabaseSessionStore store(url);
    store.setAnswerTimeout(5s);
    QVERIFY(waitFor(store.save(R"({"access_token":"b"})")));
    QVERIFY(store.persistent());
    // The time limit passing after the answer changes nothing.
    QTest::qWait(100);
    SupabaseSessionStore other(url);
    const auto loaded = other.load();
    QVERIFY(waitFor(loaded));
    QCOMPARE(loaded.result().value_or(QByteArray()), QByteArray(R"({"access_token":"b"})"));
    QVERIFY(waitFor(other.clear()));
  }
};

QTEST_GUILESS_MAIN(TestSessionStore)
#include "tst_session_store.moc"
