#pragma once

#include "core/models/counted_list_model.h"
#include "core/providers/provider_value.h"
#include "core/providers/provider_watch.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A concrete model over a template base repeats the QML-visible properties:
// QML tooling cannot follow a template base class.
#define VANTREL_SOURCED_LIST_PROPERTIES                                                            \
  Q_PROPERTY(vantrel::ProviderValue *source READ source WRITE setSource NOTIFY sourceChanged)      \
  Q_PROPERTY(int count READ count NOTIFY countChanged)

namespace vantrel {

// The QObject side of a list that follows a provider (a one-shot value or a
// stream): every new value of `source` reaches takeValue(). A reload keeps
// the rows on screen until its value arrives; the provider itself keeps the
// loading and error states, which a screen reads from it.
class SourcedListModel : public CountedListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(vantrel::ProviderValue *source READ source WRITE setSource NOTIFY sourceChanged)

public:
  explicit SourcedListModel(QObject *parent = nullptr);

  ProviderValue *source() const { return m_source.get(); }
  void setSource(ProviderValue *source);

signals:
  void sourceChanged();

protected:
  // An invalid value means no source: the list empties.
  virtual void takeValue(const QVariant &value) = 0;

private:
  void follow();

  ProviderWatch m_source;
};

} // namespace vantrel
