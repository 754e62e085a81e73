// The clients list with 10,000 clients: one more letter typed into its search
// field, to the next frame that shows the narrowed list. Against, in the same
// run, the plainest matching of the same queries: a case-insensitive
// contains over the names, e-mails and phones, with no folding and no view.
#include "bench_verdict.h"
#include "database/client_store.h"
#include "database/coach_database.h"
#include "features/providers/coach_providers.h"
#include "screen_bench_support.h"
#include "store_bench_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vantrel;

namespace {
// Fills a store with generated clients, keeps the same rows in memory, then shows the clients
// screen over that store and types six words into its search field. Each letter gives two timings:
// key press to next frame, and a plain scan of the in-memory rows for the same prefix. The store
// has to be open, filled and set as the override before the screen is created. The field is
// emptied after each word, so every word starts from the whole list.
constexpr int clients = 10000;
constexpr int rounds = 4;
constexpr double targetMs = 16.0;

// What the coach types, letter by letter: surnames, a first name with
// Polish letters typed plainly, an e-mail piece and a phone piece.
const QStringList typed{QStringLiteral("kowal"),  QStringLiteral("wojc"),  QStringLiteral("anna n"),
                        QStringLiteral("lukasz"), QStringLiteral("gmail"), QStringLiteral("601 2")};

// The three searched columns of one client, so the reference loop scans memory and runs no query.
struct Plain {
  QString name;
  QString email;
  QString phone;
};

} // namespace

