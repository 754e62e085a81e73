/*
 * Puts the questionnaire editor screen in a real window for tests and drives it as a user would,
 * while reading results straight from the database. The constructor builds the database and hands
 * its raw pointer to CoachProviders; open() then loads the host QML and must succeed before any
 * item lookup or input, since those work on the window it finds. Lookups go by objectName through
 * the visual tree, and the mouse and key helpers build on them. The stored* methods bypass the
 * screen and query the same database, so a test can compare what is shown with what was saved.
 */
#include "editor_fixture.h"

#include "core/error.h"
#include "core/ui/message_bar.h"
#include "database/questionnaire_seed.h"
#include "database/questionnaire_store.h"
#include "database/rows.h"
#include "features/providers/coach_providers.h"
#include "features/settings/questionnaire_editor_providers.h"
#include "support/test_support.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace vantrel::test {

namespace {

// The empty initial item leaves the editor with a page beneath it on the stack. The immediate push
// skips the transition, so items don't slide while tests read positions.
const char *kHost = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Settings

ApplicationWindow {
    width: 1280
    height: 900
    visible: true
    Material.theme: Material.Light
    color: "#F5F5F5"
    StackView {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
        initialItem: Item {}
    }
    Component {
        id: editor
        QuestionnaireEditorScreen {}
    }
    Component.onCompleted: navigator.push(editor, {}, StackView.Immediate)
}
)";

// A timeout aborts the whole run through qFatal, because there is no value of T to return.
template <class T> T await(QFuture<T> future) {
  if (!waitFor(future))
    qFatal("store operation timed out");
  return future.result();
}

// A void future has no result to fetch; waitForFinished() still rethrows an exception stored in
// it.
void await(QFuture<void> future) {
  if (!waitFor(future))
    qFatal("store operation timed out");
  future.waitForFinished();
}

// A popup's name is on the popup object, not on the item that draws it.
bool isNamed(QQuickItem *item, const QString &name) {
  if (item->objectName() == name)
    return true;
  const QObject *popup = item->parent();
  // The class behind a popup's item is private to Qt Quick Controls, hence the check by class
  // name. Without it, an item whose QObject parent carries the name would match as well.
  return item->inherits("QQuickPopupItem") && popup && popup->objectName() == name;
}

// Searches depth first, testing a child before its descendants, and never tests `under` itself. A
// hidden item hides its whole subtree from the search, so null means absent or not shown.
QQuickItem *findVisibleItem(QQuickItem *under, const QString &name) {
  for (QQuickItem *child : under->childItems()) {
    if (!child->isVisible())
      continue;
    if (isNamed(child, name))
      return child;
    if (QQuickItem *found = findVisibleItem(child, name))
      return found;
  }
  return nullptr;
}

} // namespace

// The resets come first so that no provider state or message from an earlier fixture leaks in. The
// override comes last, once the database is seeded.
EditorFixture::EditorFixture(Store store) {
  CoachProviders::resetForTesting();
  QuestionnaireEditorProviders::resetForTesting();
  MessageBar::instance()->clear();
  if (store == Unopenable) {
    // The opener throws instead of returning a prepared file. Seeding and the template lookup are
    // skipped, so templateId() stays empty in this mode.
    m_db = std::make_unique<CoachDatabase>(
        []() -> CoachDatabase::PreparedFile { throw Error::plain(QStringLiteral("disk gone")); });
    CoachProviders::instance()->overrideDatabase(m_db.get());
    return;
  }
  m_db = std::make_unique<CoachDatabase>(
      CoachDatabase::openerForPath(m_dir.filePath(QStringLiteral("coach.db"))));
  await(QuestionnaireSeed::seedDefaultTemplate(*m_db));
  // The seed has been awaited by now, so the template it creates can be found.
  m_templateId = await(QuestionnaireStore(*m_db).getDefaultTemplate())->id();
  CoachProviders::instance()->overrideDatabase(m_db.get());
}

EditorFixture::~EditorFixture() {
  // The engine goes first: it holds the singletons that the resets delete.
  m_engine.reset();
  // The database is freed only after this body, as a member, so it outlives the singletons that
  // were given its pointer. The temporary directory is declared before it and so goes later still,
  // once the file is no longer in use.
  QuestionnaireEditorProviders::resetForTesting();
  CoachProviders::resetForTesting();
  MessageBar::instance()->clear();
}

