// Shows the editor over a seeded store in a window, for looking at it (not a
// test). Argument: list | unsaved | add | edit | delete.
#include "database/rows.h"
#include "editor_fixture.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QTimer>

int main(int argc, char *argv[]) {
  vantrel::test::IsolatedHome home;
  QGuiApplication app(argc, argv);
  // The style has to be chosen before any QML importing Qt Quick Controls is loaded, which happens
  // in open().
  QQuickStyle::setStyle(QStringLiteral("Material"));
  const QString view = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("list");

  vantrel::test::EditorFixture f;
  // The store is changed before open(), so the first load already shows two hidden fields and a
  // custom one.
  f.setStoredVisibility(QStringLiteral("age"), false);
  f.setStoredVisibility(QStringLiteral("gender"), false);
  f.addStoredField(QStringLiteral("custom_1700000000000"), QStringLiteral("date"),
                   QStringLiteral("personal"));
  if (!f.open())
    return 1;
  if (view == QLatin1String("unsaved")) {
    // Dropping in the top tenth of the other row reorders the list, and nothing here saves it.
    f.dragRow(QStringLiteral("weight"), f.row(QStringLiteral("height")), 0.1);
    f.scrollTo(f.row(QStringLiteral("age")));
  } else if (view == QLatin1String("add")) {
    f.click(f.item(QStringLiteral("addFieldButton")));
    // Gives the dialog time to open, so the tile is at rest when clicked.
    QTest::qWait(400);
    auto *dialog = f.item(QStringLiteral("addFieldDialog"));
    f.click(f.item(QStringLiteral("typeTile_select"), dialog));
    f.click(f.item(QStringLiteral("actionButton"), dialog));
  } else if (view == QLatin1String("edit")) {
    // The search is limited to this row; from the window it would return the first visible edit
    // button.
    f.click(f.item(QStringLiteral("editButton"), f.row(QStringLiteral("gender"))));
  } else if (view == QLatin1String("delete")) {
    f.click(f.item(QStringLiteral("deleteButton"), f.row(QStringLiteral("custom_1700000000000"))));
  }
  // An unset or non-numeric variable reads as 0 and quits after 1 second; 5 gives 6 seconds.
  QTimer::singleShot(qEnvironmentVariableIntValue("PREVIEW_SECONDS") * 1000 + 1000, &app,
                     &QGuiApplication::quit);
  return app.exec();
}
