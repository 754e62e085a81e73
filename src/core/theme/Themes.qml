pragma Singleton
import QtQuick
import Vantrel

// The two looks as the screens use them: the dark one follows the selected
// colour preset, the light one is fixed. Shared controls pick one by the
// Material theme they inherit, so a dialog opened inside the main screen is
// dark and one opened from the root is light.
QtObject {
    readonly property colorPreset preset: ColorPresets.getById(CoachProviders.colorPresetProvider.state)
    readonly property appTheme dark: CryptoTheme.darkThemeFromPreset(preset)
    readonly property appTheme light: CoachTheme.light

    // Set on the root of every tree of controls (the page stack, each
    // dialog): the style draws button texts in capitals unless told
    // otherwise, and popups inherit nothing from the screen that opens them.
    readonly property font controlsFont: Qt.font({
            capitalization: Font.MixedCase
        })

    function of(isDark: bool): appTheme {
        return isDark ? dark : light;
    }
}
