#pragma once

// The lists the new-booking dialog chooses from: the active clients, found
// by a typed filter, and the slot types and gyms as choice chips.

#include "core/models/record_list_model.h"
#include "database/rows.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

struct ClientChoice {
  Q_GADGET
  Q_PROPERTY(QString choiceId MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString email MEMBER email)

public:
  QString id;
  QString name;  // one line, as shown
  QString email; // one line, as shown
  friend bool operator==(const ClientChoice &, const ClientChoice &) = default;
};

// The active clients by name whose name or e-mail holds the filter, letter
// case and Polish diacritics aside ("lukasz" finds "Łukasz").
class BookingClientsModel : public RecordListModel<ClientChoice> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by NewBookingForm")
  Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
  explicit BookingClientsModel(QObject *parent = nullptr);

  // Keeps the active ones, ordered by name.
  void setClients(const QList<Client> &clients);
  QString filter() const { return m_filter; }
  void setFilter(const QString &filter);
  // The shown client, or none.
  const ClientChoice *find(const QString &id) const;
  Q_INVOKABLE int indexOf(const QString &id) const;
  // The id of the shown row `row`; empty outside the list.
  Q_INVOKABLE QString idAt(int row) const;

  // Lower case without diacritics: what the filter compares.
  static QString folded(const QString &text);

signals:
  void filterChanged();

private:
  void refilter();
  QList<ClientChoice> m_all;
  QString m_filter;
};

// A slot type or a gym as a chip: its label and a second line.
struct BookingChoice {
  Q_GADGET
  Q_PROPERTY(QString choiceId MEMBER id)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString detail MEMBER detail)

public:
  QString id;
  QString label;
  QString detail;
  friend bool operator==(const BookingChoice &, const BookingChoice &) = default;
};

class BookingChoicesModel : public RecordListModel<BookingChoice> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by NewBookingForm")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
  explicit BookingChoicesModel(QObject *parent = nullptr);
  bool contains(const QString &id) const;
};

} // namespace vantrel
