#pragma once

#include "core/providers/typed_state.h"
#include "services/update_info.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vantrel {

// A settable UpdateInfo, or none.
class UpdateInfoState : public QObject,
                        public TypedState<UpdateInfoState, std::optional<UpdateInfo>> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by C++")
  // The update; an empty UpdateInfo while none is known.
  Q_PROPERTY(vantrel::UpdateInfo value READ valueOrEmpty WRITE setUpdateInfo NOTIFY valueChanged)
  Q_PROPERTY(bool hasValue READ hasValue NOTIFY valueChanged)

public:
  explicit UpdateInfoState(QObject *parent = nullptr)
      : QObject(parent)
      , TypedState(std::nullopt) {}

  void setUpdateInfo(const UpdateInfo &info) { setValue(info); }

signals:
  void valueChanged();
};

} // namespace vantrel
