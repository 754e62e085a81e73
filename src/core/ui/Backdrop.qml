pragma Singleton
import QtQuick

// The gradient painted behind every page (the main screen's GradientFill).
// Frosted cards paint the part of it that lies behind them.
QtObject {
    property Item item: null
}
