#pragma once

#include "core/commands/pending_command.h"
#include "core/models/record_list_model.h"
#include "database/rows.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

namespace vantrel {

using FieldListModel = RecordListModel<QuestionnaireField>;

// One section of the editor: its catalogue entry, its counts and its fields
// (a FieldListModel with the role `field` and the QuestionnaireField roles).
struct EditorSection {
  Q_GADGET
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(int visibleCount MEMBER visibleCount)
  Q_PROPERTY(int hiddenCount MEMBER hiddenCount)
  Q_PROPERTY(QAbstractItemModel *fields MEMBER fields)

public:
  QString key;
  QString title;
  QString icon;
  int visibleCount = 0;
  int hiddenCount = 0;
  QAbstractItemModel *fields = nullptr;
  bool operator==(const EditorSection &) const = default;
};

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
  // The sections in display order (EditorSection roles). A reload or a move
  // changes only the rows concerned, so open lists keep their state.
  Q_PROPERTY(QAbstractItemModel *sections READ sectionsModel CONSTANT)
  // The loaded field list: loading and error for the screen's body.
  Q_PROPERTY(vantrel::AsyncValue *fieldsProvider READ fieldsProvider CONSTANT)

public:
  explicit QuestionnaireEditorController(QObject *parent = nullptr);
  QuestionnaireEditorController(QuestionnaireEditorProviders *providers, QObject *parent);

  bool unsavedOrder() const { return m_unsavedOrder; }
  QAbstractItemModel *sectionsModel() { return &m_sections; }
  AsyncValue *fieldsProvider() const;

  // Replaces the working copy with a loaded list: grouped by section (fields
  // of unknown sections left out), each group by ascending order index.
  void _organizeFields(const QList<QuestionnaireField> &fields);
  // Moves a row within its section. newIndex is the drop position counted
  // before the row is taken out, so a drop below the last row is size().
  Q_INVOKABLE void _reorderField(const QString &section, int oldIndex, int newIndex);
  // The keyboard's move (Ctrl+Up, Ctrl+Down): the row at `index` goes
  // `offset` places down (up when negative) within its section, as a drag
  // there would. Past either end nothing moves and no save is offered.
  // Returns whether the row moved.
  Q_INVOKABLE bool _moveField(const QString &section, int index, int offset);

  // Writes positions 0..n-1 for every section, one write at a time.
  // Returns the save in flight, for the button's CommandGate.
  Q_INVOKABLE vantrel::PendingCommand *_saveChanges();
  // Shows or hides one field; the write in flight, for the button's gate.
  Q_INVOKABLE vantrel::PendingCommand *_toggleVisibility(const vantrel::QuestionnaireField &field);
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
  // A transient message for the screen to show.
  void message(const QString &text);
  void addFieldDialogRequested(const QString &templateId);

private:
  void onFieldsChanged();
  void setUnsavedOrder(bool unsaved);
  FieldListModel *fieldModel(const QString &section) const;
  // Brings each section's counts up to its fields.
  void updateCounts();
  static void saveFrom(QPointer<QuestionnaireEditorProviders> providers,
                       QPointer<QuestionnaireEditorController> self,
                       QList<std::pair<QString, int>> writes, qsizetype next,
                       PendingCommand *command);

  QPointer<QuestionnaireEditorProviders> m_providers;
  // The working copy: one field list per catalogue section.
  std::vector<std::unique_ptr<FieldListModel>> m_fields;
  RecordListModel<EditorSection> m_sections;
  // The list the working copy was last filled from; a redraw that brings the
  // same list leaves the working copy alone.
  QList<QuestionnaireField> m_organized;
  bool m_hasOrganized = false;
  bool m_unsavedOrder = false;
};

} // namespace vantrel