// Returns false at the first stage that fails: QML that doesn't load, a root that isn't a window,
// a window never exposed, or an expected item that doesn't appear. Callers must check the result
// before using the other helpers.
bool EditorFixture::open(bool expectList) {
  m_engine = std::make_unique<QQmlApplicationEngine>();
  m_engine->addImportPath(QStringLiteral("qrc:/"));
  m_engine->loadData(kHost);
  if (m_engine->rootObjects().isEmpty())
    return false;
  m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
  if (!m_window || !QTest::qWaitForWindowExposed(m_window))
    return false;
  const QString ready = expectList ? QStringLiteral("sectionList") : QStringLiteral("loadError");
  // Loading runs through the event loop, so this polls for up to 10 seconds instead of looking
  // once.
  if (!QTest::qWaitFor([&] { return item(ready) != nullptr; }, 10000))
    return false;
  settle();
  return true;
}

QObject *EditorFixture::controller() const {
  QQuickItem *screen = item(QStringLiteral("questionnaireEditorScreen"));
  return screen ? screen->property("controller").value<QObject *>() : nullptr;
}

QQuickItem *EditorFixture::item(const QString &name, QQuickItem *under) const {
  // Starting at the content item's parent, where it has one, brings its siblings into the search
  // too.
  if (!under)
    under = m_window->contentItem()->parentItem() ? m_window->contentItem()->parentItem()
                                                  : m_window->contentItem();
  return findVisibleItem(under, name);
}

QQuickItem *EditorFixture::row(const QString &fieldKey) const {
  return item(QStringLiteral("fieldListItem_") + fieldKey);
}

// Unlike item(), this also collects hidden rows. It doesn't descend into a row once found, and an
// absent card gives an empty list.
QList<QQuickItem *> EditorFixture::rowsOf(const QString &section) const {
  QList<QQuickItem *> rows;
  QQuickItem *card = item(QStringLiteral("sectionCard_") + section);
  if (!card)
    return rows;
  std::function<void(QQuickItem *)> collect = [&](QQuickItem *under) {
    for (QQuickItem *child : under->childItems()) {
      if (child->objectName().startsWith(QStringLiteral("fieldListItem_")))
        rows.append(child);
      else
        collect(child);
    }
  };
  collect(card);
  // Child order need not follow screen order, so rows are sorted by position. y() is relative to
  // the parent, so this relies on the rows of a card sharing one.
  std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
  return rows;
}

QStringList EditorFixture::shownKeys(const QString &section) const {
  QStringList keys;
  // Cuts the 14-character prefix, so "fieldListItem_age" becomes "age".
  for (QQuickItem *row : rowsOf(section))
    keys << row->objectName().mid(int(qstrlen("fieldListItem_")));
  return keys;
}

QString EditorFixture::text(QQuickItem *item) const {
  return item ? item->property("text").toString() : QString();
}

// Rows made by a (re)load are placed at the next polish; positions read
// before it are wrong.
void EditorFixture::settle() {
  // The result is ignored: after 5 seconds the caller goes on regardless. With no visible rows, as
  // on the error screen, the condition holds at once.
  QTest::qWaitFor(
      [&] {
        std::function<bool(QQuickItem *)> placed = [&](QQuickItem *under) {
          for (QQuickItem *child : under->childItems()) {
            if (!child->isVisible())
              continue;
            // A row that hasn't been laid out yet still has no width.
            if (child->objectName().startsWith(QStringLiteral("fieldListItem_")) &&
                child->width() <= 0)
              return false;
            if (!placed(child))
              return false;
          }
          return true;
        };
        return placed(m_window->contentItem());
      },
      5000);
  QTest::qWait(20);
}

void EditorFixture::scrollTo(QQuickItem *target) {
  settle();
  auto *list = item(QStringLiteral("sectionList"));
  if (!list || !target)
    return;
  auto *content = list->property("contentItem").value<QQuickItem *>();
  // Items in a dialog aren't inside the list, so there is nothing to scroll for them.
  if (!content->isAncestorOf(target))
    return;
  const QPointF inContent = target->mapToItem(content, QPointF(0, 0));
  const qreal maxY = std::max<qreal>(0, list->property("contentHeight").toReal() - list->height());
  // Leaves 120 pixels above the target where possible. With content 2000 high in a list of 800,
  // maxY is 1200: a target at 500 scrolls to 380, one at 50 to 0, one at 1900 to 1200. The max
  // with 0 above keeps the clamp bounds in order when the content is shorter than the list.
  list->setProperty("contentY", std::clamp<qreal>(inContent.y() - 120, 0, maxY));
  QTest::qWait(10);
}

