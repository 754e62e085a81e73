#pragma once

#include "database/coach_database.h"
#include "database/rows.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <memory>

namespace vantrel::test {

// The real editor screen, pushed onto a stack in a window as the app does,
// over a real database file seeded with the default template.
class EditorFixture {
public:
  enum Store { Seeded, Unopenable };
  explicit EditorFixture(Store store = Seeded);
  ~EditorFixture();

  CoachDatabase &db() { return *m_db; }
  QString templateId() const { return m_templateId; }

  // Loads the host window and pushes the editor; waits until the list shows
  // (or the error, when `expectList` is false).
  bool open(bool expectList = true);
  QQuickWindow *window() const { return m_window; }
  QObject *controller() const;

  // The first visible item with that objectName, below `under` (the window by default).
  QQuickItem *item(const QString &name, QQuickItem *under = nullptr) const;
  QQuickItem *row(const QString &fieldKey) const;
  QList<QQuickItem *> rowsOf(const QString &section) const;
  QStringList shownKeys(const QString &section) const;
  QString text(QQuickItem *item) const;

  void settle();
  void scrollTo(QQuickItem *item);
  void click(QQuickItem *item);
  void clickAt(QPointF scenePoint);
  void typeInto(QQuickItem *input, const QString &text);
  // Drags a row by its handle to a point in the section's row list.
  void dragRow(const QString &fieldKey, QQuickItem *target, qreal fractionOfTarget);

  // Store reads, awaited.
  QList<QuestionnaireField> storedFields();
  std::optional<QuestionnaireField> stored(const QString &fieldKey);
  QString addStoredField(const QString &fieldKey, const QString &type, const QString &section,
                         const std::optional<QString> &options = {});
  void setStoredVisibility(const QString &fieldKey, bool visible);
  // Every later write to the fields fails inside SQLite; reads still work.
  void refuseFieldWrites();

private:
  QTemporaryDir m_dir;
  std::unique_ptr<CoachDatabase> m_db;
  std::unique_ptr<QQmlApplicationEngine> m_engine;
  QPointer<QQuickWindow> m_window;
  QString m_templateId;
};

} // namespace vantrel::test
