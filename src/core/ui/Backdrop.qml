pragma Singleton
import QtQuick

// The item painted behind every page (the main screen's gradient). Frosted
// cards blur the part of it that lies behind them.
QtObject {
    property Item item: null
}
