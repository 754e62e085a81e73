#pragma once

#include "core/providers/typed_state.h"
#include "database/rows.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// A settable Client, or none.
class ClientState : public QObject, public TypedState<ClientState, std::optional<Client>> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")
  // The client; an empty Client while none is set.
  Q_PROPERTY(vantrel::Client value READ valueOrEmpty WRITE setClient NOTIFY valueChanged)
  Q_PROPERTY(bool hasValue READ hasValue NOTIFY valueChanged)

public:
  explicit ClientState(QObject *parent = nullptr)
      : QObject(parent)
      , TypedState(std::nullopt) {}

  void setClient(const Client &client) { setValue(client); }

signals:
  void valueChanged();
};

} // namespace vantrel
