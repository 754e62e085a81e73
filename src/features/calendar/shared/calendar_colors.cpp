#include "features/calendar/shared/calendar_colors.h"

#include "core/theme/colors.h"

#include <algorithm>

namespace vantrel::calendar_colors {
namespace {
const QColor cyan = colors::named(colors::cyan500);
const QColor blue = colors::named(colors::infoBlue);

// The literal's value reduced to 64 bits, or none when the text is not an
// integer literal (optional sign, then digits of the base).
std::optional<quint64> parseLiteral(QString text, int base) {
  text = text.trimmed();
  bool negative = false;
  if (text.startsWith(u'+') || text.startsWith(u'-')) {
    negative = text.startsWith(u'-');
    text.remove(0, 1);
  }
  if (base == 0) {
    base = 10;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
      base = 16;
      text.remove(0, 2);
    }
  }
  if (text.isEmpty())
    return std::nullopt;
  for (QChar c : text) {
    const int digit = c.isDigit() ? c.digitValue()
                      : (base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f')
                          ? c.toLower().unicode() - u'a' + 10
                          : -1;
    if (digit < 0 || digit >= base)
      return std::nullopt;
  }
  bool ok = false;
  const quint64 value = text.toULongLong(&ok, base);
  if (!ok)
    return std::nullopt;
  return negative ? quint64(0) - value : value;
}

QColor fromArgb(quint64 value) {
  return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

// The detail rule's "FF" lands in the alpha byte only with six digits or
// more; with fewer the colour is (nearly) transparent.
bool tooFewDigits(const QString &text) {
  QString digits = text;
  const qsizetype hash = digits.indexOf(u'#');
  if (hash >= 0)
    digits.remove(hash, 1);
  const bool allHex = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
    return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
  });
  return allHex && digits.size() < 6;
}
} // namespace

QColor sidebarColor(const std::optional<QString> &text) {
  if (!text || text->isEmpty())
    return cyan;
  QString literal = *text;
  const qsizetype hash = literal.indexOf(u'#');
  if (hash >= 0)
    literal.replace(hash, 1, QStringLiteral("0xFF"));
  const auto value = parseLiteral(literal, 0);
  return value ? fromArgb(*value) : cyan;
}

QColor detailColor(const QString &text) {
  QString digits = text;
  const qsizetype hash = digits.indexOf(u'#');
  if (hash >= 0)
    digits.remove(hash, 1);
  const auto value = parseLiteral(QStringLiteral("FF") + digits, 16);
  return value ? fromArgb(*value) : blue;
}

QColor gymCardColor(const std::optional<QString> &text) {
  if (!text || tooFewDigits(*text))
    return {};
  return detailColor(*text);
}

} // namespace vantrel::calendar_colors