// Locals are destroyed in reverse order, also when a wait throws: the window goes first, then the
// engine and the database, and the scratch directory last.
int run(int argc, char *argv[]) {
  QTemporaryDir dir = bench::scratchDir(argc, argv);
  const QString path = dir.filePath(QStringLiteral("coach.db"));
  CoachDatabase database(CoachDatabase::openerForPath(path));
  // The inserts below go through a separate connection, so the schema has to be in the file before
  // they start.
  bench::awaitOpen(database);
  CoachProviders::instance()->overrideDatabase(&database);

  static const QStringList first{"Anna",   "Łukasz", "Zofia",  "Michał", "Ewa",    "Jan",
                                 "Joanna", "Piotr",  "Ołena",  "Kasia",  "Marek",  "Żaneta",
                                 "Paweł",  "Agata",  "Tomasz", "Iga",    "Wojtek", "Ola"};
  static const QStringList last{"Kowalski",    "Nowak",     "Wójcik",     "Kowalczyk",
                                "Lewandowska", "Zieliński", "Szymańska",  "Woźniak",
                                "Dąbrowski",   "Kozłowska", "Jankowski",  "Mazur",
                                "Kwiatkowska", "Krawczyk",  "Piotrowski", "Grabowska",
                                "Nowakowski",  "Pawłowska", "Michalski",  "Król"};
  static const QStringList domains{"gmail.com", "wp.pl", "onet.pl", "o2.pl", "interia.pl"};
  QList<Plain> plain;
  {
    bench::Bare bare(path, QStringLiteral("setup"));
    // One transaction holds all 10,000 inserts, which spares a commit for each row; none of them
    // is kept until the commit after the loop.
    bare.db().transaction();
    for (int i = 0; i < clients; ++i) {
      // Dividing by 3 shifts the surnames against the first names, so a pair comes back only after
      // 180 clients. Client 7 takes first.at(7) and last.at(2): "Piotr Wójcik".
      const QString name = first.at(i % first.size()) + u' ' + last.at((i / 3) % last.size());
      const QString email = QStringLiteral("klient%1@%2").arg(i).arg(domains.at(i % 5));
      // Zero padding keeps every number the same length. For client 7 the parts are 07, 7 * 37 =
      // 259 and 7 * 91 = 637, giving "+48 607 259 637".
      const QString phone = QStringLiteral("+48 6%1 %2 %3")
                                .arg(i % 100, 2, 10, QLatin1Char('0'))
                                .arg((i * 37) % 1000, 3, 10, QLatin1Char('0'))
                                .arg((i * 91) % 1000, 3, 10, QLatin1Char('0'));
      // One client in four is inactive. 7919 and 100003 share no factor, so every joined_at
      // differs, and the values do not follow the insertion order.
      bare.run(QStringLiteral("INSERT INTO clients (id, name, email, phone, is_active, "
                              "joined_at) VALUES (?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("c%1").arg(i), name, email, phone, i % 4 != 0,
                1700000000 + (i * 7919) % 100003});
      plain.append({name, email, phone});
    }
    bare.db().commit();
  }

  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                    "import Vantrel\nimport Vantrel.Clients\n"
                    "ApplicationWindow { width: 1440; height: 900; visible: true\n"
                    "  Material.theme: Material.Dark\n"
                    "  StackView { anchors.fill: parent; initialItem: ClientsScreen {} } }\n",
                    QUrl(QStringLiteral("qrc:/bench_search.qml")));
  // create() hands ownership to the caller. It returns null on a QML error; the cast then yields
  // null too, and the component's error text is thrown.
  std::unique_ptr<QObject> root(component.create());
  auto *window = qobject_cast<QQuickWindow *>(root.get());
  if (!window)
    throw std::runtime_error(component.errorString().toStdString());
  if (!QTest::qWaitForWindowExposed(window))
    throw std::runtime_error("the window was never exposed");
  QQuickItem *content = window->contentItem();
  QQuickItem *list = nullptr;
  // The look-up is repeated on each pass because the list may not exist yet. The count must reach
  // all clients, inactive ones included, and the pointer found here serves the later count checks.
  bench::spinUntil(
      [&] {
        list = bench::find(content, QStringLiteral("clientList"));
        return list && list->property("count").toInt() == clients;
      },
      "the list of 10,000 clients");
  QQuickItem *screen = bench::find(content, QStringLiteral("clientsScreen"));
  QMetaObject::invokeMethod(screen, "openSearch");
  QQuickItem *field = nullptr;
  bench::spinUntil([&] { return (field = bench::find(content, QStringLiteral("searchField"))); },
                   "the search field");
  // letterToFrame accepts whichever frame comes first, so frames still due from opening the search
  // have to pass before typing starts.
  QTest::qWait(200);

  // From the key press to the first frame after it; the list's count is
  // already the new one when the key returns, so that frame shows it.
  const auto letterToFrame = [&](QChar letter) {
    bool swapped = false;
    double elapsed = 0;
    QElapsedTimer timer;
    // Only the first swap sets the time. The handler refers to this call's locals, so it is
    // disconnected before they go out of scope.
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
      if (!swapped) {
        swapped = true;
        elapsed = bench::msSince(timer);
      }
    });
    timer.start();
    // The typed words are plain ASCII, so toLatin1 loses nothing. The key is sent to the window
    // and reaches the field through keyboard focus.
    QTest::keyClick(window, letter.toLatin1());
    bench::spinUntil([&] { return swapped; }, "the next frame");
    QObject::disconnect(connection);
    return elapsed;
  };

  std::vector<double> letters;
  std::vector<double> firstLetters;
  std::vector<double> references;
  qsizetype plainMatches = 0; // read at the end, so the plain loop is not left out
  for (int r = 0; r < rounds; ++r) {
    for (const QString &word : typed) {
      for (qsizetype i = 0; i < word.size(); ++i) {
        // The first letter narrows the full list, later ones an already narrowed one, so the two
        // are collected apart.
        const double ms = letterToFrame(word.at(i));
        (i == 0 ? firstLetters : letters).push_back(ms);
        QTest::qWait(20);
        // The plainest matching of the same query.
        const QString query = word.left(i + 1);
        QElapsedTimer timer;
        timer.start();
        QList<int> found;
        for (int c = 0; c < plain.size(); ++c) {
          // Without folding, "lukasz" does not match "Łukasz" here. Phones hold no letters, so
          // their check needs no case option.
          const Plain &p = plain.at(c);
          if (p.name.contains(query, Qt::CaseInsensitive) ||
              p.email.contains(query, Qt::CaseInsensitive) || p.phone.contains(query))
            found.append(c);
        }
        references.push_back(bench::msSince(timer));
        plainMatches += found.size();
      }
      // Without the reset, the next word would be appended to this one, and the field would no
      // longer hold the prefix that the reference loop matches.
      field->setProperty("text", QString());
      bench::spinUntil([&] { return list->property("count").toInt() == clients; },
                       "the whole list again");
      QTest::qWait(100);
    }
  }
  // The verdict's median covers both groups: 31 letters a round over 4 rounds make 124 samples, 24
  // of them first letters.
  std::vector<double> all = letters;
  all.insert(all.end(), firstLetters.begin(), firstLetters.end());
  printf("search: %d clients, one more letter typed to the next frame, %zu letters\n", clients,
         all.size());
  printf("  first letter of a query: median %.2f ms, worst %.2f ms\n", bench::median(firstLetters),
         *std::max_element(firstLetters.begin(), firstLetters.end()));
  printf("  further letters: median %.2f ms, worst %.2f ms\n", bench::median(letters),
         *std::max_element(letters.begin(), letters.end()));
  printf("  reference: a plain case-insensitive contains over the same clients (%lld found)\n",
         qlonglong(plainMatches));
  bench::printVerdict("search", bench::median(all), bench::median(references), "ms",
                      {bench::Target::Absolute, targetMs});
  return 0;
}

int main(int argc, char *argv[]) {
  // The application object that the window and event loop need is created in screenBenchMain
  // before run is called.
  return bench::screenBenchMain("search", argc, argv, run);
}
