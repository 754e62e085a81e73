/*
 * Checks the colour presets, the notifier that follows the stored preset, the colour arithmetic,
 * the dark and light themes, and the weight a font is asked for. Most checks are tables: a _data
 * slot fills the rows and the slot of the same name runs once per row. The presets feed the other
 * parts, since the notifier holds only an id that getById turns into colours, and the dark theme
 * is built from such a preset. The stored preferences are the state the tests share, and they are
 * emptied after each run so that no row depends on an earlier one.
 */
#include "core/preferences.h"
#include "core/theme/coach_theme.h"
#include "core/theme/color_preset_notifier.h"
#include "core/theme/color_presets.h"
#include "core/theme/colors.h"
#include "core/theme/crypto_theme.h"
#include "core/theme/program_font.h"
#include "support/test_support.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;

// m_home is built together with the test object, so it is in place before the first slot runs and
// stays until the last one has finished.
class ThemeTest : public QObject {
  Q_OBJECT
  test::IsolatedHome m_home;

private slots:
  // Qt Test calls this after every data row, also after a failed one, so a preset id stored by one
  // row is gone before the next notifier reads the preference.
  void cleanup() { openPreferences()->clear(); }

  void getByIdMatchesExactly_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blue") << "blue"
                          << "blue";
    QTest::newRow("purple") << "purple"
                            << "purple";
    QTest::newRow("red, last entry") << "red"
                                     << "red";
    QTest::newRow("wrong case falls back") << "Blue"
                                           << "blue";
    // A lookup that ignored case or also matched names would return purple here. The exact one
    // finds nothing and gives blue.
    QTest::newRow("display name is not an id") << "Purple"
                                               << "blue";
    QTest::newRow("unknown") << "pink"
                             << "blue";
    QTest::newRow("empty") << ""
                           << "blue";
    // Trimming the id would find green. The space counts, so nothing matches.
    QTest::newRow("padded") << " green"
                            << "blue";
  }
  // getById returns a preset for every id in the table, known or not, so the test looks at the id
  // of what came back and needs no check for a missing result.
  void getByIdMatchesExactly() {
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QCOMPARE(ColorPresets::getById(id).id, expected);
  }

  // The id list is compared as a whole and in order, so adding, removing or moving a preset means
  // changing it here too. Cyan stands for the rest in the check of exact colours.
  void catalogueKeepsItsOrderAndColours() {
    QStringList ids;
    for (const auto &p : ColorPresets::all())
      ids << p.id;
    QCOMPARE(ids, QStringList({"blue", "purple", "green", "cyan", "orange", "red"}));
    const ColorPreset cyan = ColorPresets::getById("cyan");
    QCOMPARE(cyan.name, QStringLiteral("Cyan"));
    QCOMPARE(cyan.primary, QColor("#06B6D4"));
    QCOMPARE(cyan.primaryLight, QColor("#22D3EE"));
    QCOMPARE(cyan.primaryDark, QColor("#0891B2"));
    QCOMPARE(cyan.accent, QColor("#8B5CF6"));
    QCOMPARE(cyan.gradientColors,
             QList<QColor>({QColor("#06B6D4"), QColor("#0EA5E9"), QColor("#8B5CF6")}));
    // For the other presets only the shape is fixed: three gradient colours and the same icon.
    for (const auto &p : ColorPresets::all()) {
      QCOMPARE(p.gradientColors.size(), 3);
      QCOMPARE(p.icon, QStringLiteral("circle"));
    }
  }

  // The notifier first shows blue, then what the preference holds.
  void notifierReadsThePreferenceAfterStarting_data() {
    // A QVariant column lets an invalid value mean that nothing is written at all, which differs
    // from storing an empty id.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("primary");
    QTest::newRow("nothing stored") << QVariant() << "blue" << QColor("#1565C0");
    QTest::newRow("purple") << QVariant("purple") << "purple" << QColor("#8B5CF6");
    // The state and the colour part ways here: the state keeps "pink", and only getById turns it
    // into blue's primary, #1565C0.
    QTest::newRow("unknown id is kept, shown blue")
        << QVariant("pink") << "pink" << QColor("#1565C0");
  }
  void notifierReadsThePreferenceAfterStarting() {
    QFETCH(QVariant, stored);
    QFETCH(QString, state);
    QFETCH(QColor, primary);
    // The preference has to be written before the notifier is built, because the notifier reads it
    // on its own soon afterwards.
    if (stored.isValid())
      openPreferences()->setValue(ColorPresetNotifier::preferenceKey, stored);

    ColorPresetNotifier notifier;
    // No events have been processed since the constructor, so even the "purple" row must still see
    // blue. This check has to stay ahead of the waiting one below.
    QCOMPARE(notifier.state(), QStringLiteral("blue"));
    // Runs the event loop until the stored id arrives or the wait times out. Where blue is
    // expected it passes at once.
    QTRY_COMPARE(notifier.state(), state);
    QCOMPARE(ColorPresets::getById(notifier.state()).primary, primary);
  }

  // The reader handed to the constructor throws. The notifier has to absorb that, keep its first
  // state and announce no change.
  void notifierStaysBlueWhenTheStoreFails() {
    ColorPresetNotifier notifier(
        []() -> std::optional<QString> { throw std::runtime_error("locked"); }, nullptr);
    QSignalSpy changes(&notifier, &ColorPresetNotifier::stateChanged);
    // The expected outcome is that nothing happens, so there is no condition to wait for. The
    // event loop gets 20 ms in which the failing read can run; without them the checks could pass
    // before it was tried.
    QTest::qWait(20);
    QCOMPARE(notifier.state(), QStringLiteral("blue"));
    QCOMPARE(changes.size(), 0);
  }

  // Only lerp is covered here; opacity has its own table below. In the first row red stays 13,
  // green goes from 13 to 71 and gives 13 + 0.3 * 58 = 30.4, so 30 (0x1E), and blue goes from 40
  // to 161 and gives 40 + 0.3 * 121 = 76.3, so 76 (0x4C).
  void lerpAndOpacity_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<qreal>("t");
    QTest::addColumn<QColor>("expected");
    // The main screen's tint: 30 % from #0D0D28 towards blue's primaryDark.
    QTest::newRow("tint blue") << QColor("#0D0D28") << QColor("#0D47A1") << 0.3
                               << QColor("#0D1E4C");
    QTest::newRow("start") << QColor("#0D0D28") << QColor("#FFFFFF") << 0.0 << QColor("#0D0D28");
    QTest::newRow("end") << QColor("#0D0D28") << QColor("#FFFFFF") << 1.0 << QColor("#FFFFFF");
    // Without the clamp each channel would come to 1.5 * 255 = 382, beyond what it can hold.
    QTest::newRow("clamped above")
        << QColor("#000000") << QColor("#FFFFFF") << 1.5 << QColor("#FFFFFF");
    // Alpha is mixed like the colour channels, and halves round up: 0.5 * 255 = 127.5 becomes 128,
    // which is 0x80.
    QTest::newRow("alpha too") << QColor::fromRgba(0x00000000) << QColor::fromRgba(0xFFFFFFFF)
                               << 0.5 << QColor::fromRgba(0x80808080);
  }
  void lerpAndOpacity() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(qreal, t);
    QFETCH(QColor, expected);
    // QColor keeps 16 bits per channel, and == would compare those. rgba() brings both sides down
    // to 8 bits, the precision the expected values are written in.
    QCOMPARE(colors::lerp(a, b, t).rgba(), expected.rgba());
  }

  // Alpha is opacity times 255, rounded and not cut off: 0.15 gives 38.25 and so 38, 0.3 gives
  // 76.5 and so 77, 0.5 gives 127.5 and so 128. Cutting off would give 76 and 127 for the last
  // two.
  void opacityRoundsToTheNearestStep_data() {
    QTest::addColumn<qreal>("opacity");
    QTest::addColumn<int>("alpha");
    QTest::newRow("15 %") << 0.15 << 38;
    QTest::newRow("30 %") << 0.3 << 77;
    QTest::newRow("40 %") << 0.4 << 102;
    QTest::newRow("50 %") << 0.5 << 128;
    // Values outside 0 to 1 are clamped and do not wrap round into some other alpha.
    QTest::newRow("below zero") << -1.0 << 0;
    QTest::newRow("above one") << 2.0 << 255;
  }
  void opacityRoundsToTheNearestStep() {
    QFETCH(qreal, opacity);
    QFETCH(int, alpha);
    const QColor c = colors::withOpacity(QColor("#1565C0"), opacity);
    QCOMPARE(c.alpha(), alpha);
    // rgb() leaves alpha out, so this shows that changing the opacity left the colour itself
    // alone.
    QCOMPARE(c.rgb(), QColor("#1565C0").rgb());
  }

  // Checks one preset field by field, then uses the result as the yardstick for a second preset.
  void darkThemeFollowsThePreset() {
    const AppTheme purple = CryptoTheme::darkThemeFromPreset(ColorPresets::getById("purple"));
    QVERIFY(purple.dark);
    QCOMPARE(purple.fontFamily, QStringLiteral("Segoe UI"));
    QCOMPARE(purple.primary, QColor("#8B5CF6"));
    QCOMPARE(purple.secondary, QColor("#EC4899"));
    QCOMPARE(purple.onPrimary, QColor(Qt::black));
    QCOMPARE(purple.buttonBackground, QColor("#8B5CF6"));
    QCOMPARE(purple.outlinedButtonColor, QColor("#8B5CF6"));
    QCOMPARE(purple.inputFocusedBorder, QColor("#8B5CF6"));
    // The page background is fully transparent. With alpha 0 its colour does not show, so only the
    // alpha is fixed.
    QCOMPARE(purple.pageBackground.alpha(), 0);
    QCOMPARE(purple.cardColor.rgba(), qRgba(0x25, 0x25, 0x50, 128));
    QCOMPARE(purple.inputFill.rgba(), qRgba(0x25, 0x25, 0x50, 128));
    // White at about a tenth: 0.1 * 255 = 25.5, rounded to 26.
    QCOMPARE(purple.inputEnabledBorder.rgba(), qRgba(255, 255, 255, 26));
    QCOMPARE(purple.dialogBackground, QColor("#1A1A3E"));
    QCOMPARE(purple.dialogRadius, 20.0);
    QCOMPARE(purple.messageBarBackground, QColor("#252550"));
    QCOMPARE(purple.messageBarRadius, 12.0);
    QCOMPARE(purple.cardRadius, 16.0);
    QCOMPARE(purple.buttonRadius, 12.0);

    // Only the preset-dependent colours differ between presets.
    AppTheme blue = CryptoTheme::darkThemeFromPreset(ColorPresets::getById("blue"));
    QCOMPARE(blue.primary, QColor("#1565C0"));
    QCOMPARE(blue.secondary, QColor("#00BCD4"));
    // Six fields are copied over from the purple theme. The final comparison then holds only if no
    // other field that AppTheme's == looks at depends on the preset, so a new preset-dependent
    // field needs a line here as well.
    blue.primary = purple.primary;
    blue.secondary = purple.secondary;
    blue.buttonBackground = purple.buttonBackground;
    blue.outlinedButtonColor = purple.outlinedButtonColor;
    blue.inputFocusedBorder = purple.inputFocusedBorder;
    blue.navRailSelected = purple.navRailSelected;
    QVERIFY(blue == purple);
  }

  void textScales_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("weight");
    QTest::addColumn<qreal>("spacing");
    // Both themes are needed only while the table is filled, as each row keeps its own copy of the
    // font.
    const AppTheme dark = CryptoTheme::darkThemeFromPreset(ColorPresets::getById("blue"));
    const AppTheme light = CoachTheme::light();
    QTest::newRow("dark headline large") << dark.headlineLarge << 32 << int(QFont::Bold) << -0.5;
    QTest::newRow("dark headline medium") << dark.headlineMedium << 24 << int(QFont::Bold) << 0.0;
    QTest::newRow("dark headline small") << dark.headlineSmall << 20 << int(QFont::DemiBold) << 0.0;
    QTest::newRow("dark title large") << dark.titleLarge << 18 << int(QFont::DemiBold) << 0.0;
    QTest::newRow("dark title medium") << dark.titleMedium << 16 << int(QFont::Medium) << 0.0;
    QTest::newRow("dark title small") << dark.titleSmall << 14 << int(QFont::Medium) << 0.0;
    QTest::newRow("dark body large") << dark.bodyLarge << 16 << int(QFont::Normal) << 0.0;
    QTest::newRow("dark body small") << dark.bodySmall << 12 << int(QFont::Normal) << 0.0;
    QTest::newRow("dark app bar") << dark.appBarTitle << 20 << int(QFont::DemiBold) << 0.0;
    // "COACH" takes its size from the light theme's large title.
    QTest::newRow("light title large") << light.titleLarge << 22 << int(QFont::Normal) << 0.0;
    QTest::newRow("light app bar") << light.appBarTitle << 20 << int(QFont::DemiBold) << 0.0;
  }
  // The weight column holds the weight the design asks for, not always the one stored in the font.
  // With a family that has only Book and Bold faces, a DemiBold row is expected to carry Bold.
  void textScales() {
    QFETCH(QFont, font);
    QFETCH(int, size);
    QFETCH(int, weight);
    QFETCH(qreal, spacing);
    // pixelSize() is -1 for a font sized in points, so this also requires the themes to size their
    // text in pixels.
    QCOMPARE(font.pixelSize(), size);
    // Asked for through the face it is drawn with (see drawnWeight).
    QCOMPARE(int(font.weight()), int(drawnWeight(font, QFont::Weight(weight))));
    QCOMPARE(font.letterSpacing(), spacing);
  }

  // Asking for the drawn weight must draw exactly what asking for the weight
  // itself draws: the same face, the same letters (no emboldening gained or
  // lost), for every weight and for the faces the screens use.
  void drawnWeightDrawsTheSameLetters_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    // The icon font has no bold face: a bold request is emboldened.
    for (const QString &family : {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("monospace"), QStringLiteral("Material Icons")}) {
      // Nine weights for each of four families, and the row name carries both, so a failure shows
      // which pair broke.
      for (int weight = 100; weight <= 900; weight += 100)
        QTest::addRow("%s %d", qPrintable(family), weight) << family << weight;
    }
  }
  void drawnWeightDrawsTheSameLetters() {
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFont font = programFont(QFont());
    // Replaces the whole family list, so the row's family is asked for first and the other
    // settings from programFont stay as they are.
    font.setFamilies({family});
    font.setPixelSize(20);
    // Worked out before the two copies are made. They then differ in nothing but weight, so any
    // difference in drawing comes from the weight.
    const QFont::Weight drawn = drawnWeight(font, QFont::Weight(weight));
    QFont asked(font);
    asked.setWeight(QFont::Weight(weight));
    QFont shared(font);
    shared.setWeight(drawn);
    // Both requests are resolved on the same machine. If a family is not installed, the substitute
    // is compared with itself and the check still means something.
    QCOMPARE(QFontInfo(shared).family(), QFontInfo(asked).family());
    QCOMPARE(QFontInfo(shared).styleName(), QFontInfo(asked).styleName());
    const QRawFont askedRaw = QRawFont::fromFont(asked);
    const QRawFont sharedRaw = QRawFont::fromFont(shared);
    // The glyph numbers come from the face of the asked font and are used for both. That is valid
    // because the checks above have shown the two to be the same face.
    const QList<quint32> glyphs = askedRaw.glyphIndexesForString(QStringLiteral("Wtorek 08:00"));
    QVERIFY(!glyphs.isEmpty());
    // Artificial emboldening need not show in the family or style name, so the rendered pixels of
    // each glyph are compared.
    for (const quint32 glyph : glyphs)
      QCOMPARE(sharedRaw.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing),
               askedRaw.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing));
  }

  // The rows fit rounding to the nearest face of a family with 400 and 700: 500 is 100 away from
  // 400 and goes down, 600 is 100 away from 700 and goes up, and 900 has nothing above it and
  // takes 700.
  void drawnWeightRoundsToTheFacesOfABookAndBoldFamily_data() {
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("drawn");
    QTest::newRow("normal") << int(QFont::Normal) << int(QFont::Normal);
    QTest::newRow("medium, drawn with Book") << int(QFont::Medium) << int(QFont::Normal);
    QTest::newRow("demibold, drawn with Bold") << int(QFont::DemiBold) << int(QFont::Bold);
    QTest::newRow("bold") << int(QFont::Bold) << int(QFont::Bold);
    QTest::newRow("black, no lighter face") << int(QFont::Black) << int(QFont::Bold);
  }
  void drawnWeightRoundsToTheFacesOfABookAndBoldFamily() {
    QFETCH(int, weight);
    QFETCH(int, drawn);
    const QString family = QStringLiteral("DejaVu Sans");
    // The expected values hold only for a family with exactly these weights, so each row is
    // skipped, not failed, where the font is missing or reports others.
    if (QFontDatabase::weight(family, QStringLiteral("Book")) != QFont::Normal ||
        QFontDatabase::weight(family, QStringLiteral("Bold")) != QFont::Bold)
      QSKIP("needs DejaVu Sans with its Book and Bold faces");
    QFont font(family);
    QCOMPARE(int(drawnWeight(font, QFont::Weight(weight))), drawn);
  }

  // light() takes no preset, so its colours can be written out here as constants.
  void lightThemeIsFixed() {
    const AppTheme t = CoachTheme::light();
    QVERIFY(!t.dark);
    QCOMPARE(t.primary, QColor("#1565C0"));
    QCOMPARE(t.secondary, QColor("#2E7D32"));
    QCOMPARE(t.error, QColor("#E53935"));
    QCOMPARE(t.pageBackground, QColor("#F5F5F5"));
    QCOMPARE(t.appBarBackground, QColor("#1565C0"));
    QCOMPARE(t.cardColor, QColor(Qt::white));
    QCOMPARE(t.cardElevation, 2);
    QCOMPARE(t.cardRadius, 12.0);
    QCOMPARE(t.buttonRadius, 8.0);
    QCOMPARE(t.inputFill, QColor("#FAFAFA"));
    QCOMPARE(t.navRailUnselectedIcon, QColor("#757575"));
    // No family is named, unlike the dark theme, which asks for Segoe UI.
    QVERIFY(t.fontFamily.isEmpty());
  }

  // 40 % of 255 is 102, the same alpha as in the 40 % row of the opacity table. The zero offsets
  // keep the glow centred on its box.
  void neonGlowIsFortyPercentBlurTwentySpreadTwo() {
    const BoxShadow glow = CryptoTheme::neonGlow(QColor("#8B5CF6"));
    QCOMPARE(glow.color.rgba(), qRgba(0x8B, 0x5C, 0xF6, 102));
    QCOMPARE(glow.blurRadius, 20.0);
    QCOMPARE(glow.spreadRadius, 2.0);
    QCOMPARE(glow.offsetX, 0.0);
    QCOMPARE(glow.offsetY, 0.0);
  }
};

// Fonts need a GUI application, and this macro creates one before it builds the test object.
QTEST_MAIN(ThemeTest)
#include "tst_theme.moc"
