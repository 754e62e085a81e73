/*
 * Keeps its own copy of the source's clients and shows a filtered, sorted part of it as a flat
 * list. m_entries holds the clients by source row, m_order all entry indices in the chosen order,
 * and m_rows the indices shown. A source change queues one rebuild(), which reads everything again
 * and sorts, while a new query or filter only goes through the existing m_order. Both end in
 * reach(), which edits m_rows in steps with matching row signals; a new sort replaces m_rows
 * inside a layout change instead.
 */
#include "features/clients/client_search_model.h"

#include "core/ui/display_text.h"

#include <QCollator>
#include <QLocale>
#include <QMetaProperty>
#include <algorithm>
#include <numeric>

namespace vantrel {

namespace {

QCollator &polishCollator() {
  // Built on the first call and then reused, so that all sort keys come from one collator and can
  // be compared with each other.
  static QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
  return collator;
}

// The name's last word: "Anna Maria Nowak" sorts under "Nowak".
QString surnameOf(const QString &name) {
  // Trimmed first, because a trailing space would otherwise leave an empty surname.
  const QString trimmed = name.trimmed();
  const qsizetype space = trimmed.lastIndexOf(u' ');
  return space < 0 ? trimmed : trimmed.mid(space + 1);
}

} // namespace

ClientSearchModel::ClientSearchModel(QObject *parent)
    : QAbstractProxyModel(parent) {}

QString ClientSearchModel::filterLabel(Filter filter) {
  switch (filter) {
  case AllClients:
    break;
  case ActiveClients:
    return QStringLiteral("Aktywni");
  case ArchivedClients:
    return QStringLiteral("Zarchiwizowani");
  case InvitePending:
    return QStringLiteral("Zaproszenie oczekuje");
  }
  // Reached for AllClients and for a number outside the enum.
  return QStringLiteral("Wszyscy");
}

QString ClientSearchModel::sortLabel(Sort sort) {
  switch (sort) {
  case BySurname:
    return QStringLiteral("Nazwisko");
  case ByJoinDate:
    break;
  case RecentlyAdded:
    return QStringLiteral("Ostatnio dodani");
  }
  return QStringLiteral("Data dołączenia");
}

bool ClientSearchModel::passes(const Client &client, Filter filter) {
  switch (filter) {
  case AllClients:
    return true;
  case ActiveClients:
    return client.isActive();
  case ArchivedClients:
    return !client.isActive();
  case InvitePending:
    return client.inviteStatus() != QStringLiteral("accepted");
  }
  return true;
}

void ClientSearchModel::setQuery(const QString &query) {
  if (query == m_query)
    return;
  // Both values are read before anything changes, since announce() can only tell a difference from
  // them. The empty text quotes the query, so it may change while the count stays 0.
  const int countBefore = count();
  const QString emptyBefore = emptyText();
  m_query = query;
  m_parsed = clients::parseQuery(query);
  // The order does not depend on the query, so filtering m_order again is enough and nothing is
  // sorted.
  reach(shownOf(m_order));
  emit queryChanged();
  announce(countBefore, emptyBefore);
}

void ClientSearchModel::setFilter(Filter filter) {
  if (filter == m_filter)
    return;
  const int countBefore = count();
  const QString emptyBefore = emptyText();
  m_filter = filter;
  reach(shownOf(m_order));
  emit filterChanged();
  emit choiceTextChanged();
  announce(countBefore, emptyBefore);
}

void ClientSearchModel::setSort(Sort sort) {
  if (sort == m_sort)
    return;
  m_sort = sort;
  // The same rows in another order: a layout change, so a view keeps its
  // delegates and rebinds them.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Collected only after the signal above, because views may create persistent indexes in response
  // to it.
  const QModelIndexList before = persistentIndexList();
  QList<int> entriesBefore;
  // Row numbers lose their meaning in the new order, entry indices do not. If row 0 shows entry 4
  // and entry 4 lands in row 2, the index moves from row 0 to row 2.
  for (const QModelIndex &index : before)
    entriesBefore << m_rows.at(index.row());
  m_order = sortedEntries();
  m_rows = shownOf(m_order);
  // Hidden entries keep -1. The sort does not change which entries are shown, so each one
  // remembered above has a row again.
  QList<int> rowOf(m_entries.size(), -1);
  for (int row = 0; row < m_rows.size(); ++row)
    rowOf[m_rows.at(row)] = row;
  QModelIndexList after;
  for (int entry : entriesBefore)
    after << index(rowOf.at(entry), 0);
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  emit sortChanged();
  emit choiceTextChanged();
}

QString ClientSearchModel::emptyText() const {
  if (!m_rows.isEmpty() || m_entries.isEmpty())
    return {};
  // With both a query and a filter on, the message speaks of the query.
  if (!m_parsed.isEmpty())
    return QStringLiteral("Brak klientów pasujących do „%1”")
        .arg(DisplayText::line(m_query.simplified()));
  return QStringLiteral("Brak klientów w widoku „%1”").arg(filterLabel(m_filter));
}

QString ClientSearchModel::choiceText() const {
  return QStringLiteral("Filtr: %1, sortowanie: %2").arg(filterLabel(m_filter), sortLabel(m_sort));
}

void ClientSearchModel::announce(int countBefore, const QString &emptyBefore) {
  if (count() != countBefore)
    emit countChanged();
  if (emptyText() != emptyBefore)
    emit emptyTextChanged();
}

void ClientSearchModel::setClients(ClientListModel *clients) {
  if (clients == sourceModel())
    return;
  setSourceModel(clients);
  emit clientsChanged();
}

void ClientSearchModel::setSourceModel(QAbstractItemModel *source) {
  if (source == sourceModel())
    return;
  for (const QMetaObject::Connection &connection : m_sourceConnections)
    disconnect(connection);
  m_sourceConnections.clear();
  QAbstractProxyModel::setSourceModel(source);
  // Role names and property numbers are looked up once per source, so data() needs no search by
  // name. Without a `client` role m_clientRole is -1 and rebuild() keeps no entries.
  m_roleNames = source ? source->roleNames() : QHash<int, QByteArray>();
  m_clientRole = m_roleNames.key(QByteArrayLiteral("client"), -1);
  m_roleProperties.clear();
  for (auto role = m_roleNames.cbegin(); role != m_roleNames.cend(); ++role)
    m_roleProperties.insert(role.key(),
                            Client::staticMetaObject.indexOfProperty(role.value().constData()));
  if (source) {
    // A change of the source (a reload after a write, which may come as
    // many row signals) is taken whole once they are all in: the rows are
    // matched by client id, so a view keeps what stays.
    const auto again = [this] {
      // If a reload sends 20 row signals in a row, the first queues the rebuild and the other 19
      // return here.
      if (m_rebuildQueued)
        return;
      m_rebuildQueued = true;
      QMetaObject::invokeMethod(this, &ClientSearchModel::rebuild, Qt::QueuedConnection);
    };
    m_sourceConnections = {
        connect(source, &QAbstractItemModel::rowsInserted, this, again),
        connect(source, &QAbstractItemModel::rowsRemoved, this, again),
        connect(source, &QAbstractItemModel::rowsMoved, this, again),
        connect(source, &QAbstractItemModel::dataChanged, this, again),
        connect(source, &QAbstractItemModel::modelReset, this, again),
        connect(source, &QAbstractItemModel::layoutChanged, this, again),
    };
  }
  // Called directly, so the new source's rows are in place when the setter returns. A rebuild
  // still queued by the old source then merely reads the current one again.
  rebuild();
}

void ClientSearchModel::rebuild() {
  // Cleared first, so that a source change from here on can queue another rebuild.
  m_rebuildQueued = false;
  const int countBefore = count();
  const QString emptyBefore = emptyText();
  QAbstractItemModel *source = sourceModel();
  QList<Entry> fresh;
  // With no source, or one without the role, `fresh` stays empty and all rows are removed below.
  if (source && m_clientRole >= 0) {
    const int rows = source->rowCount();
    fresh.reserve(rows);
    for (int row = 0; row < rows; ++row) {
      const Client client = source->index(row, 0).data(m_clientRole).value<Client>();
      fresh.append({client, clients::searchKeyOf(client)});
    }
  }
  // Old rows find their new entry by id, so ids have to be unique: a repeated one would lead two
  // rows to the same entry.
  QHash<QString, int> freshById;
  freshById.reserve(fresh.size());
  for (int i = 0; i < fresh.size(); ++i)
    freshById.insert(fresh.at(i).client.id(), i);

  // Rows whose client went leave first, while the rows still read the old
  // entries; the rest then point at the new ones.
  QList<char> kept(m_entries.size(), 0);
  for (int e = 0; e < m_entries.size(); ++e)
    kept[e] = freshById.contains(m_entries.at(e).client.id());
  // Going from the end keeps the lower row numbers valid while ranges are removed. If B and C went
  // from A, B, C, D, `last` is 2 and i stops at 0, so rows 1 to 2 leave in one signal.
  for (int i = int(m_rows.size()) - 1; i >= 0;) {
    if (kept.at(m_rows.at(i))) {
      --i;
      continue;
    }
    const int last = i;
    while (i >= 0 && !kept.at(m_rows.at(i)))
      --i;
    beginRemoveRows({}, i + 1, last);
    m_rows.remove(i + 1, last - i);
    endRemoveRows();
  }
  QList<bool> changed(fresh.size(), false);
  // Each remaining row keeps its client and its place and only gets the new entry index, so no row
  // signal is due. Nothing may be emitted between here and the swap of m_entries, as m_rows and
  // m_entries do not fit together until then.
  for (int &entry : m_rows) {
    const Entry &old = m_entries.at(entry);
    entry = freshById.value(old.client.id());
    // Noted now, while the old client can still be compared; reach() reports it once the rows are
    // in their final places.
    changed[entry] = !(fresh.at(entry).client == old.client);
  }
  m_entries = std::move(fresh);

  QCollator &collator = polishCollator();
  // Both key lists run parallel to m_entries and must be filled before sortedEntries() reads them.
  // A key is made once per client, which spares the sort a full collation at each comparison.
  m_surnameKeys.clear();
  m_nameKeys.clear();
  m_surnameKeys.reserve(m_entries.size());
  m_nameKeys.reserve(m_entries.size());
  for (const Entry &entry : std::as_const(m_entries)) {
    m_surnameKeys.push_back(collator.sortKey(surnameOf(entry.client.name())));
    m_nameKeys.push_back(collator.sortKey(entry.client.name()));
  }
  m_order = sortedEntries();
  // The rows are still in the old order and may hold clients that no longer pass the query or
  // filter; this settles both.
  reach(shownOf(m_order), changed);
  announce(countBefore, emptyBefore);
}

QList<int> ClientSearchModel::sortedEntries() const {
  QList<int> order(m_entries.size());
  // Starts from the source order, which the stable sorts below keep for clients that compare
  // equal.
  std::iota(order.begin(), order.end(), 0);
  switch (m_sort) {
  case BySurname:
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
      // "Jan Nowak" and "Anna Nowak" tie on the surname, so the whole name decides and Anna comes
      // first.
      const int bySurname = m_surnameKeys[size_t(a)].compare(m_surnameKeys[size_t(b)]);
      if (bySurname != 0)
        return bySurname < 0;
      return m_nameKeys[size_t(a)].compare(m_nameKeys[size_t(b)]) < 0;
    });
    break;
  case ByJoinDate:
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
      return m_entries.at(a).client.joinedAt() < m_entries.at(b).client.joinedAt();
    });
    break;
  case RecentlyAdded:
    // The store lists clients in the order they were added.
    std::reverse(order.begin(), order.end());
    break;
  }
  return order;
}

