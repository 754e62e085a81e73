// Finding a client in the list: folding and matching as a table, then the
// proxy model over a real client list model, under QAbstractItemModelTester,
// from a handful of clients up to 10,000.
#include "features/clients/client_list_model.h"
#include "features/clients/client_search.h"
#include "features/clients/client_search_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using namespace vantrel::clients;

namespace {

// Defaults stand for an active client with no e-mail or phone, not yet accepted. Clients made with
// the default join time all share it, so a test about join order has to pass its own times.
Client client(const QString &id, const QString &name, const QString &email = {},
              const std::optional<QString> &phone = std::nullopt, bool active = true,
              const QString &invite = QStringLiteral("pending"), qint64 joined = 1700000000) {
  return Client({.id = id,
                 .name = name,
                 .email = email,
                 .phone = phone,
                 .joinedAt = QDateTime::fromSecsSinceEpoch(joined),
                 .isActive = active,
                 .inviteStatus = invite});
}

// A list model fed directly, as the clients provider feeds it.
class FedClientList : public ClientListModel {
public:
  using ClientListModel::ClientListModel;
  // Packs the rows as a QList<Client> in a QVariant for the inherited takeValue(). Each call hands
  // over the complete list, so a client left out of a later call counts as removed.
  void feed(const QList<Client> &rows) { takeValue(QVariant::fromValue(rows)); }
};

// Finds the role by its name instead of its enum value, so the tests read the model by the same
// role name a QML delegate would. QHash::key() gives 0, the display role, when no role is called
// "name".
QStringList shownNames(const ClientSearchModel &model) {
  QStringList names;
  for (int row = 0; row < model.rowCount(); ++row)
    names << model.index(row, 0).data(model.roleNames().key("name")).toString();
  return names;
}

// Names that spread over the alphabet, with Polish letters in some.
QList<Client> manyClients(int count) {
  // The trailing number keeps names unique, which the order checks and the persistent index check
  // rely on. For i = 10 the name is "Ewa Nowak10": 10 % 8 picks the third first name and 10 / 7
  // the second surname.
  static const QStringList first{"Anna", "Łukasz", "Ewa", "Jan", "Zofia", "Michał", "Ola", "Piotr"};
  static const QStringList last{"Wójcik", "Nowak", "Kowalski", "Żak", "Łęcka", "Bąk", "Lis"};
  QList<Client> rows;
  rows.reserve(count);
  for (int i = 0; i < count; ++i) {
    const QString name =
        first.at(i % first.size()) + u' ' + last.at((i / 7) % last.size()) + QString::number(i);
    // Every third client is archived and every fifth has accepted. 10007 is prime, so below that
    // count the join times are all different and scattered against the row order. The phone ends
    // in i padded to six digits: 42 gives "+48 600 000042".
    rows << client(QStringLiteral("c%1").arg(i), name, QStringLiteral("k%1@example.com").arg(i),
                   QStringLiteral("+48 600 %1").arg(i, 6, 10, QLatin1Char('0')), i % 3 != 0,
                   i % 5 == 0 ? QStringLiteral("accepted") : QStringLiteral("pending"),
                   1700000000 + (i * 7919) % 10007);
  }
  return rows;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name plus _data,
// running it once per row. A renamed test needs its _data slot renamed too.
class ClientSearchTest : public QObject {
  Q_OBJECT

private slots:
  // Column names and types must match the QFETCH calls in folding(). A plain literal streamed into
  // a row is stored as a QString read from UTF-8.
  void folding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("case") << "AnNa NOWAK"
                          << "anna nowak";
    QTest::newRow("ó ć") << "Wójcik Ćwik"
                         << "wojcik cwik";
    // Unlike ó or ć, the letter Ł has no Unicode decomposition into a base letter and a mark, so
    // dropping combining marks does not turn it into l. It needs a mapping of its own.
    QTest::newRow("Ł and ł") << "Łódź łąka"
                             << "lodz laka";
    QTest::newRow("every Polish letter") << "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż"
                                         << "acelnoszz acelnoszz";
    // Here ó is the letter o followed by a combining acute, seven code units in the word, and it
    // must fold to the same six letters as the single character does.
    QTest::newRow("an accent typed apart") << QStringLiteral("Wo\u0301jcik") << "wojcik";
    // Ø is another letter without a decomposition, while ü, ř and á come apart into a letter and a
    // mark.
    QTest::newRow("other letters") << "Müller Dvořák Øster"
                                   << "muller dvorak oster";
    // Folding leaves spaces, plus signs and dashes alone. Phone spellings are reconciled when the
    // key and the query are built, not here.
    QTest::newRow("digits and signs") << "+48 600-100"
                                      << "+48 600-100";
  }
  void folding() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(foldText(text), folded);
  }

