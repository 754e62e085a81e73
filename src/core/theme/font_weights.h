#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The in-between weights the screens use, as the program font draws them
// (see drawnWeight): `font.weight: FontWeights.demiBold` instead of
// Font.DemiBold, so that a family without such a face shares the glyph cache
// of the face it draws them with.
class FontWeights : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int medium MEMBER m_medium CONSTANT)
  Q_PROPERTY(int demiBold MEMBER m_demiBold CONSTANT)

public:
  explicit FontWeights(QObject *parent = nullptr);

private:
  int m_medium;
  int m_demiBold;
};

} // namespace vantrel
