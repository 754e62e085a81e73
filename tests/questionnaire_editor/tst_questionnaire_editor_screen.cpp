/*
 * Drives the questionnaire editor screen through clicks, drags, typed text and key presses, then
 * compares what it shows with the stored fields and the message bar. A test usually prepares
 * stored fields, opens the screen, acts and checks the result, polling with QTRY macros where the
 * effect arrives later. Two kinds of change behave differently: a move stays in memory until
 * "Zapisz" is pressed, while hiding, adding, editing and deleting reach the store at once. Some
 * tests call the controller by method name or watch its nested models, to pin down the index
 * arithmetic and the exact signals.
 */
#include "core/ui/message_bar.h"
#include "core/ui/scroll_into_view.h"
#include "database/questionnaire_store.h"
#include "editor_fixture.h"
#include "features/settings/questionnaire_editor_controller.h"
#include "features/settings/questionnaire_editor_providers.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

// Lets QTest::addColumn and QFETCH carry an optional text, so a data row can tell "no options"
// from "options that are empty". Qt needs the declaration at global scope and before the first use
// of the type in a QVariant.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A null string stands for "no message on screen", so tests compare with QString() to prove that
// an action stayed silent. The visibility test comes first because the bar may still hold the text
// of an earlier message.
QString shownMessage() {
  return MessageBar::instance()->shown() ? MessageBar::instance()->text() : QString();
}

// Maps field key to stored order index for one section. Comparing the whole map checks the
// numbering and the set of fields together, whatever order the store returned them in.
QMap<QString, qint64> orderIndexes(const QList<QuestionnaireField> &fields,
                                   const QString &section) {
  QMap<QString, qint64> indexes;
  for (const auto &field : fields)
    if (field.section() == section)
      indexes.insert(field.fieldKey(), field.orderIndex());
  return indexes;
}

// Makes a broken model contract fail the running test through Qt Test instead of aborting the
// program or merely logging.
constexpr auto checked = QAbstractItemModelTester::FailureReportingMode::QtTest;

// Goes through the property system because the controller is only known as a QObject here. A
// missing or differently typed property gives a null pointer, not a compile error.
QAbstractItemModel *sectionsOf(QObject *controller) {
  return controller->property("sections").value<QAbstractItemModel *>();
}

// Finds the role by its name, as QML does, so the test does not depend on role numbers. An unknown
// key gives -1.
int sectionRow(QAbstractItemModel *sections, const QString &key) {
  const int role = sections->roleNames().key("key");
  for (int row = 0; row < sections->rowCount(); ++row)
    if (sections->index(row, 0).data(role).toString() == key)
      return row;
  return -1;
}

// Each section row hands out its own field model through the "fields" role. For an unknown section
// the row is -1, the index is invalid and the result is null, so a caller gets no model rather
// than a wrong one.
QAbstractItemModel *fieldsOf(QAbstractItemModel *sections, const QString &key) {
  const QModelIndex index = sections->index(sectionRow(sections, key), 0);
  return index.data(sections->roleNames().key("fields")).value<QAbstractItemModel *>();
}

QString accessibleName(QQuickItem *item) {
  QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
  return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

} // namespace

// Each test function, and each data row of it, gets its own EditorFixture from init() and loses it
// in cleanup(), so no stored field or open dialog is handed on to the next one.
class QuestionnaireEditorScreenTest : public QObject {
  Q_OBJECT
  std::unique_ptr<EditorFixture> f;

  QQuickItem *focused() const { return f->window()->activeFocusItem(); }
  // Empty when nothing has the focus, which lets loops and comparisons run without a null check of
  // their own.
  QString focusedName() const { return focused() ? focused()->objectName() : QString(); }
  // Settles after the key so that callers may check focus and order straight away. A test that
  // sends a key through QTest directly has to do its own waiting.
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(f->window(), Qt::Key(key), modifiers);
    f->settle();
  }
  // Whether `item` lies wholly inside the page's visible part.
  bool inSight(QQuickItem *item) const {
    // Both rectangles are mapped to the scene, since the row and the list have different
    // coordinate systems and the list may be scrolled. Containment is of the full rectangle: a row
    // cut off by a single pixel counts as out of sight.
    QQuickItem *list = f->item(QStringLiteral("sectionList"));
    const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return shown.contains(at);
  }

