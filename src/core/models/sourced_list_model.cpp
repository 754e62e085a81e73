#include "core/models/sourced_list_model.h"

#include "core/providers/provider_value.h"

namespace vantrel {

SourcedListModel::SourcedListModel(QObject *parent)
    : CountedListModel(parent) {}

void SourcedListModel::setSource(ProviderValue *source) {
  if (m_source == source)
    return;
  if (m_source)
    disconnect(m_source, nullptr, this, nullptr);
  m_source = source;
  if (m_source)
    connect(m_source, &ProviderValue::changed, this, &SourcedListModel::follow);
  follow();
  emit sourceChanged();
}

void SourcedListModel::follow() {
  if (!m_source) {
    takeValue({});
    return;
  }
  // Reading the state starts the provider's work, as showing it would.
  if (!m_source->hasValue() || m_source->loading())
    return;
  takeValue(m_source->value());
}

} // namespace vantrel
