#pragma once

// The clients list as the coach narrows it: a proxy over a model with a
// `client` role (ClientListModel) that keeps the clients matching the typed
// query and the chosen filter, in the chosen order.

#include "database/rows.h"
#include "features/clients/client_list_model.h"
#include "features/clients/client_search.h"

#include <QAbstractProxyModel>
#include <QCollatorSortKey>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace vantrel {

class ClientSearchModel : public QAbstractProxyModel {
  Q_OBJECT
  QML_ELEMENT
  // The source, named by its type for QML tooling (which cannot follow the
  // list model's template base to QAbstractItemModel).
  Q_PROPERTY(vantrel::ClientListModel *clients READ clients WRITE setClients NOTIFY clientsChanged)
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  Q_PROPERTY(Filter filter READ filter WRITE setFilter NOTIFY filterChanged)
  Q_PROPERTY(Sort sort READ sort WRITE setSort NOTIFY sortChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  // A filter other than "Wszyscy" hides clients (the sort hides none).
  Q_PROPERTY(bool filterOn READ filterOn NOTIFY filterChanged)
  // What the list says when nothing is left to show of a non-empty source:
  // the search's "Brak klientów pasujących do „…”" or the filter's line;
  // "" while something is shown or the source itself is empty.
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY emptyTextChanged)
  // The filter and sort in words, for the filter button's description.
  Q_PROPERTY(QString choiceText READ choiceText NOTIFY choiceTextChanged)

public:
  enum Filter { AllClients, ActiveClients, ArchivedClients, InvitePending };
  Q_ENUM(Filter)
  enum Sort { BySurname, ByJoinDate, RecentlyAdded };
  Q_ENUM(Sort)

  explicit ClientSearchModel(QObject *parent = nullptr);

  // "Wszyscy", "Aktywni", "Zarchiwizowani", "Zaproszenie oczekuje".
  Q_INVOKABLE static QString filterLabel(vantrel::ClientSearchModel::Filter filter);
  // "Nazwisko", "Data dołączenia", "Ostatnio dodani".
  Q_INVOKABLE static QString sortLabel(vantrel::ClientSearchModel::Sort sort);
  // Active: is_active; archived: not; invitation pending: not yet accepted
  // ("pending" or "sent").
  static bool passes(const Client &client, Filter filter);

  ClientListModel *clients() const { return qobject_cast<ClientListModel *>(sourceModel()); }
  void setClients(ClientListModel *clients);
  QString query() const { return m_query; }
  void setQuery(const QString &query);
  Filter filter() const { return m_filter; }
  void setFilter(Filter filter);
  Sort sort() const { return m_sort; }
  void setSort(Sort sort);
  int count() const { return int(m_rows.size()); }
  bool filterOn() const { return m_filter != AllClients; }
  QString emptyText() const;
  QString choiceText() const;

  // The client shown at `row`.
  const Client &clientAt(int row) const { return m_entries.at(m_rows.at(row)).client; }

  void setSourceModel(QAbstractItemModel *source) override;
  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  bool hasChildren(const QModelIndex &parent = {}) const override;
  QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

signals:
  void clientsChanged();
  void queryChanged();
  void filterChanged();
  void sortChanged();
  void countChanged();
  void emptyTextChanged();
  void choiceTextChanged();

private:
  struct Entry {
    Client client;
    clients::SearchKey key;
  };

  // The source read again: entries, their order, what is shown.
  void rebuild();
  QList<int> sortedEntries() const;
  QList<int> shownOf(const QList<int> &order) const;
  // Brings the rows to `target` (entry indices) by removals, moves and
  // inserts in ranges; `changed` marks entries whose client differs.
  void reach(const QList<int> &target, const QList<bool> &changed = {});
  void announce(int countBefore, const QString &emptyBefore);

  QString m_query;
  clients::SearchQuery m_parsed;
  Filter m_filter = AllClients;
  Sort m_sort = ByJoinDate;
  QHash<int, QByteArray> m_roleNames;
  int m_clientRole = -1;
  QHash<int, int> m_roleProperties; // role → Client property
  bool m_rebuildQueued = false;
  QList<Entry> m_entries; // by source row
  std::vector<QCollatorSortKey> m_surnameKeys;
  std::vector<QCollatorSortKey> m_nameKeys;
  QList<int> m_order; // every entry, in the chosen order
  QList<int> m_rows;  // the entries shown, in order: the proxy's rows
  QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace vantrel