// Reads m_filter and m_parsed, so a setter has to store its new value before calling this. The
// result follows `order`.
QList<int> ClientSearchModel::shownOf(const QList<int> &order) const {
  QList<int> shown;
  shown.reserve(order.size());
  for (int entry : order) {
    const Entry &e = m_entries.at(entry);
    if (passes(e.client, m_filter) && clients::matches(e.key, m_parsed))
      shown.append(entry);
  }
  return shown;
}

void ClientSearchModel::reach(const QList<int> &target, const QList<bool> &changed) {
  // m_rows must already hold indices into the current m_entries, and `target` may name an entry
  // only once.
  const qsizetype entries = m_entries.size();
  QList<char> wanted(entries, 0);
  for (int entry : target)
    wanted[entry] = 1;
  for (int i = int(m_rows.size()) - 1; i >= 0;) {
    if (wanted.at(m_rows.at(i))) {
      --i;
      continue;
    }
    const int last = i;
    while (i >= 0 && !wanted.at(m_rows.at(i)))
      --i;
    beginRemoveRows({}, i + 1, last);
    m_rows.remove(i + 1, last - i);
    endRemoveRows();
  }
  // What is left of m_rows is part of `target`, so the next loop has only to insert and move.
  QList<char> present(entries, 0);
  for (int entry : std::as_const(m_rows))
    present[entry] = 1;
  // Rows before i already equal `target`. From rows 2, 0, 3 to target 0, 1, 4, 3, 2: entry 0 moves
  // to the front, 1 and 4 are inserted together at row 1, then 3 moves ahead of 2.
  for (int i = 0; i < target.size();) {
    if (i < m_rows.size() && m_rows.at(i) == target.at(i)) {
      ++i;
      continue;
    }
    if (!present.at(target.at(i))) {
      int end = i;
      while (end < target.size() && !present.at(target.at(end)))
        ++end;
      beginInsertRows({}, i, end - 1);
      // The zeros only make room; they are overwritten before endInsertRows() lets a view read the
      // new rows.
      m_rows.insert(i, end - i, 0);
      for (int k = i; k < end; ++k) {
        m_rows[k] = target.at(k);
        present[target.at(k)] = 1;
      }
      endInsertRows();
      i = end;
      continue;
    }
    // A kept client whose place changed (an edited name).
    const int from = int(m_rows.indexOf(target.at(i), i + 1));
    beginMoveRows({}, from, from, {}, i);
    m_rows.move(from, i);
    endMoveRows();
    ++i;
  }
  // A new query or filter passes no marks, because the clients themselves are the same.
  if (changed.isEmpty())
    return;
  for (int i = 0; i < m_rows.size();) {
    if (!changed.at(m_rows.at(i))) {
      ++i;
      continue;
    }
    // Neighbouring changed rows share one signal: changes in rows 1, 2 and 5 give the ranges 1 to
    // 2 and 5 to 5.
    const int first = i;
    while (i < m_rows.size() && changed.at(m_rows.at(i)))
      ++i;
    emit dataChanged(index(first, 0), index(i - 1, 0));
  }
}

