// A message's kind gives its colour and time; one report turns a finished
// future into its success or its prefixed failure.
#include "core/async/deferred.h"
#include "core/error.h"
#include "core/ui/message_bar.h"
#include "core/ui/report_outcome.h"
#include "support/message_log.h"

#include <QTest>

using namespace vantrel;

// These let the two enums be used as test columns. The macro specialises a template, so it has to
// stand outside any namespace and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(vantrel::MessageKind)
Q_DECLARE_METATYPE(vantrel::FailureForm)

class MessageKindsTest : public QObject {
  Q_OBJECT

private slots:
  // Runs before every test and every data row. The bar is one shared instance, so messages left by
  // one row would otherwise be waiting when the next starts.
  void init() { MessageBar::instance()->clear(); }

  void kindLooks_data() {
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QColor>("color");
    QTest::newRow("success") << MessageKind::Success << "success" << QColor("#4CAF50");
    QTest::newRow("error") << MessageKind::Error << "error" << QColor("#F44336");
    QTest::newRow("warning") << MessageKind::Warning << "warning" << QColor("#FFA726");
    QTest::newRow("info") << MessageKind::Info << "info" << QColor("#2196F3");
    // An invalid QColor means that the kind sets no colour of its own.
    QTest::newRow("note: the theme's colour") << MessageKind::Note << "note" << QColor();
  }
  // The kind's colour and four seconds, from C++ and by the name QML calls.
  void kindLooks() {
    QFETCH(MessageKind, kind);
    QFETCH(QString, method);
    QFETCH(QColor, color);
    test::MessageLog log;
    MessageBar::instance()->post(kind, QStringLiteral("z C++"));
    // The method is found by name at run time, so renaming it or making it uninvokable still
    // compiles and fails here, with invokeMethod returning false.
    QVERIFY(QMetaObject::invokeMethod(MessageBar::instance(), method.toLatin1().constData(),
                                      Q_ARG(QString, QStringLiteral("z QML"))));
    QCOMPARE(log.texts(), (QStringList{"z C++", "z QML"}));
    for (const auto &entry : log.entries()) {
      QCOMPARE(entry.color, color);
      QCOMPARE(entry.durationMs, 4000);
    }
  }

  // A caller's own time or colour wins over the kind's; a source supersedes.
  void callerOverrides() {
    test::MessageLog log(test::MessageLog::Pace::KeepTime);
    MessageBar *bar = MessageBar::instance();
    // Both values differ from the kind's own, #F44336 and 4000 ms, so falling back to the defaults
    // would be noticed.
    bar->error(QStringLiteral("kopia"), 8000, QColor("#E53935"));
    QCOMPARE(log.entries().last().color, QColor("#E53935"));
    QCOMPARE(log.entries().last().durationMs, 8000);
    // "kopia" is still on show, so these two have to queue. They share the source "s", so the
    // second replaces the first: one message waits, not two, and hiding "kopia" brings up
    // "Gotowe".
    bar->postFrom(QStringLiteral("s"), MessageKind::Note, QStringLiteral("Czekaj..."));
    bar->postFrom(QStringLiteral("s"), MessageKind::Success, QStringLiteral("Gotowe"));
    QCOMPARE(bar->waiting(), 1);
    bar->hide();
    QCOMPARE(bar->text(), QStringLiteral("Gotowe"));
  }

  void prefixes_data() {
    QTest::addColumn<FailureForm>("form");
    QTest::addColumn<QString>("line");
    QTest::newRow("error") << FailureForm::Error << "Błąd: x";
    QTest::newRow("sync") << FailureForm::Sync << "❌ Błąd synchronizacji: x";
    QTest::newRow("delete") << FailureForm::Delete << "❌ Błąd usuwania: x";
    // The one form with an English prefix; the other three are in Polish.
    QTest::newRow("provider") << FailureForm::Provider << "Error: x";
  }
  void prefixes() {
    QFETCH(FailureForm, form);
    QFETCH(QString, line);
    QCOMPARE(failureLine(form, QStringLiteral("x")), line);
  }

  void outcome_data() {
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("success");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<QStringList>("texts");
    // Compared just for rows that expect a message; the other rows fill it with an empty QColor.
    QTest::addColumn<QColor>("color");
    QTest::newRow("success") << false << "✅ Usunięto" << true << QStringList{"✅ Usunięto"}
                             << QColor("#4CAF50");
    // An empty success text means that nothing is posted, yet the callback must still run.
    QTest::newRow("a quiet success") << false << "" << true << QStringList() << QColor();
    // The English "Connection refused" is put into Polish, gets "Exception: " before it and then
    // the prefix of the Delete form. The success text is set as well, to show that a failure does
    // not use it.
    QTest::newRow("failure, its message in Polish")
        << true << "✅ Usunięto" << true
        << QStringList{"❌ Błąd usuwania: Exception: Serwer odrzucił połączenie"}
        << QColor("#F44336");
    // With wanted() false even a failure is not shown, though the callback still hears of it.
    QTest::newRow("the screen has gone") << true << "" << false << QStringList() << QColor();
  }
  // After runs either way and hears whether the work went through.
  void outcome() {
    QFETCH(bool, fails);
    QFETCH(QString, success);
    QFETCH(bool, wanted);
    QFETCH(QStringList, texts);
    QFETCH(QColor, color);
    test::MessageLog log;
    Deferred<void> work;
    OutcomeMessages messages;
    messages.success = success;
    messages.failure = FailureForm::Delete;
    messages.wanted = [wanted] { return wanted; };
    // Empty until the callback runs. A plain bool could not tell "not called yet" from a reported
    // failure.
    std::optional<bool> heard;
    // Attached while the work is still pending; it is settled just below, so the outcome arrives
    // through the future.
    reportOutcome(work.future(), this, messages, [&heard](bool ok) { heard = ok; });
    if (fails)
      work.reject(std::make_exception_ptr(Error::plain(QStringLiteral("Connection refused"))));
    else
      work.resolve();
    // Keeps the event loop turning until the callback has run. It also leaves the test if that
    // does not happen, so the value is not read while empty.
    QTRY_VERIFY(heard.has_value());
    QCOMPARE(*heard, !fails);
    QCOMPARE(log.texts(), texts);
    // first() needs a non-empty list, and the quiet rows have no entry.
    if (!texts.isEmpty())
      QCOMPARE(log.entries().first().color, color);
  }
};

// No GUI application is needed: QColor is a plain value type that works without one.
QTEST_GUILESS_MAIN(MessageKindsTest)
#include "tst_message_kinds.moc"
