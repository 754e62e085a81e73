/*
 * Builds the fixed list of colour presets once and looks entries up by id. preset() turns literals
 * into a ColorPreset, all() keeps the list in a static, and getById() searches it and returns a
 * copy.
 */
#include "core/theme/color_presets.h"

namespace vantrel {
namespace {
// Colours are written 0xAARRGGBB and the alpha is kept, so a literal without its leading FF would
// be fully transparent. The icon is not set here and keeps its default.
ColorPreset preset(const char *id, const char *name, QRgb primary, QRgb light, QRgb dark,
                   QRgb accent, QList<QRgb> gradient) {
  ColorPreset p;
  p.id = QString::fromLatin1(id);
  p.name = QString::fromLatin1(name);
  p.primary = QColor::fromRgba(primary);
  p.primaryLight = QColor::fromRgba(light);
  p.primaryDark = QColor::fromRgba(dark);
  p.accent = QColor::fromRgba(accent);
  for (QRgb c : gradient)
    p.gradientColors.append(QColor::fromRgba(c));
  return p;
}
} // namespace

const QList<ColorPreset> &ColorPresets::all() {
  static const QList<ColorPreset> presets{
      preset("blue", "Blue", 0xFF1565C0, 0xFF42A5F5, 0xFF0D47A1, 0xFF00BCD4,
             {0xFF1565C0, 0xFF0D47A1, 0xFF00BCD4}),
      preset("purple", "Purple", 0xFF8B5CF6, 0xFFA78BFA, 0xFF7C3AED, 0xFFEC4899,
             {0xFF8B5CF6, 0xFF6366F1, 0xFFEC4899}),
      preset("green", "Green", 0xFF10B981, 0xFF34D399, 0xFF059669, 0xFF06B6D4,
             {0xFF10B981, 0xFF059669, 0xFF06B6D4}),
      preset("cyan", "Cyan", 0xFF06B6D4, 0xFF22D3EE, 0xFF0891B2, 0xFF8B5CF6,
             {0xFF06B6D4, 0xFF0EA5E9, 0xFF8B5CF6}),
      preset("orange", "Orange", 0xFFF97316, 0xFFFB923C, 0xFFEA580C, 0xFFFBBF24,
             {0xFFF97316, 0xFFFB923C, 0xFFFBBF24}),
      preset("red", "Red", 0xFFEF4444, 0xFFF87171, 0xFFDC2626, 0xFFF59E0B,
             {0xFFEF4444, 0xFFF97316, 0xFFF59E0B}),
  };
  return presets;
}

ColorPreset ColorPresets::getById(const QString &id) {
  const auto &presets = all();
  for (const ColorPreset &p : presets) {
    if (p.id == id)
      return p;
  }
  // The fallback goes by position, so blue has to stay the first entry.
  return presets.first();
}

} // namespace vantrel

#include "moc_color_presets.cpp"
