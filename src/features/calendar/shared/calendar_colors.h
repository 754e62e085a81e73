#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace vantrel::calendar_colors {

// Sidebar rule (gym dots): none or "" gives cyan; otherwise the first "#"
// becomes "0xFF" and the text is read as an integer literal, hexadecimal
// after "0x", decimal otherwise; anything else gives cyan. The low 32 bits
// are ARGB.
QColor sidebarColor(const std::optional<QString> &text);

// Booking detail rule (gym card): the first "#" is dropped, "FF" put in
// front and the text read as hexadecimal; anything else gives blue.
QColor detailColor(const QString &text);

// The gym card's colour: invalid (no colour) for none and for a text of
// fewer than six hexadecimal digits after its "#" ("", "#", "123"), which
// the detail rule would turn into a (nearly) transparent colour that hides
// the card's title, icon and bar.
QColor gymCardColor(const std::optional<QString> &text);

} // namespace vantrel::calendar_colors
