#pragma once

// The edit-client dialog's state: the client's name, e-mail, phone and notes
// as the coach changes them, and saving them as one partial update. A client
// that came from the backend keeps its name, e-mail and phone as the client
// gave them (the next sync would write them again): only its notes are saved.

#include "core/commands/pending_command.h"
#include "database/rows.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class EditClientController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The client as it was when the dialog opened.
  Q_PROPERTY(vantrel::Client client READ client WRITE setClient NOTIFY clientChanged)
  // Came from the backend (supabase_id set): name, e-mail and phone read only.
  Q_PROPERTY(bool synced READ synced NOTIFY clientChanged)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
  Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
  Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY changed)
  Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
  // Shown in red; "" for none.
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
  // The longest name the table takes, in its own count (UTF-16 units).
  static constexpr qsizetype nameLimit = 100;

  explicit EditClientController(QObject *parent = nullptr);

  // Why a name cannot be stored, "" when it can: trimmed, 1 to 100 characters.
  static QString nameProblem(const QString &name);
  // The change set a save writes: name, e-mail, phone and notes for a local
  // client, only the notes for a synced one. Texts are trimmed (the notes
  // only to see whether any are left); an empty phone or notes is NULL.
  static ClientsCompanion changesOf(const Client &client, const QString &name, const QString &email,
                                    const QString &phone, const QString &notes);

  Client client() const { return m_client; }
  void setClient(const Client &client);
  bool synced() const;
  QString name() const { return m_name; }
  void setName(const QString &name);
  QString email() const { return m_email; }
  void setEmail(const QString &email);
  QString phone() const { return m_phone; }
  void setPhone(const QString &phone);
  QString notes() const { return m_notes; }
  void setNotes(const QString &notes);
  QString error() const { return m_error; }
  bool saving() const { return m_saving; }

  // Checks the name, writes the change set, reads the client back and
  // emits saved() with it; the list is re-read. A bad name or a failed
  // write sets the error and writes nothing. The work in flight (null when
  // none started), for the dialog's CommandGate.
  Q_INVOKABLE vantrel::PendingCommand *save();

signals:
  void clientChanged();
  void changed();
  void saved(const vantrel::Client &client);

private:
  void assign(QString &field, const QString &value);
  void fail(const QString &error);

  Client m_client;
  QString m_name;
  QString m_email;
  QString m_phone;
  QString m_notes;
  QString m_error;
  bool m_saving = false;
};

} // namespace vantrel