private slots:
  // Being static, the home is set up once before the first fixture and lives until the program
  // exits, so it outlasts every fixture that may use it.
  void initTestCase() { static IsolatedHome home; }
  void init() { f = std::make_unique<EditorFixture>(); }
  void cleanup() { f.reset(); }

  // --- layout -----------------------------------------------------------------------

  void showsTheEightSectionsWithTheirCountsAndRows() {
    QVERIFY(f->open());
    QCOMPARE(f->text(f->item("editorTitle")), QStringLiteral("Edytor Ankiety"));
    // Looking up an item that is not there gives null, and the tests use this to check absence.
    // With no change made yet, the save button must not exist.
    QVERIFY(!f->item("saveButton"));
    QCOMPARE(f->shownKeys("activity"),
             (QStringList{"currentActivities", "activeDaysPerWeek", "usesTracker"}));
    auto *body = f->item("sectionCard_body");
    QCOMPARE(f->text(f->item("sectionTitle", body)), QStringLiteral("Pomiary ciała"));
    QCOMPARE(f->text(f->item("visibleCount", body)), QStringLiteral("8 pól"));
    QVERIFY(!f->item("hiddenCount", body));
    QVERIFY(!f->item("emptySection", body));
  }

  void aSectionWithAllFieldsHiddenShowsZeroAndTheHiddenLabel() {
    // Both fields of the section are hidden in the store before open(), so this checks how a load
    // shows hidden fields and not how a click does.
    f->setStoredVisibility("age", false);
    f->setStoredVisibility("gender", false);
    QVERIFY(f->open());
    auto *personal = f->item("sectionCard_personal");
    QCOMPARE(f->text(f->item("visibleCount", personal)), QStringLiteral("0 pól"));
    QCOMPARE(f->text(f->item("hiddenCount", personal)), QStringLiteral("2 ukrytych"));
    // A hidden field stays in the list, struck through and grey, and its button offers the
    // opposite action, "Pokaż". The visible count therefore drops to 0 while both rows can still
    // be found.
    auto *label = f->item("fieldLabel", f->row("age"));
    QVERIFY(label->property("font").value<QFont>().strikeOut());
    QCOMPARE(label->property("color").value<QColor>(), QColor("#BDBDBD"));
    QCOMPARE(f->item("visibilityButton", f->row("age"))->property("tooltip").toString(),
             QStringLiteral("Pokaż"));
  }

  void anEmptySectionAndFieldsOfUnknownSectionsAreShownAsNothing() {
    // Deleting the only consent field empties the section; "extra" is none of the eight.
    const QString consentId = f->stored("gdprConsent")->id();
    // The deletion has to be finished before the screen opens, or the load could still find the
    // consent field.
    QVERIFY(waitFor(QuestionnaireStore(f->db()).deleteField(consentId)));
    f->addStoredField("custom_elsewhere", "text", "extra");
    QVERIFY(f->open());
    auto *consent = f->item("sectionCard_consent");
    QCOMPARE(f->text(f->item("emptySection", consent)), QStringLiteral("Brak pól w tej sekcji"));
    QCOMPARE(f->text(f->item("visibleCount", consent)), QStringLiteral("0 pól"));
    QVERIFY(!f->row("custom_elsewhere"));
    QVERIFY(!f->item("sectionCard_extra"));
  }

  void deleteButtonOnlyForCustomKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("deletable");
    QTest::newRow("seeded field") << "mainGoal" << false;
    QTest::newRow("custom field") << "custom_1700000000000" << true;
    // Holds "custom_" but does not begin with it. This row separates a prefix test from a search
    // anywhere in the key, which would wrongly offer deletion.
    QTest::newRow("custom inside the key") << "my_custom_1" << false;
  }
  void deleteButtonOnlyForCustomKeys() {
    QFETCH(QString, key);
    QFETCH(bool, deletable);
    // The seeded field is already in the store; only the other keys have to be added before the
    // screen loads.
    if (key != "mainGoal")
      f->addStoredField(key, "text", "goals");
    QVERIFY(f->open());
    auto *row = f->row(key);
    QVERIFY(row);
    QCOMPARE(f->item("deleteButton", row) != nullptr, deletable);
    QVERIFY(f->item("editButton", row));
    QVERIFY(f->item("visibilityButton", row));
  }

  void anUnknownTypeShowsAsStoredInBadgeAndEditChip() {
    // The field carries stored options although "date" is not a choice type. That shows the edit
    // dialog decides by type, not by the presence of options, whether to offer the options field.
    f->addStoredField("custom_date", "date", "goals", QStringLiteral("[\"x\"]"));
    QVERIFY(f->open());
    auto *badge = f->item("typeBadge", f->row("custom_date"));
    QCOMPARE(f->text(badge), QStringLiteral("date"));
    f->click(f->item("editButton", f->row("custom_date")));
    auto *dialog = f->item("_EditFieldDialog");
    QVERIFY(dialog);
    QCOMPARE(f->text(f->item("typeChip", dialog)), QStringLiteral("date"));
    QVERIFY(!f->item("optionsField", dialog)); // not a choice type
  }

  // --- reordering and saving ------------------------------------------------------

  void reorderField_data() {
    // The new index is a gap in the list as it was before the dragged field left it, so it may
    // equal the length. Moving down, the field ends one lower than the number: from 0 to 3 it
    // lands at 2, and from 0 to 2 it lands at 1. Moving up, the number is the final place, as in 2
    // to 0.
    QTest::addColumn<int>("oldIndex");
    QTest::addColumn<int>("newIndex");
    QTest::addColumn<QStringList>("order");
    const QString a = "currentActivities", b = "activeDaysPerWeek", c = "usesTracker";
    QTest::newRow("first to the end") << 0 << 3 << QStringList{b, c, a};
    QTest::newRow("last to the top") << 2 << 0 << QStringList{c, a, b};
    QTest::newRow("first below the second") << 0 << 2 << QStringList{b, a, c};
    QTest::newRow("second to the top") << 1 << 0 << QStringList{b, a, c};
  }
  void reorderField() {
    QFETCH(int, oldIndex);
    QFETCH(int, newIndex);
    QFETCH(QStringList, order);
    QVERIFY(f->open());
    // Called by name with the argument types of the meta-object, so renaming the method or
    // changing a parameter type breaks this only at run time.
    QMetaObject::invokeMethod(f->controller(), "_reorderField", Q_ARG(QString, "activity"),
                              Q_ARG(int, oldIndex), Q_ARG(int, newIndex));
    QTRY_COMPARE(f->shownKeys("activity"), order);
    QVERIFY(f->item("saveButton"));
    // The stored index is still the one from before the move: reordering changes the shown list
    // and offers saving, but writes nothing yet.
    QCOMPARE(orderIndexes(f->storedFields(), "activity").value("currentActivities"), 28);
  }

  // The fraction says where on the target row the drop happens. At 0.9 the field goes below the
  // target, at 0.1 above it, giving the gap numbers named in the rows.
  void draggingARowReordersItsSection_data() {
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("first below the last (0 to 3)")
        << "currentActivities"
        << "usesTracker" << 0.9
        << QStringList{"activeDaysPerWeek", "usesTracker", "currentActivities"};
    QTest::newRow("last above the first (2 to 0)")
        << "usesTracker"
        << "currentActivities" << 0.1
        << QStringList{"usesTracker", "currentActivities", "activeDaysPerWeek"};
    QTest::newRow("first below the second (0 to 2)")
        << "currentActivities"
        << "activeDaysPerWeek" << 0.9
        << QStringList{"activeDaysPerWeek", "currentActivities", "usesTracker"};
    // A drop on the row's own place must not count as a change, so the test also expects no save
    // button here.
    QTest::newRow("dropped onto itself moves nothing")
        << "activeDaysPerWeek"
        << "activeDaysPerWeek" << 0.6
        << QStringList{"currentActivities", "activeDaysPerWeek", "usesTracker"};
  }
  void draggingARowReordersItsSection() {
    QFETCH(QString, dragged);
    QFETCH(QString, onto);
    QFETCH(double, fraction);
    QFETCH(QStringList, order);
    QVERIFY(f->open());
    // Taken before the drag, while the list still has its starting order. Computed afterwards it
    // would be false for every row.
    const bool moves = order != f->shownKeys("activity");
    f->dragRow(dragged, f->row(onto), fraction);
    QTRY_COMPARE(f->shownKeys("activity"), order);
    QCOMPARE(f->item("saveButton") != nullptr, moves);
    // The row has to return to its slot after the drop; a leftover offset would draw it away from
    // its place in the list.
    QCOMPARE(f->row(dragged)->property("dragOffset").toReal(), 0.0);
  }

  // A move must reach the view as one rowsMoved signal. A reset, or a removal with an insertion,
  // would show the same order but rebuild delegates, and with them lose the keyboard focus that
  // lives on a row.
  void aMoveIsOneMovedRowAndKeepsItsDelegate() {
    QVERIFY(f->open());
    QAbstractItemModel *sections = sectionsOf(f->controller());
    QAbstractItemModelTester sectionsTester(sections, checked);
    QCOMPARE(sections->rowCount(), 8);
    QAbstractItemModel *activity = fieldsOf(sections, "activity");
    QVERIFY(activity);
    QAbstractItemModelTester fieldsTester(activity, checked);
    QSignalSpy moves(activity, &QAbstractItemModel::rowsMoved);
    QSignalSpy resets(activity, &QAbstractItemModel::modelReset);
    QSignalSpy sectionResets(sections, &QAbstractItemModel::modelReset);
    // A QPointer turns null if the delegate is destroyed. The comparison at the end then fails,
    // even if a new row for the same field stands in its place.
    const QPointer<QQuickItem> row = f->row("currentActivities");
    QVERIFY(row);

    QMetaObject::invokeMethod(f->controller(), "_reorderField", Q_ARG(QString, "activity"),
                              Q_ARG(int, 0), Q_ARG(int, 3));
    QTRY_COMPARE(f->shownKeys("activity"),
                 (QStringList{"activeDaysPerWeek", "usesTracker", "currentActivities"}));
    QCOMPARE(moves.size(), 1);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(sectionResets.size(), 0);
    QCOMPARE(f->row("currentActivities"), row.data());
  }

  // Hiding a field writes it and reloads the list, yet the models must pass on only the
  // difference: one changed field row and one changed section row, with nothing inserted or
  // removed.
  void hidingAFieldChangesItsRowAndItsSectionOnly() {
    QVERIFY(f->open());
    QAbstractItemModel *sections = sectionsOf(f->controller());
    QAbstractItemModelTester sectionsTester(sections, checked);
    QAbstractItemModel *personal = fieldsOf(sections, "personal");
    QAbstractItemModelTester fieldsTester(personal, checked);
    QSignalSpy fieldChanges(personal, &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(personal, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(personal, &QAbstractItemModel::rowsRemoved);
    QSignalSpy sectionChanges(sections, &QAbstractItemModel::dataChanged);
    const QPointer<QQuickItem> age = f->row("age");

    f->click(f->item("visibilityButton", f->row("age")));
    QTRY_COMPARE(fieldChanges.size(), 1);
    QCOMPARE(inserts.size(), 0);
    QCOMPARE(removals.size(), 0);
    QCOMPARE(sectionChanges.size(), 1);
    // The first argument of dataChanged is the top left index, so this checks that the reported
    // section is the one whose counts changed.
    QCOMPARE(sectionChanges[0][0].value<QModelIndex>().row(), sectionRow(sections, "personal"));
    // Must come before the property is read below: had the delegate been replaced, the pointer
    // would be null.
    QVERIFY(age);
    QCOMPARE(f->row("age"), age.data());
    QCOMPARE(age->property("field").value<QuestionnaireField>().isVisible(), false);
  }

  void savingWritesEverySectionFromZeroHiddenFieldsIncluded() {
    // Hidden fields take part in the numbering. With this one hidden, the saved order is still 0,
    // 1, 2, with usesTracker at 1, so showing it again later brings it back between its
    // neighbours.
    f->setStoredVisibility("usesTracker", false);
    QVERIFY(f->open());
    f->dragRow("currentActivities", f->row("usesTracker"), 0.9);
    QTRY_VERIFY(f->item("saveButton"));
    f->click(f->item("saveButton"));
    // Allows up to 30 seconds, because saving writes the fields of all sections and not just the
    // moved one. The message is the sign that the save is complete, so the store is read only
    // after it.
    QTRY_COMPARE_WITH_TIMEOUT(shownMessage(), QStringLiteral("Zmiany zapisane"), 30000);
    QVERIFY(!f->item("saveButton"));

    const auto fields = f->storedFields();
    QCOMPARE(orderIndexes(fields, "activity"),
             (QMap<QString, qint64>{
                 {"activeDaysPerWeek", 0}, {"usesTracker", 1}, {"currentActivities", 2}}));
    // Untouched sections are renumbered from 0 as well (seeded 31..35 here).
    QCOMPARE(orderIndexes(fields, "goals"), (QMap<QString, qint64>{{"mainGoal", 0},
                                                                   {"targetAreas", 1},
                                                                   {"equipment", 2},
                                                                   {"workoutDuration", 3},
                                                                   {"preferredStyle", 4}}));
    QCOMPARE(orderIndexes(fields, "consent").value("gdprConsent"), 0);
    // The reloaded list keeps the saved order on screen.
    QTRY_COMPARE(f->shownKeys("activity"),
                 (QStringList{"activeDaysPerWeek", "usesTracker", "currentActivities"}));
  }

  void aFailingSaveStopsAndKeepsTheFlag() {
    QVERIFY(f->open());
    f->dragRow("currentActivities", f->row("usesTracker"), 0.9);
    QTRY_VERIFY(f->item("saveButton"));
    // Writes are refused only after the drag, so the failure hits the save itself and not the
    // preparation.
    f->refuseFieldWrites();
    f->click(f->item("saveButton"));
    // Nothing visible happens on failure, so there is no condition to poll for. The fixed wait
    // gives a wrong message or a wrongly cleared button time to appear before the checks.
    QTest::qWait(300);
    QVERIFY(f->item("saveButton"));
    QCOMPARE(shownMessage(), QString());
    QCOMPARE(orderIndexes(f->storedFields(), "activity").value("currentActivities"), 28);
    QCOMPARE(f->shownKeys("activity"),
             (QStringList{"activeDaysPerWeek", "usesTracker", "currentActivities"}));
  }

  // --- the keyboard -----------------------------------------------------------------------

  void moveField_data() {
    // Here the offset is a step and the result is a plain neighbour swap, unlike the gap index of
    // _reorderField. One place down from 0 gives 1, which in that method's terms is a move from 0
    // to 2.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("moved");
    const QString a = "currentActivities", b = "activeDaysPerWeek", c = "usesTracker";
    QTest::newRow("the first a place down") << 0 << 1 << QStringList{b, a, c} << true;
    QTest::newRow("the last a place up") << 2 << -1 << QStringList{a, c, b} << true;
    QTest::newRow("the middle up to the top") << 1 << -1 << QStringList{b, a, c} << true;
    QTest::newRow("the first up moves nothing") << 0 << -1 << QStringList{a, b, c} << false;
    QTest::newRow("the last down moves nothing") << 2 << 1 << QStringList{a, b, c} << false;
  }
  void moveField() {
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(QStringList, order);
    QFETCH(bool, moved);
    QVERIFY(f->open());
    bool result = false;
    // The outer check catches a method name or signature that does not match; the returned flag is
    // a separate matter and tells whether anything moved.
    QVERIFY(QMetaObject::invokeMethod(f->controller(), "_moveField", Q_RETURN_ARG(bool, result),
                                      Q_ARG(QString, "activity"), Q_ARG(int, index),
                                      Q_ARG(int, offset)));
    QCOMPARE(result, moved);
    QTRY_COMPARE(f->shownKeys("activity"), order);
    // Past either end nothing moved, so there is nothing to save.
    QCOMPARE(f->item("saveButton") != nullptr, moved);
  }

  // Ctrl+Up / Ctrl+Down on a field's row or on one of its buttons move it as
  // a drag does; "Zapisz", reached and pressed by the keys, stores the order.
  void theKeysMoveAFieldAndSaveTheOrder() {
    QVERIFY(f->open());
    QQuickItem *moved = f->row("currentActivities");
    moved->forceActiveFocus(Qt::TabFocusReason);
    // Two presses take the field from place 0 to 1 and then to 2. The second works only if the
    // focus stayed on the moved row after the first.
    key(Qt::Key_Down, Qt::ControlModifier);
    key(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(f->shownKeys("activity"),
             (QStringList{"activeDaysPerWeek", "usesTracker", "currentActivities"}));
    // The keys stay on the moved row, which shows it and is in sight.
    QCOMPARE(focused(), moved);
    QVERIFY(findItem(moved, "focusRing")->isVisible());
    QVERIFY(inSight(moved));
    key(Qt::Key_Tab);
    QCOMPARE(focused(), f->item("visibilityButton", moved));
    // Pressed while the focus is on a button inside the row, it has to move the whole row, from
    // place 2 to 1.
    key(Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(f->shownKeys("activity"),
             (QStringList{"activeDaysPerWeek", "currentActivities", "usesTracker"}));
    QVERIFY(f->item("saveButton"));
    QCOMPARE(orderIndexes(f->storedFields(), "activity").value("currentActivities"), 28);

    // Back up the page to "Zapisz" and press it.
    for (int i = 0; i < 200 && focusedName() != "saveButton"; ++i)
      key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QStringLiteral("saveButton"));
    QVERIFY(findItem(focused(), "focusRing")->isVisible());
    key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(shownMessage(), QStringLiteral("Zmiany zapisane"), 30000);
    QCOMPARE(orderIndexes(f->storedFields(), "activity"),
             (QMap<QString, qint64>{
                 {"activeDaysPerWeek", 0}, {"currentActivities", 1}, {"usesTracker", 2}}));
    // "Zapisz" has gone; the keys go on to the next button of the bar.
    QTRY_VERIFY(!f->item("saveButton"));
    QCOMPARE(focusedName(), QStringLiteral("addFieldButton"));
  }

  // Tab goes through the bar, then every field in the order shown, each
  // before its buttons, and the page scrolls along; a moved field is reached
  // in its new place.
  void tabGoesThroughEveryFieldInTheOrderShown() {
    // Without a custom field no row would have a delete button, and that stop of the tab chain
    // would go unchecked. In the last section it also has to hand the focus back to the bar.
    f->addStoredField("custom_1", "text", "consent");
    QVERIFY(f->open());
    bool moved = false;
    // Serves two ends: it makes the save button appear, adding a stop to the bar, and it puts the
    // shown order out of step with the stored one.
    QVERIFY(QMetaObject::invokeMethod(f->controller(), "_moveField", Q_RETURN_ARG(bool, moved),
                                      Q_ARG(QString, "activity"), Q_ARG(int, 0), Q_ARG(int, 1)));
    QTRY_COMPARE(f->shownKeys("activity"),
                 (QStringList{"activeDaysPerWeek", "currentActivities", "usesTracker"}));
    f->item("backButton")->forceActiveFocus(Qt::TabFocusReason);

    // The expected stops are built from the keys shown after the move, section by section, so a
    // chain following the stored or creation order fails the comparison.
    QStringList expected{"backButton", "saveButton", "addFieldButton"};
    for (const QString section :
         {"personal", "body", "health", "lifestyle", "hydration", "activity", "goals", "consent"})
      for (const QString &fieldKey : f->shownKeys(section)) {
        expected << "fieldListItem_" + fieldKey << "visibilityButton"
                 << "editButton";
        if (fieldKey.startsWith("custom_"))
          expected << "deleteButton";
      }
    QStringList reached{focusedName()};
    // Faults are collected instead of stopping at the first, so one run names every row that lacks
    // its label or was not scrolled into view.
    QStringList unnamedRows, outOfSight;
    // Starts at 1 because the back button, focused above, is already the first entry.
    for (int i = 1; i < expected.size(); ++i) {
      key(Qt::Key_Tab);
      QQuickItem *item = focused();
      QVERIFY(item);
      reached << item->objectName();
      if (item->objectName().startsWith("fieldListItem_")) {
        if (accessibleName(item) != item->property("field").value<QuestionnaireField>().label())
          unnamedRows << item->objectName();
        if (!inSight(item))
          outOfSight << item->objectName();
      }
    }
    QCOMPARE(reached, expected);
    QCOMPARE(unnamedRows, QStringList());
    QCOMPARE(outOfSight, QStringList());
    // Round again to the start of the bar.
    key(Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral("backButton"));
  }

  // No field of the dialogs wants a tab: Tab and Shift+Tab leave it, so the
  // keys never stay caught in a text.
  void tabLeavesADialogsTextField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("back");
    QTest::newRow("the label, Tab") << "labelFieldInput" << false;
    QTest::newRow("the label, Shift+Tab") << "labelFieldInput" << true;
    QTest::newRow("the options (four lines), Tab") << "optionsFieldInput" << false;
    QTest::newRow("the options (four lines), Shift+Tab") << "optionsFieldInput" << true;
  }
  void tabLeavesADialogsTextField() {
    QFETCH(QString, field);
    QFETCH(bool, back);
    QVERIFY(f->open());
    f->click(f->item("addFieldButton"));
    QTRY_VERIFY(f->item("addFieldDialog"));
    auto *dialog = f->item("addFieldDialog");
    // The options field exists only for choice types, so one has to be picked before either input
    // can be looked up.
    f->click(f->item("typeTile_select", dialog));
    QQuickItem *input = f->item(field, dialog);
    // The typed text is compared again at the end: had the field taken the tab as input, the text
    // would have grown by a character.
    f->typeInto(input, QStringLiteral("Sport"));
    // Worked out before the key is pressed, while the input still has the focus. The argument
    // means forward, hence the negation.
    QQuickItem *expected = input->nextItemInFocusChain(!back);
    key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(focused() != input);
    QCOMPARE(focused(), expected); // Shift+Tab goes back
    QVERIFY(dialog->isAncestorOf(focused()));
    QCOMPARE(input->property("text").toString(), QStringLiteral("Sport"));
  }

  void aFieldRowReadsItsLabelTypeAndState() {
    f->setStoredVisibility("age", false);
    QVERIFY(f->open());
    QAccessibleInterface *age = QAccessible::queryAccessibleInterface(f->row("age"));
    QCOMPARE(age->role(), QAccessible::ListItem);
    QCOMPARE(age->text(QAccessible::Name), f->stored("age")->label());
    // The description joins type, required state and hidden state, so what sighted users read from
    // the badge and the struck-out label is spoken too.
    QCOMPARE(age->text(QAccessible::Description), QStringLiteral("Liczba, wymagane, ukryte"));
    QCOMPARE(age->parent()->role(), QAccessible::List);
    QCOMPARE(age->parent()->text(QAccessible::Name), QStringLiteral("Dane osobowe"));
  }

  // The least scroll that brings the keys' item into a view 100 high over
  // content 1000 high, 10 of margin.
  void scrollingToTheKeys_data() {
    QTest::addColumn<qreal>("contentY");
    QTest::addColumn<qreal>("top");
    QTest::addColumn<qreal>("bottom");
    QTest::addColumn<qreal>("scrolled");
    QTest::newRow("in sight: stays") << 200.0 << 230.0 << 260.0 << 200.0;
    // The view shows 200 to 300. The item ends at 340, and with the margin 350 has to fit, so the
    // view starts at 350 - 100 = 250.
    QTest::newRow("below: its bottom to the view's") << 200.0 << 300.0 << 340.0 << 250.0;
    QTest::newRow("above: its top to the view's") << 200.0 << 150.0 << 180.0 << 140.0;
    // The item is 200 high and cannot fit into 100, so its start wins: 400 - 10 = 390.
    QTest::newRow("taller than the view: its top") << 200.0 << 400.0 << 600.0 << 390.0;
    QTest::newRow("at the top: not before the content") << 50.0 << 0.0 << 20.0 << 0.0;
    // Bottom and margin would ask for 1000 + 10 - 100 = 910, but the content ends at 1000, so the
    // last valid position is 900.
    QTest::newRow("at the end: not past the content") << 850.0 << 960.0 << 1000.0 << 900.0;
  }
  void scrollingToTheKeys() {
    QFETCH(qreal, contentY);
    QFETCH(qreal, top);
    QFETCH(qreal, bottom);
    QFETCH(qreal, scrolled);
    QCOMPARE(ScrollIntoView::contentYShowing(contentY, 100, 1000, top, bottom, 10), scrolled);
  }

  // --- visibility -----------------------------------------------------------------------

  void hidingAFieldStoresItAndOffersSave() {
    QVERIFY(f->open());
    QVERIFY(!f->item("saveButton"));
    f->click(f->item("visibilityButton", f->row("age")));
    QTRY_VERIFY(f->item("saveButton"));
    // Already stored although "Zapisz" has only just appeared: the button is offered, but the
    // visibility does not wait for it.
    QCOMPARE(f->stored("age")->isVisible(), false);
    auto *personal = f->item("sectionCard_personal");
    QTRY_COMPARE(f->text(f->item("visibleCount", personal)), QStringLiteral("1 pól"));
    QCOMPARE(f->text(f->item("hiddenCount", personal)), QStringLiteral("1 ukrytych"));
    QCOMPARE(shownMessage(), QString());
  }

  // Hiding a field reloads the list from the store, which knows nothing of the unsaved drag, so
  // the old order returns. The save button stays all the same, since the reload does not clear the
  // flag behind it.
  void aReloadDropsUnsavedMovesButKeepsTheFlag() {
    QVERIFY(f->open());
    f->dragRow("currentActivities", f->row("usesTracker"), 0.9);
    QTRY_COMPARE(f->shownKeys("activity").last(), QStringLiteral("currentActivities"));
    f->click(f->item("visibilityButton", f->row("age")));
    QTRY_COMPARE(f->shownKeys("activity"),
                 (QStringList{"currentActivities", "activeDaysPerWeek", "usesTracker"}));
    QVERIFY(f->item("saveButton"));
  }

  void aFailingWriteShowsNothingAndReloadsNothing() {
    QVERIFY(f->open());
    f->refuseFieldWrites();
    f->click(f->item("visibilityButton", f->row("age")));
    QTest::qWait(300);
    // The save button appears only after a successful write, so a refused one leaves the page
    // exactly as it was.
    QVERIFY(!f->item("saveButton"));
    QCOMPARE(shownMessage(), QString());
    QVERIFY(f->stored("age")->isVisible());
  }

  void aFailingLoadShowsTheErrorText() {
    // The fixture from init() is destroyed before the next is built. Assigning directly would
    // construct the second while the first is still alive.
    f.reset();
    f = std::make_unique<EditorFixture>(EditorFixture::Unopenable);
    QVERIFY(f->open(false));
    QCOMPARE(f->text(f->item("loadError")), QStringLiteral("Błąd: Exception: disk gone"));
    QVERIFY(!f->item("sectionList"));
  }

  // --- dialogs ----------------------------------------------------------------------------

  void addDialogValidatesOnlyWhenAddIsPressed() {
    QVERIFY(f->open());
    const int before = int(f->storedFields().size());
    f->click(f->item("addFieldButton"));
    QTRY_VERIFY(f->item("addFieldDialog"));
    auto *dialog = f->item("addFieldDialog");
    QVERIFY(!f->item("labelFieldError", dialog));
    QCOMPARE(f->item("sectionCombo", dialog)->property("currentValue").toString(),
             QStringLiteral("goals"));
    QVERIFY(!f->item("optionsField", dialog)); // "Tekst" first

    // The first press is made with an empty label and the text type, so only the label may
    // complain. After the switch to a choice type both errors must show at once.
    f->click(f->item("actionButton", dialog));
    QCOMPARE(f->text(f->item("labelFieldError", dialog)), QStringLiteral("Wprowadź etykietę"));
    QVERIFY(!f->item("optionsFieldError", dialog));

    f->click(f->item("typeTile_select", dialog));
    f->click(f->item("actionButton", dialog));
    QCOMPARE(f->text(f->item("labelFieldError", dialog)), QStringLiteral("Wprowadź etykietę"));
    QCOMPARE(f->text(f->item("optionsFieldError", dialog)), QStringLiteral("Wprowadź opcje"));
    QVERIFY(f->item("addFieldDialog")); // still open
    QCOMPARE(f->storedFields().size(), before);
    QCOMPARE(shownMessage(), QString());
  }

  void addingAChoiceFieldStoresTrimmedEscapedOptions() {
    QVERIFY(f->open());
    f->click(f->item("addFieldButton"));
    QTRY_VERIFY(f->item("addFieldDialog"));
    auto *dialog = f->item("addFieldDialog");
    f->typeInto(f->item("labelFieldInput", dialog), QStringLiteral("Ulubiony sport"));
    f->click(f->item("typeTile_multiselect", dialog));
    // Four lines that cover the clean-up: outer spaces are trimmed, the blank line is dropped, and
    // the quotes and the backslash must be escaped in the stored JSON. Three options remain.
    f->typeInto(f->item("optionsFieldInput", dialog),
                QStringLiteral("  Piłka nożna  \n\nMówi \"tak\"\nC:\\dane"));
    f->click(f->item("actionButton", dialog));
    QTRY_COMPARE(shownMessage(), QStringLiteral("Pole dodane"));
    QTRY_VERIFY(!f->item("addFieldDialog"));

    std::optional<QuestionnaireField> added;
    // The key is generated when the field is added and cannot be known beforehand, so the field is
    // found by its label.
    for (const auto &field : f->storedFields())
      if (field.label() == QStringLiteral("Ulubiony sport"))
        added = field;
    QVERIFY(added);
    QVERIFY(added->fieldKey().startsWith(QStringLiteral("custom_")));
    QCOMPARE(added->fieldType(), QStringLiteral("multiselect"));
    QCOMPARE(added->section(), QStringLiteral("goals"));
    QCOMPARE(added->orderIndex(), 36); // after mainGoal … preferredStyle (31..35)
    QCOMPARE(added->options().value_or(QString()),
             QStringLiteral("[\"Piłka nożna\",\"Mówi \\\"tak\\\"\",\"C:\\\\dane\"]"));
    QCOMPARE(QJsonDocument::fromJson(added->options()->toUtf8()).array().size(), 3);
    QTRY_VERIFY(f->row(added->fieldKey()));
    QVERIFY(f->item("deleteButton", f->row(added->fieldKey())));
  }

  void addingATextFieldAfterTypingOptionsStoresNoOptions() {
    QVERIFY(f->open());
    f->click(f->item("addFieldButton"));
    QTRY_VERIFY(f->item("addFieldDialog"));
    auto *dialog = f->item("addFieldDialog");
    f->typeInto(f->item("labelFieldInput", dialog), QStringLiteral("Notatka"));
    f->click(f->item("typeTile_select", dialog));
    // These options stay typed in when the type goes back to text. The type at the moment of
    // adding decides, so they must not reach the store.
    f->typeInto(f->item("optionsFieldInput", dialog), QStringLiteral("A\nB"));
    f->click(f->item("typeTile_text", dialog));
    f->click(f->item("actionButton", dialog));
    QTRY_COMPARE(shownMessage(), QStringLiteral("Pole dodane"));
    std::optional<QuestionnaireField> added;
    for (const auto &field : f->storedFields())
      if (field.label() == QStringLiteral("Notatka"))
        added = field;
    QVERIFY(added);
    QCOMPARE(added->fieldType(), QStringLiteral("text"));
    QVERIFY(!added->options().has_value());
  }

  void editingAFieldStoresTheDialogResult_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("hasOptionsField");
    QTest::addColumn<QString>("shownOptions");
    QTest::addColumn<std::optional<QString>>("storedOptions");
    // The number field keeps a hint in its options. The dialog offers no field for it and has to
    // hand the stored text back unchanged, or editing the label would lose the hint.
    QTest::newRow("number field: no options field, options untouched")
        << "waist" << false << ""
        << std::optional<QString>(u"{\"hint\":\"W najwezszym miejscu brzucha\"}"_qs);
    QTest::newRow("select field: stored text shown and returned")
        << "gender" << true << "[\"Kobieta\",\"Mezczyzna\"]"
        << std::optional<QString>(u"[\"Kobieta\",\"Mezczyzna\"]"_qs);
    // After the edit the options hold a value instead of being absent, and the optional type of
    // the column is what makes that difference visible to the comparison.
    QTest::newRow("select without options: empty text stored")
        << "custom_noopts" << true << "" << std::optional<QString>(u""_qs);
  }
  void editingAFieldStoresTheDialogResult() {
    QFETCH(QString, key);
    QFETCH(bool, hasOptionsField);
    QFETCH(QString, shownOptions);
    QFETCH(std::optional<QString>, storedOptions);
    if (key.startsWith("custom_"))
      f->addStoredField(key, "select", "goals");
    QVERIFY(f->open());
    // Read before the dialog opens, because the switch is toggled relative to this value and
    // seeded fields may start either way.
    const bool wasRequired = f->stored(key)->isRequired();
    f->click(f->item("editButton", f->row(key)));
    QTRY_VERIFY(f->item("_EditFieldDialog"));
    auto *dialog = f->item("_EditFieldDialog");
    QCOMPARE(f->item("optionsField", dialog) != nullptr, hasOptionsField);
    if (hasOptionsField)
      QCOMPARE(f->text(f->item("optionsFieldInput", dialog)), shownOptions);
    // The input already holds the current label and the typed text is added to its end, which is
    // why the checks below look at the ending only.
    f->typeInto(f->item("labelFieldInput", dialog), QStringLiteral(" nowa"));
    f->click(f->item("requiredRowSwitch", dialog));
    f->click(f->item("actionButton", dialog));
    QTRY_COMPARE(shownMessage(), QStringLiteral("Pole zaktualizowane"));
    const auto field = f->stored(key);
    QVERIFY(field->label().endsWith(QStringLiteral(" nowa")));
    QCOMPARE(field->isRequired(), !wasRequired);
    QCOMPARE(field->options(), storedOptions);
    QTRY_VERIFY(f->text(f->item("fieldLabel", f->row(key))).endsWith(QStringLiteral(" nowa")));
  }

  void deletingACustomFieldAsksFirst() {
    f->addStoredField("custom_1", "text", "goals");
    QVERIFY(f->open());
    f->click(f->item("deleteButton", f->row("custom_1")));
    QTRY_VERIFY(f->item("deleteFieldDialog"));
    // The question names the field by its label, not its key, and the stored field must survive
    // until the confirming button is pressed.
    QCOMPARE(f->text(f->item("confirmMessage", f->item("deleteFieldDialog"))),
             QStringLiteral("Czy na pewno chcesz usunąć pole \"custom_1 label\"?\n"
                            "Ta operacja jest nieodwracalna."));
    f->click(f->item("confirmAction", f->item("deleteFieldDialog")));
    QTRY_COMPARE(shownMessage(), QStringLiteral("Pole usunięte"));
    QVERIFY(!f->stored("custom_1"));
    QTRY_VERIFY(!f->row("custom_1"));
  }

  void closingADialogWithoutItsActionWritesNothing_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("how");
    // Crosses the three dialogs with the three ways to leave them, nine rows in all. Qt Test
    // stores a streamed C string as a QString, so it fits the columns.
    for (const char *dialog : {"add", "edit", "delete"})
      for (const char *how : {"cancel", "outside", "escape"})
        QTest::addRow("%s, %s", dialog, how) << dialog << how;
  }
  void closingADialogWithoutItsActionWritesNothing() {
    QFETCH(QString, dialog);
    QFETCH(QString, how);
    f->addStoredField("custom_1", "select", "goals", QStringLiteral("[\"a\"]"));
    QVERIFY(f->open());
    // The complete list is kept, so the final comparison notices a changed field as well as an
    // added or deleted one.
    const auto before = f->storedFields();
    QString name;
    if (dialog == "add") {
      f->click(f->item("addFieldButton"));
      name = "addFieldDialog";
    } else if (dialog == "edit") {
      f->click(f->item("editButton", f->row("custom_1")));
      name = "_EditFieldDialog";
    } else {
      f->click(f->item("deleteButton", f->row("custom_1")));
      name = "deleteFieldDialog";
    }
    QTRY_VERIFY(f->item(name));
    auto *shown = f->item(name);
    // Input that would be stored had the action been pressed.
    if (auto *label = f->item("labelFieldInput", shown))
      f->typeInto(label, QStringLiteral("Sport"));

    // The confirmation dialog has its own name for the declining button. The click outside goes to
    // the bottom left corner of the window, 5 pixels in from both edges.
    if (how == "cancel")
      f->click(f->item(dialog == "delete" ? "confirmDecline" : "cancelButton", shown));
    else if (how == "outside")
      f->clickAt(QPointF(5, f->window()->height() - 5));
    else
      QTest::keyClick(f->window(), Qt::Key_Escape);
    QTRY_VERIFY(!f->item(name));
    // A write started by closing the dialog could arrive after it has gone; without the pause the
    // comparison might run too early to see it.
    QTest::qWait(200);
    QCOMPARE(f->storedFields(), before);
    QCOMPARE(shownMessage(), QString());
    QVERIFY(!f->item("saveButton"));
  }

  // --- providers ------------------------------------------------------------------------

  void theLoadedListOutlivesTheScreen() {
    // The first open fills the provider. The second screen shows that kept list, so the field
    // written directly to the store stays unseen until invalidate() forces a new load, which the
    // open screen then picks up by itself.
    QVERIFY(f->open());
    auto *providers = QuestionnaireEditorProviders::instance();
    f->addStoredField("custom_behind", "text", "goals"); // written past the editor
    QVERIFY(f->open());                                  // a new screen over the kept value
    QVERIFY(!f->row("custom_behind"));
    providers->templateFieldsProvider()->invalidate();
    QTRY_VERIFY(f->row("custom_behind"));
  }
};

// The class is declared in a .cpp file, so its moc output has to be included here at the end,
// after the full class definition; without it the program does not link.
QTEST_MAIN(QuestionnaireEditorScreenTest)
#include "tst_questionnaire_editor_screen.moc"
