#pragma once

#include "core/models/record_list_model.h"
#include "database/rows.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

class AsyncValue;

// The client rows of a one-shot list provider (clientsProvider) as a model: roles are the Client
// fields plus `client`, the whole row. It follows every new value of the provider with fine-grained
// changes; the provider keeps the loading and error states.
class ClientListModel : public RecordListModel<Client> {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(vantrel::AsyncValue *source READ source WRITE setSource NOTIFY sourceChanged)

public:
  explicit ClientListModel(QObject *parent = nullptr);

  AsyncValue *source() const { return m_source; }
  void setSource(AsyncValue *source);

signals:
  void sourceChanged();

private:
  void follow();

  QPointer<AsyncValue> m_source;
};

} // namespace vantrel