QModelIndex ClientSearchModel::index(int row, int column, const QModelIndex &parent) const {
  if (parent.isValid() || column != 0 || row < 0 || row >= m_rows.size())
    return {};
  return createIndex(row, column);
}

QModelIndex ClientSearchModel::parent(const QModelIndex &) const {
  return {};
}

int ClientSearchModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_rows.size());
}

int ClientSearchModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 1;
}

bool ClientSearchModel::hasChildren(const QModelIndex &parent) const {
  // Answered from the shown rows, because the base class would ask the source, which still has
  // rows when the filter hides them all.
  return !parent.isValid() && !m_rows.isEmpty();
}

// The source row is the one seen at the last rebuild, so it can lag behind while another is
// queued.
QModelIndex ClientSearchModel::mapToSource(const QModelIndex &proxyIndex) const {
  if (!sourceModel() || !proxyIndex.isValid() || proxyIndex.row() >= m_rows.size())
    return {};
  // Entries are kept by source row.
  return sourceModel()->index(m_rows.at(proxyIndex.row()), 0);
}

QModelIndex ClientSearchModel::mapFromSource(const QModelIndex &sourceIndex) const {
  if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel())
    return {};
  // A client hidden by the query or filter has no row here and maps to an invalid index.
  const qsizetype row = m_rows.indexOf(sourceIndex.row());
  return row < 0 ? QModelIndex() : index(int(row), 0);
}

QVariant ClientSearchModel::data(const QModelIndex &index, int role) const {
  // clientAt() does not check its row, so an index that is invalid, out of range or from another
  // model has to be turned away first.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  // Read from the entry, not the source: between a source change and the
  // rebuild that follows it the source's rows have moved on.
  const Client &client = clientAt(index.row());
  if (role == m_clientRole)
    return QVariant::fromValue(client);
  // An unknown role, or one that matches no Client property, gives -1 and so an empty value.
  const int property = m_roleProperties.value(role, -1);
  return property < 0 ? QVariant()
                      : Client::staticMetaObject.property(property).readOnGadget(&client);
}

QHash<int, QByteArray> ClientSearchModel::roleNames() const {
  // The copy taken in setSourceModel(), so the names stay in step with m_clientRole and
  // m_roleProperties.
  return m_roleNames;
}

} // namespace vantrel

#include "moc_client_search_model.cpp"
