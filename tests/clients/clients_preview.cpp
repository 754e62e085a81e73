// Shows the clients section on the screen fixture's own store (no backend,
// no sign-in) and saves it as a PNG, for looking at it (not a test).
// Arguments: the view (search | filter | filter-on | edit-synced | notes |
// notes-empty), the PNG's
// path. Run it on a display (xvfb-run) so the effects are drawn.
#include "features/providers/coach_providers.h"
#include "screen_fixture.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Fills a fixture store with seven clients, opens the main screen on the clients section, brings
// it into the state named by the first argument and saves the window as a picture. Provider values
// are set before the screen is built, clicks and typing come after it, and fixed waits let each
// step finish drawing. openProfile serves the views that start from one client's page.
void openProfile(QQuickWindow *window, const QString &name) {
  for (QQuickItem *tile : findItems(window->contentItem(), QStringLiteral("clientTile")))
    if (tile->isVisible() && tile->property("clientRow").value<Client>().name() == name)
      clickItem(tile);
  QTest::qWait(800);
}

} // namespace

int main(int argc, char *argv[]) {
  IsolatedHome home;
  QGuiApplication app(argc, argv);
  // The view and the picture's path are both required; without them the program ends with code 2,
  // and with 3 if no window could be shown.
  if (argc < 3)
    return 2;
  const QString view = QString::fromLocal8Bit(argv[1]);
  ScreenFixture store;
  const QStringList names{"Anna Wójcik", "Łucja Wójtowicz", "Piotr Nowak", "Zofia Wojciechowska",
                          "Michał Lis",  "Ewa Kowalczyk",   "Jan Wołek"};
  // The flag is false for indexes 2 and 5, Piotr Nowak and Ewa Kowalczyk, so the list holds
  // clients of both kinds.
  for (int i = 0; i < names.size(); ++i)
    store.addClient(names.at(i), i % 3 != 2);
  // Only Anna gets contact data and notes. The "notes" view opens her profile, and "notes-empty"
  // opens Piotr's, which has none.
  store.exec(QStringLiteral("UPDATE clients SET supabase_id = 'sb-anna', invite_status = "
                            "'accepted', phone = '+48 601 222 333', email = 'anna.w@poczta.pl', "
                            "notes = 'Kolano lewe po operacji (2025). Bez skoków i biegania.\n"
                            "Cel: 5 kg mniej do czerwca, trening 3 razy w tygodniu.' "
                            "WHERE name = 'Anna Wójcik'"));
  CoachProviders::instance()->selectedNavIndexProvider()->setValue(1);
  // The prefix matches both "filter" and "filter-on". Both start with these filter and sort
  // values, but only "filter" also presses the filter button below.
  if (view.startsWith(QLatin1String("filter"))) {
    CoachProviders::instance()->clientListFilterProvider()->setValue(1);
    CoachProviders::instance()->clientListSortProvider()->setValue(0);
  }
  QQuickWindow *window = store.show("CoachMainScreen {}");
  if (!window)
    return 3;
  QTest::qWait(1500);
  if (view == QLatin1String("search")) {
    clickItem(findVisibleItem(window, QStringLiteral("searchButton")));
    QTest::qWait(300);
    // Typed without Polish letters, although the names hold both "Wój" and "Woj", so the picture
    // shows how the search treats the accent.
    for (char c : QByteArray("woj"))
      QTest::keyClick(window, c);
  } else if (view == QLatin1String("filter")) {
    clickItem(findVisibleItem(window, QStringLiteral("filterButton")));
  } else if (view == QLatin1String("edit-synced")) {
    openProfile(window, QStringLiteral("Anna Wójcik"));
    clickItem(findVisibleItem(window, QStringLiteral("editButton")));
  } else if (view == QLatin1String("notes")) {
    openProfile(window, QStringLiteral("Anna Wójcik"));
  } else if (view == QLatin1String("notes-empty")) {
    openProfile(window, QStringLiteral("Piotr Nowak"));
  }
  // Lets dialogs, page transitions and effects settle, since the window is grabbed as it looks at
  // that moment.
  QTest::qWait(1200);
  window->grabWindow().save(QString::fromLocal8Bit(argv[2]));
  return 0;
}
