/*
 * Sets the flag before signalling; repeated cancels do nothing.
 */
#include "services/cancellation.h"

namespace vantrel {

void Cancellation::cancel() {
  if (m_cancelled)
    return;
  m_cancelled = true;
  emit cancelled();
}

} // namespace vantrel

#include "moc_cancellation.cpp"
