/*
 * Feeds a list from a provider: each changed() of the source runs follow(), which hands its value
 * to takeValue() but leaves the rows alone while the source loads or has none.
 */
#include "core/models/sourced_list_model.h"

#include "core/providers/provider_value.h"

namespace vantrel {

SourcedListModel::SourcedListModel(QObject *parent)
    : CountedListModel(parent) {}

void SourcedListModel::setSource(ProviderValue *source) {
  if (m_source.get() == source)
    return;
  m_source.follow(source, this, [this] { follow(); });
  // The watch reports only later changes, so a value the source already holds is taken here.
  follow();
  emit sourceChanged();
}

void SourcedListModel::follow() {
  ProviderValue *source = m_source.get();
  if (!source) {
    takeValue({});
    return;
  }
  // Reading the state starts the provider's work, as showing it would.
  if (!source->hasValue() || source->loading())
    return;
  takeValue(source->value());
}

} // namespace vantrel

#include "moc_sourced_list_model.cpp"
