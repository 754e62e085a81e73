#pragma once

#include "database/rows.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class AsyncValue;
class QuestionnaireEditorProviders;

// The questionnaire editor's state and actions: the working copy of each
// section's fields, the unsaved-order flag, and the writes behind the
// screen's buttons and dialogs. It lives as long as the screen; writes
// already started finish (and invalidate the list) after the screen is gone.
class QuestionnaireEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool unsavedOrder READ unsavedOrder NOTIFY unsavedOrderChanged)
  // One entry per section in display order: {key, title, icon, fields
  // (QuestionnaireField values in working-copy order), visibleCount, hiddenCount}.
  Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
  // The loaded field list: loading and error for the screen's body.
  Q_PROPERTY(vantrel::AsyncValue *fieldsProvider READ fieldsProvider CONSTANT)
  // {key: title} pairs in display order, as the add dialog offers them.
  Q_PROPERTY(QVariantList sectionTitles READ sectionTitles CONSTANT)

public:
  explicit QuestionnaireEditorController(QObject *parent = nullptr);
  QuestionnaireEditorController(QuestionnaireEditorProviders *providers, QObject *parent);

  bool unsavedOrder() const { return m_unsavedOrder; }
  QVariantList sections() const;
  QVariantList sectionTitles() const;
  AsyncValue *fieldsProvider() const;

  // Working copy, by section key in display order.
  QList<QuestionnaireField> sectionFields(const QString &section) const;

  // Replaces the working copy with a loaded list: grouped by section (fields
  // of unknown sections left out), each group by ascending order index.
  void _organizeFields(const QList<QuestionnaireField> &fields);
  // Moves a row within its section. newIndex is the drop position counted
  // before the row is taken out, so a drop below the last row is size().
  Q_INVOKABLE void _reorderField(const QString &section, int oldIndex, int newIndex);

  // Writes positions 0..n-1 for every section, one write at a time.
  Q_INVOKABLE void _saveChanges();
  Q_INVOKABLE void _toggleVisibility(const vantrel::QuestionnaireField &field);
  // The writes behind the confirmed delete, the edit dialog's result and the
  // add dialog's result.
  Q_INVOKABLE void deleteField(const vantrel::QuestionnaireField &field);
  Q_INVOKABLE void updateField(const vantrel::QuestionnaireField &field, const QVariantMap &result);
  Q_INVOKABLE void addField(const QString &templateId, const QVariantMap &result);
  // Awaits the default template, then asks for the add dialog; without a
  // template nothing happens.
  Q_INVOKABLE void requestAddField();

signals:
  void unsavedOrderChanged();
  void sectionsChanged();
  // A transient message for the screen to show.
  void message(const QString &text);
  void addFieldDialogRequested(const QString &templateId);

private:
  void onFieldsChanged();
  void setUnsavedOrder(bool unsaved);
  static void saveFrom(QPointer<QuestionnaireEditorProviders> providers,
                       QPointer<QuestionnaireEditorController> self,
                       QList<std::pair<QString, int>> writes, qsizetype next);

  QPointer<QuestionnaireEditorProviders> m_providers;
  QHash<QString, QList<QuestionnaireField>> m_workingCopy;
  // The list the working copy was last filled from; a redraw that brings the
  // same list leaves the working copy alone.
  QList<QuestionnaireField> m_organized;
  bool m_hasOrganized = false;
  bool m_unsavedOrder = false;
};

} // namespace vantrel
