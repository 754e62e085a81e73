#include "core/theme/font_weights.h"

#include "core/theme/program_font.h"

#include <QGuiApplication>

namespace vantrel {

// Made on first use from QML, after start-up has set the program font.
FontWeights::FontWeights(QObject *parent)
    : QObject(parent)
    , m_medium(drawnWeight(QGuiApplication::font(), QFont::Medium))
    , m_demiBold(drawnWeight(QGuiApplication::font(), QFont::DemiBold)) {}

} // namespace vantrel

#include "moc_font_weights.cpp"
