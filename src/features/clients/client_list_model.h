#pragma once

// The rows of clientsProvider as a list model: the whole row under `client`,
// and its id, name, e-mail and active flag under their own roles. It follows
// every new value of the provider; the provider keeps the loading and error
// states.

#include "database/rows.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class AsyncValue;

class ClientListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(vantrel::AsyncValue *source READ source WRITE setSource NOTIFY sourceChanged)

public:
  enum Role { ClientRole = Qt::UserRole + 1, IdRole, NameRole, EmailRole, IsActiveRole };

  explicit ClientListModel(QObject *parent = nullptr);

  AsyncValue *source() const { return m_source; }
  void setSource(AsyncValue *source);

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

signals:
  void sourceChanged();

private:
  void follow();

  QPointer<AsyncValue> m_source;
  QList<Client> m_clients;
};

} // namespace vantrel
