#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vantrel::typescale {

// The font pixel sizes the screens use, by name, largest first.
inline constexpr int display = 44;
inline constexpr int displaySmall = 36;
inline constexpr int headline = 32;
inline constexpr int headlineSmall = 28;
inline constexpr int titleLarge = 24;
inline constexpr int titleMedium = 22;
inline constexpr int title = 20;
inline constexpr int subtitle = 18;
inline constexpr int bodyLarge = 16;
inline constexpr int bodyPlus = 15;
inline constexpr int body = 14;
inline constexpr int label = 13;
inline constexpr int caption = 12;
inline constexpr int small = 11;
inline constexpr int tiny = 10;
inline constexpr int micro = 9;

} // namespace vantrel::typescale

namespace vantrel {

// The type scale for QML: `font.pixelSize: Type.body`.
class TypeScale : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(Type)
  QML_SINGLETON
  Q_PROPERTY(int display MEMBER m_display CONSTANT)
  Q_PROPERTY(int displaySmall MEMBER m_displaySmall CONSTANT)
  Q_PROPERTY(int headline MEMBER m_headline CONSTANT)
  Q_PROPERTY(int headlineSmall MEMBER m_headlineSmall CONSTANT)
  Q_PROPERTY(int titleLarge MEMBER m_titleLarge CONSTANT)
  Q_PROPERTY(int titleMedium MEMBER m_titleMedium CONSTANT)
  Q_PROPERTY(int title MEMBER m_title CONSTANT)
  Q_PROPERTY(int subtitle MEMBER m_subtitle CONSTANT)
  Q_PROPERTY(int bodyLarge MEMBER m_bodyLarge CONSTANT)
  Q_PROPERTY(int bodyPlus MEMBER m_bodyPlus CONSTANT)
  Q_PROPERTY(int body MEMBER m_body CONSTANT)
  Q_PROPERTY(int label MEMBER m_label CONSTANT)
  Q_PROPERTY(int caption MEMBER m_caption CONSTANT)
  Q_PROPERTY(int small MEMBER m_small CONSTANT)
  Q_PROPERTY(int tiny MEMBER m_tiny CONSTANT)
  Q_PROPERTY(int micro MEMBER m_micro CONSTANT)

public:
  using QObject::QObject;

private:
  int m_display = typescale::display;
  int m_displaySmall = typescale::displaySmall;
  int m_headline = typescale::headline;
  int m_headlineSmall = typescale::headlineSmall;
  int m_titleLarge = typescale::titleLarge;
  int m_titleMedium = typescale::titleMedium;
  int m_title = typescale::title;
  int m_subtitle = typescale::subtitle;
  int m_bodyLarge = typescale::bodyLarge;
  int m_bodyPlus = typescale::bodyPlus;
  int m_body = typescale::body;
  int m_label = typescale::label;
  int m_caption = typescale::caption;
  int m_small = typescale::small;
  int m_tiny = typescale::tiny;
  int m_micro = typescale::micro;
};

} // namespace vantrel