  void matching_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");
    // The client: "Łucja Wójcik", "Lucja.W@Poczta.PL", "+48 600 123 456".
    QTest::newRow("empty finds everyone") << "" << true;
    // Blanks hold no word to look for, so this query must behave like the empty one.
    QTest::newRow("spaces find everyone") << "   " << true;
    QTest::newRow("plain surname") << "wójcik" << true;
    QTest::newRow("without diacritics") << "wojcik" << true;
    QTest::newRow("upper case") << "WOJCIK" << true;
    QTest::newRow("ł typed as l") << "lucja" << true;
    QTest::newRow("Ł typed") << "ŁUCJA" << true;
    // The query is folded as well as the client: "pócztą" becomes "poczta", which is in the
    // e-mail.
    QTest::newRow("diacritics typed where the name has none") << "pócztą" << true;
    QTest::newRow("part of a word") << "ójc" << true;
    QTest::newRow("two words, any order") << "wojcik lucja" << true;
    // Every word has to be found. "wojcik" is there, but "anna" is not, so the client is left out.
    QTest::newRow("a word that is not there") << "wojcik anna" << false;
    QTest::newRow("e-mail, any case") << "lucja.w@poczta.pl" << true;
    QTest::newRow("e-mail domain") << "POCZTA" << true;
    QTest::newRow("name and e-mail do not run together") << "wojciklucja" << false;
    QTest::newRow("phone with spaces") << "600 123 456" << true;
    QTest::newRow("phone without spaces") << "600123456" << true;
    QTest::newRow("phone with +48") << "+48600123456" << true;
    QTest::newRow("phone with +48 and spaces") << "+48 600 123 456" << true;
    // A leading 00 counts as the plus sign, so 0048 and +48 are the same country code.
    QTest::newRow("phone with 0048") << "0048 600 123" << true;
    QTest::newRow("phone's country digits without +") << "48 600" << true;
    QTest::newRow("phone, a middle piece") << "23 45" << true;
    QTest::newRow("phone with dashes") << "600-123-456" << true;
    // 600 is in the number, but neither 124 nor 600124 is, so a partial hit must not be enough.
    QTest::newRow("digits not in the phone") << "600 124" << false;
    // The national part alone would match. A country code that was typed and differs must still
    // rule the client out.
    QTest::newRow("another country code") << "+49 600" << false;
  }
  void matching() {
    QFETCH(QString, query);
    QFETCH(bool, found);
    const Client lucja =
        client("c1", "Łucja Wójcik", "Lucja.W@Poczta.PL", QStringLiteral("+48 600 123 456"));
    // Each row takes the full path: the client becomes a search key, the text becomes a parsed
    // query, and matches() compares the two.
    QCOMPARE(matches(searchKeyOf(lucja), parseQuery(query)), found);
  }

  // A phone stored without the country code is found with it, and one
  // stored with it without; a client without a phone is not found by digits.
  void phonesStoredEitherWay_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");
    // The stored number has no country code to compare with, so the +48 in the query must not
    // count against it.
    QTest::newRow("national, typed with +48") << "600123456"
                                              << "+48 600 123 456" << true;
    QTest::newRow("national with spaces, typed compact") << "600 123 456"
                                                         << "600123" << true;
    QTest::newRow("0048, typed with +48") << "0048600123456"
                                          << "+48 600" << true;
    QTest::newRow("+48, typed national") << "+48600123456"
                                         << "600 123 456" << true;
    QTest::newRow("no phone") << ""
                              << "600" << false;
  }
  void phonesStoredEitherWay() {
    QFETCH(QString, stored);
    QFETCH(QString, query);
    QFETCH(bool, found);
    // An empty stored value becomes no phone at all. The name and e-mail hold no digits, so a hit
    // on a digit query can come only from the phone.
    const Client c = client("c1", "Jan", "jan@x.pl",
                            stored.isEmpty() ? std::nullopt : std::optional<QString>(stored));
    QCOMPARE(matches(searchKeyOf(c), parseQuery(query)), found);
  }

  // ---- the proxy ---------------------------------------------------------

  void filtersAndSorts_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("sort");
    QTest::addColumn<QStringList>("names");
    // Added in this order; joined: Ewa first, then Adam, then Żaneta.
    QTest::newRow("all, by join date")
        << int(ClientSearchModel::AllClients) << int(ClientSearchModel::ByJoinDate)
        << QStringList{"Ewa Łęcka", "Adam Zieliński", "Żaneta Lis"};
    // Polish order puts Ł between L and Z. Plain code point order would place Łęcka after
    // Zieliński, and treating Ł as L would place it before Lis, so this row tells all three apart.
    QTest::newRow("all, by surname, Polish order")
        << int(ClientSearchModel::AllClients) << int(ClientSearchModel::BySurname)
        << QStringList{"Żaneta Lis", "Ewa Łęcka", "Adam Zieliński"};
    // This is the reverse of the order in the list, not of the join times; by join time, newest
    // first, Adam would come before Ewa.
    QTest::newRow("all, recently added first")
        << int(ClientSearchModel::AllClients) << int(ClientSearchModel::RecentlyAdded)
        << QStringList{"Żaneta Lis", "Ewa Łęcka", "Adam Zieliński"};
    QTest::newRow("active") << int(ClientSearchModel::ActiveClients)
                            << int(ClientSearchModel::ByJoinDate)
                            << QStringList{"Ewa Łęcka", "Żaneta Lis"};
    QTest::newRow("archived") << int(ClientSearchModel::ArchivedClients)
                              << int(ClientSearchModel::ByJoinDate)
                              << QStringList{"Adam Zieliński"};
    // Both "sent" and "pending" count as not accepted, and being archived does not matter: Adam is
    // archived and still appears.
    QTest::newRow("invitation not accepted")
        << int(ClientSearchModel::InvitePending) << int(ClientSearchModel::BySurname)
        << QStringList{"Żaneta Lis", "Adam Zieliński"};
  }
  void filtersAndSorts() {
    QFETCH(int, filter);
    QFETCH(int, sort);
    QFETCH(QStringList, names);
    FedClientList list;
    list.feed({client("a", "Adam Zieliński", {}, {}, false, "sent", 1700000200),
               client("e", "Ewa Łęcka", {}, {}, true, "accepted", 1700000100),
               client("z", "Żaneta Lis", {}, {}, true, "pending", 1700000300)});
    ClientSearchModel model;
    // Attached before the source, the tester watches the model through the attach, the filter and
    // the sort. In QtTest mode a broken model rule fails the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSourceModel(&list);
    model.setFilter(ClientSearchModel::Filter(filter));
    model.setSort(ClientSearchModel::Sort(sort));
    QCOMPARE(shownNames(model), names);
    // The sort does not count as a filter: with all clients shown, filterOn() stays false in any
    // order.
    QCOMPARE(model.filterOn(), filter != ClientSearchModel::AllClients);
  }

  // The empty list names what the coach typed, or the filter.
  void whatAnEmptyResultSays() {
    FedClientList list;
    ClientSearchModel model;
    model.setSourceModel(&list);
    model.setQuery(QStringLiteral("kowal"));
    QCOMPARE(model.emptyText(), QString()); // no clients at all: the empty state says it
    list.feed({client("a", "Anna Nowak", {}, {}, true, "accepted")});
    // The query set while the list was empty applies to the rows that arrive later. QTRY polls,
    // which leaves time for the feed to get through to the proxy.
    QTRY_COMPARE(model.emptyText(), QStringLiteral("Brak klientów pasujących do „kowal”"));
    model.setQuery(QString());
    QCOMPARE(model.emptyText(), QString());
    // Anna has accepted, so this filter leaves nobody and, with no query set, the text names the
    // filter.
    model.setFilter(ClientSearchModel::InvitePending);
    QCOMPARE(model.emptyText(), QStringLiteral("Brak klientów w widoku „Zaproszenie oczekuje”"));
  }

  // Typing narrows in place: rows only leave, and the ones that stay keep
  // their order; widening brings them back where they were. A sort moves
  // rows as one layout change and keeps persistent indexes on their client.
  void typingNarrowsAndWidensInPlace() {
    FedClientList list;
    list.feed(manyClients(10000));
    ClientSearchModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSourceModel(&list);
    QCOMPARE(model.rowCount(), 10000);
    // The spies start after the source is attached, so they count only what the queries, filters
    // and sort cause.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // Each e-mail has an l in "example.com", so this query matches all 10,000 clients. "lu" then
    // occurs only in the name Łukasz, every eighth client, which leaves 1,250 rows.
    model.setQuery(QStringLiteral("l"));
    const QStringList afterL = shownNames(model);
    model.setQuery(QStringLiteral("lu"));
    const QStringList afterLu = shownNames(model);
    QVERIFY(!afterLu.isEmpty() && afterLu.size() < afterL.size());
    QVERIFY(inserted.isEmpty());
    QVERIFY(!removed.isEmpty());
    for (const QString &name : afterLu)
      QVERIFY(foldText(name).contains(u"lu"));
    // In the same relative order as before.
    qsizetype at = 0;
    // Each search starts from the previous hit, so a name that had moved ahead of its predecessor
    // would not be found and indexOf() would give -1.
    for (const QString &name : afterLu) {
      at = afterL.indexOf(name, at);
      QVERIFY(at >= 0);
    }

    // Narrowing filled this spy. It is emptied so that the check below covers the widening alone,
    // which may insert rows but not remove them.
    removed.clear();
    model.setQuery(QStringLiteral("l"));
    QCOMPARE(shownNames(model), afterL);
    QVERIFY(removed.isEmpty());
    QVERIFY(reset.isEmpty());

    // A persistent index follows its client through a sort.
    const QPersistentModelIndex held = model.index(5, 0);
    const QString heldName = held.data(model.roleNames().key("name")).toString();
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    model.setSort(ClientSearchModel::BySurname);
    QCOMPARE(layout.size(), 1);
    QCOMPARE(held.data(model.roleNames().key("name")).toString(), heldName);
    QCOMPARE(model.rowCount(), afterL.size());

    // Filter and query apply together. The phones of clients 0 to 999 begin with "+48 600 000",
    // and of these every third is archived.
    model.setFilter(ClientSearchModel::ArchivedClients);
    model.setQuery(QStringLiteral("+48 600 000"));
    for (int row = 0; row < model.rowCount(); ++row)
      QVERIFY(!model.clientAt(row).isActive());
    model.setQuery(QString());
    model.setFilter(ClientSearchModel::AllClients);
    QCOMPARE(model.rowCount(), 10000);
    QVERIFY(reset.isEmpty());
  }

  // A reload of the source (after an edit, a delete, a sync) is matched by
  // client id: a removed client leaves, a renamed one changes in place or
  // moves to its new place, a new one arrives, the search still applies.
  void aReloadKeepsTheRowsThatStay() {
    FedClientList list;
    list.feed({client("a", "Anna Nowak"), client("b", "Beata Nowak"), client("c", "Cezary Bąk"),
               client("d", "Daria Nowak")});
    ClientSearchModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSourceModel(&list);
    model.setSort(ClientSearchModel::BySurname);
    model.setQuery(QStringLiteral("nowak"));
    QCOMPARE(shownNames(model), (QStringList{"Anna Nowak", "Beata Nowak", "Daria Nowak"}));
    // Daria is at row 2 before and after the reload: Beata above her leaves while Cezary comes in
    // above her. The persistent index must stay valid through both changes.
    const QPersistentModelIndex daria = model.index(2, 0);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // All four share a surname now, so the first name decides the order. Cezary was outside the
    // search as Bąk and enters it as Nowak.
    list.feed({client("a", "Anna Nowak", "anna@nowy.pl"), client("c", "Cezary Nowak"),
               client("d", "Daria Nowak"), client("e", "Edyta Nowak")});
    QTRY_COMPARE(shownNames(model),
                 (QStringList{"Anna Nowak", "Cezary Nowak", "Daria Nowak", "Edyta Nowak"}));
    QCOMPARE(daria.row(), 2);
    QVERIFY(reset.isEmpty());
    QVERIFY(!changed.isEmpty()); // Anna's e-mail, Cezary's name
    QCOMPARE(model.clientAt(0).email(), QStringLiteral("anna@nowy.pl"));
  }
};

QTEST_MAIN(ClientSearchTest)
#include "tst_client_search.moc"