void EditorFixture::clickAt(QPointF scenePoint) {
  QTest::mouseClick(m_window, Qt::LeftButton, {}, scenePoint.toPoint());
  QTest::qWait(10);
}

// A failed QVERIFY in a helper records the failure but returns only from the helper, so the
// calling test carries on. The same holds for typeInto() and dragRow().
void EditorFixture::click(QQuickItem *target) {
  QVERIFY(target);
  scrollTo(target);
  clickItem(target);
  QTest::qWait(10);
}

void EditorFixture::typeInto(QQuickItem *input, const QString &text) {
  QVERIFY(input);
  click(input);
  QTRY_VERIFY(input->hasActiveFocus());
  // "a\nb" is sent as the text a, a Return key press, then the text b. Sending characters as text
  // without a key code lets letters such as "ż" through, which have no simple key.
  for (const QChar c : text) {
    if (c == QLatin1Char('\n'))
      QTest::keyClick(m_window, Qt::Key_Return);
    else
      QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

void EditorFixture::dragRow(const QString &fieldKey, QQuickItem *target, qreal fractionOfTarget) {
  QQuickItem *source = row(fieldKey);
  QVERIFY(source && target);
  // Scrolling moves every row, so both points are computed only afterwards. The target isn't
  // scrolled to and has to be in view along with the source.
  scrollTo(source);
  QQuickItem *handle = item(QStringLiteral("dragHandle"), source);
  QVERIFY(handle);
  const QPoint from =
      handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
  // The drag is strictly vertical. A fraction of 0.1 on a row 60 high means 6 pixels below its top
  // edge.
  const QPoint to = QPoint(
      from.x(), int(target->mapToScene(QPointF(0, target->height() * fractionOfTarget)).y()));
  QTest::mousePress(m_window, Qt::LeftButton, {}, from);
  // The path is cut into ten moves so that the handle sees a gradual drag; 200 pixels become steps
  // of 20, the last landing exactly on `to`.
  for (int step = 1; step <= 10; ++step)
    QTest::mouseMove(m_window, from + (to - from) * step / 10, 5);
  QTest::mouseRelease(m_window, Qt::LeftButton, {}, to, 5);
  QTest::qWait(20);
}

QList<QuestionnaireField> EditorFixture::storedFields() {
  return await(QuestionnaireStore(*m_db).getFieldsForTemplate(m_templateId));
}

std::optional<QuestionnaireField> EditorFixture::stored(const QString &fieldKey) {
  for (const QuestionnaireField &field : storedFields())
    if (field.fieldKey() == fieldKey)
      return field;
  return std::nullopt;
}

QString EditorFixture::addStoredField(const QString &fieldKey, const QString &type,
                                      const QString &section,
                                      const std::optional<QString> &options) {
  await(QuestionnaireStore(*m_db).addQuestionnaireField(
      m_templateId, fieldKey, fieldKey + QStringLiteral(" label"), type, options, section, false));
  // The id comes from reading the field back by key, so the key should be unique within the
  // template.
  return stored(fieldKey)->id();
}

void EditorFixture::setStoredVisibility(const QString &fieldKey, bool visible) {
  await(QuestionnaireStore(*m_db).setFieldVisibility(stored(fieldKey)->id(), visible));
}

// Uses a second connection to the same file. Triggers are part of the database schema, so they
// also bind the connection the editor is using.
void EditorFixture::refuseFieldWrites() {
  const QString name = QStringLiteral("refuse_writes");
  {
    // The inner block ends the query and connection objects before removeDatabase(), which expects
    // the connection to be out of use.
    QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    sql.setDatabaseName(m_dir.filePath(QStringLiteral("coach.db")));
    QVERIFY(sql.open());
    QSqlQuery query(sql);
    // Each event fills both placeholders, for example refuse_UPDATE with BEFORE UPDATE.
    for (const char *event : {"UPDATE", "DELETE", "INSERT"})
      QVERIFY2(
          query.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON questionnaire_fields "
                                    "BEGIN SELECT RAISE(ABORT, 'writes refused'); END")
                         .arg(QLatin1String(event))),
          qPrintable(query.lastError().text()));
    sql.close();
  }
  QSqlDatabase::removeDatabase(name);
}

} // namespace vantrel::test
