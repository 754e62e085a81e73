// One running copy per user: the real program, started while another copy
// holds the guard, brings that copy's window forward and ends.
#include "app/single_instance.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace vantrel;

class SingleInstanceTest : public QObject {
  Q_OBJECT

  // The program as a second copy, with its runtime folder pointed at `folder`.
  static int startProgram(const QString &folder, QByteArray *output) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    env.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VANTREL_PROGRAM_PATH), {});
    // The first copy's event loop must run to answer, so wait while spinning it.
    const bool ended =
        QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 15000);
    *output = program.readAll();
    if (!ended) {
      program.kill();
      program.waitForFinished();
      return -1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
  }

private slots:
  void secondStartRaisesTheFirstAndEnds() {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    QVERIFY(first.claim());

    QWindow window;
    window.resize(200, 100);
    window.showMinimized();
    connect(&first, &SingleInstance::activationRequested, &window, [&] { raiseWindow(&window); });
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    QByteArray output;
    QCOMPARE(startProgram(runtime.path(), &output), 0);
    QTRY_COMPARE(asked.size(), 1);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowStates() & Qt::WindowMinimized));
  }

  // In-process copies: the guard is per folder, and it frees with its holder,
  // also when the holder left a socket behind.
  void guardIsFreedWithItsHolder() {
    QTemporaryDir runtime;
    {
      SingleInstance first(runtime.path());
      QVERIFY(first.claim());
      SingleInstance second(runtime.path());
      QSignalSpy asked(&first, &SingleInstance::activationRequested);
      QVERIFY(!second.claim());
      QTRY_COMPARE(asked.size(), 1);
    }
    SingleInstance later(runtime.path());
    QVERIFY(later.claim());
  }

  // A lock left by a copy that crashed does not keep the program from starting.
  void lockOfAnEndedProcessIsStale() {
    QTemporaryDir runtime;
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    QFile lock(runtime.filePath(QStringLiteral("vantrel_coach.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\nvantrel_coach\n\n");
    lock.close();
    SingleInstance next(runtime.path());
    QVERIFY(next.claim());
  }
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
