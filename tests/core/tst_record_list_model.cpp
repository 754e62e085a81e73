// The list model every screen's list is built on: roles from the record's
// properties, and updates that touch only the rows that changed.
#include "core/models/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;

// The gadget properties become the model's role names, so a property added here also changes the
// role set expected below.
struct Entry {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(int amount MEMBER amount)

public:
  QString id;
  int amount = 0;
  bool operator==(const Entry &) const = default;
};

namespace {

using Model = RecordListModel<Entry>;

// Makes one entry per character, with that character as its id: entries("ab", 5) gives {"a", 5}
// and {"b", 5}. A repeated letter gives a repeated key.
QList<Entry> entries(const QString &ids, int amount = 0) {
  QList<Entry> list;
  for (const QChar id : ids)
    list.append({QString(id), amount});
  return list;
}

// Reads the ids back in row order through the "id" role, so the result compares directly with the
// string given to entries().
QString ids(const Model &model) {
  QString text;
  for (int i = 0; i < model.rowCount(); ++i)
    text += model.data(model.index(i), model.roleNames().key("id")).toString();
  return text;
}

} // namespace

class RecordListModelTest : public QObject {
  Q_OBJECT
private slots:
  void rolesAreTheRecordsPropertiesAndTheRecordItself() {
    Model model("entry", &Entry::id);
    // The tester follows the model's signals and fails the test when they disagree with its
    // contents. It is attached before the first rows so that the first fill is checked too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRows({{"a", 7}});
    const auto roles = model.roleNames();
    // Compared as sets because the role hash has no fixed order.
    QCOMPARE(QSet<QByteArray>(roles.begin(), roles.end()),
             (QSet<QByteArray>{"entry", "id", "amount"}));
    QCOMPARE(model.data(model.index(0), roles.key("amount")).toInt(), 7);
    QCOMPARE(model.data(model.index(0), roles.key("entry")).value<Entry>(), (Entry{"a", 7}));
    QVERIFY(!model.data(model.index(0), Qt::UserRole + 99).isValid());
  }

  // Each case: the rows before, the rows after, and how many of each signal
  // the change may cost. None resets the model.
  void setRowsChangesOnlyWhatDiffers_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("moved");
    QTest::newRow("first fill") << ""
                                << "abc" << 3 << 0 << 0;
    QTest::newRow("same rows") << "abc"
                               << "abc" << 0 << 0 << 0;
    QTest::newRow("one added in the middle") << "ac"
                                             << "abc" << 1 << 0 << 0;
    QTest::newRow("one gone") << "abc"
                              << "ac" << 0 << 1 << 0;
    // Lifting c over a and b costs one move; pushing a and b down instead would cost two.
    QTest::newRow("last to the top") << "abc"
                                     << "cab" << 0 << 0 << 1;
    // Three moves do it: d to the front gives dabc, c to second place gives dcab, b to third gives
    // dcba. Then a is already last.
    QTest::newRow("reversed") << "abcd"
                              << "dcba" << 0 << 0 << 3;
    // Removing a and c leaves bd, one move makes it db, and inserting x gives dxb.
    QTest::newRow("mixed") << "abcd"
                           << "dxb" << 1 << 2 << 1;
    // Three neighbouring rows cost three removal signals, so removals are counted per row and not
    // per block.
    QTest::newRow("emptied") << "abc"
                             << "" << 0 << 3 << 0;
  }
  void setRowsChangesOnlyWhatDiffers() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, moved);
    Model model("entry", &Entry::id);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Filled before the spies exist, so they count only the second setRows().
    model.setRows(entries(before));
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&model, &CountedListModel::countChanged);
    model.setRows(entries(after));
    QCOMPARE(ids(model), after);
    QCOMPARE(inserts.size(), inserted);
    QCOMPARE(removals.size(), removed);
    QCOMPARE(moves.size(), moved);
    // All the entries have amount 0, so a row that stays or moves has no changed data to report.
    QCOMPARE(changes.size(), 0);
    QCOMPARE(resets.size(), 0);
    // The count is announced once per inserted or removed row and not for moves: "mixed" gives 1 +
    // 2 = 3, "reversed" gives 0.
    QCOMPARE(counts.size(), inserted + removed);
    QCOMPARE(model.count(), after.size());
  }

  void aChangedRowIsReportedAloneAndKeepsItsIndex() {
    Model model("entry", &Entry::id);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRows(entries("abc"));
    // Row 1 must be updated in place; removing and inserting it again would make this index
    // invalid.
    const QPersistentModelIndex b = model.index(1);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QList<Entry> next = entries("abc");
    next[1].amount = 5;
    model.setRows(next);
    QCOMPARE(changes.size(), 1);
    // The first two signal arguments are the top left and bottom right index, so both at row 1
    // means that one row alone.
    QCOMPARE(changes[0][0].value<QModelIndex>().row(), 1);
    QCOMPARE(changes[0][1].value<QModelIndex>().row(), 1);
    QVERIFY(b.isValid());
    QCOMPARE(model.data(b, model.roleNames().key("amount")).toInt(), 5);
  }

  void aMovedRowKeepsItsPersistentIndex() {
    Model model("entry", &Entry::id);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRows(entries("abc"));
    const QPersistentModelIndex a = model.index(0);
    model.setRows(entries("bca"));
    QCOMPARE(a.row(), 2);
    model.move(2, 0);
    QCOMPARE(ids(model), QStringLiteral("abc"));
    QCOMPARE(a.row(), 0);
    // The target is the row's final position, so 2 puts a last among three rows.
    // QAbstractItemModel::beginMoveRows() counts differently for a downward move and would take 3
    // here.
    model.move(0, 2);
    QCOMPARE(ids(model), QStringLiteral("bca"));
    model.move(0, 3); // outside: nothing
    QCOMPARE(ids(model), QStringLiteral("bca"));
  }

  // The keys do not have to be unique in the old rows: the surplus a has to go, and the remaining
  // rows must still follow the new order.
  void aKeyTwiceInTheOldListStillEndsInTheNewList() {
    Model model("entry", &Entry::id);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRows(entries("aba"));
    model.setRows(entries("ab"));
    QCOMPARE(ids(model), QStringLiteral("ab"));
  }
};

QTEST_MAIN(RecordListModelTest)
#include "tst_record_list_model.moc"
