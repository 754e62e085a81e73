// The main screen's rules that are plain functions: section clamping, the
// derived colours, the badge, the update button's looks, the version text
// and the section button's frame for each animation value.
#include "core/settings/app_settings.h"
#include "core/theme/color_presets.h"
#include "core/ui/glass_nav_style.h"
#include "features/calendar/shared/calendar_providers.h"
#include "features/coach_main_screen/coach_main_screen_providers.h"
#include "features/coach_main_screen/main_screen_style.h"
#include "features/providers/main_sections.h"
#include "services/update_info.h"
#include "services/update_service.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTest>

using namespace vantrel;

// Checks main screen rules that return a value for given arguments, so no window is opened here.
// QTest runs the private slots one by one; a slot whose name ends in _data fills the table that
// its partner then fetches row by row. Colours are compared as 8-bit channels, so an opacity of
// 0.3 appears as alpha 77, from 0.3 * 255 = 76.5. Two slots change state shared by the whole
// process, the current AppSettings and the application version; both set what they need before
// reading it, so neither relies on an earlier slot.
class MainScreenRulesTest : public QObject {
  Q_OBJECT
private slots:
  // Six sections give the indexes 0 to 5. A number outside that range lands on the nearer end, so
  // 9 becomes 5 and -1 becomes 0, while a value that is no number goes to the first section. Text
  // counts when it reads as a number: "3" gives 3.
  void clampIndex_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("dashboard") << QVariant(0) << 0;
    QTest::newRow("settings") << QVariant(5) << 5;
    QTest::newRow("nine") << QVariant(9) << 5;
    QTest::newRow("negative") << QVariant(-1) << 0;
    QTest::newRow("huge") << QVariant(1 << 30) << 5;
    QTest::newRow("text number") << QVariant("3") << 3;
    QTest::newRow("not a number") << QVariant("chat") << 0;
    QTest::newRow("nothing") << QVariant() << 0;
  }
  void clampIndex() {
    QFETCH(QVariant, stored);
    QFETCH(int, index);
    QCOMPARE(MainSections::clampIndex(stored), index);
  }

  // A row's position is its section index: the sixth label here is index 5, the upper bound in
  // clampIndex. Moving or adding a section therefore changes which one a stored number opens.
  void sectionsInOrder() {
    QAbstractItemModel *model =
        MainSections::instance()->property("sections").value<QAbstractItemModel *>();
    QVERIFY(model);
    // The tester checks the model's consistency as soon as it is built and reports a breach as a
    // failure of this test.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto roles = model->roleNames();
    QStringList labels;
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      // The hash maps role numbers to names, so key() looks a number up backwards. For a name the
      // model lacks it returns 0, which is Qt::DisplayRole, and the data read is then that role's.
      QVERIFY(!index.data(roles.key("icon")).toString().isEmpty());
      QVERIFY(!index.data(roles.key("selectedIcon")).toString().isEmpty());
      labels << index.data(roles.key("label")).toString();
    }
    QCOMPARE(labels,
             QStringList({"Pulpit", "Klienci", "Kalendarz", "Czat", "Statystyki", "Ustawienia"}));
  }

  // In the blue row the base's green goes from 13 to 30 and its blue from 40 to 76. Those steps of
  // 17 and 36 are 30 % of about 57 and 120, the distance to the preset's dark colour.
  void backgroundIsTintedByThePreset_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QColor>("tint");
    // 30 % of the way from #0D0D28 to primaryDark, rounded per channel.
    QTest::newRow("blue") << "blue" << QColor("#0D1E4C");
    QTest::newRow("purple") << "purple" << QColor("#2E1B63");
    QTest::newRow("red") << "red" << QColor("#4B1527");
  }
  void backgroundIsTintedByThePreset() {
    QFETCH(QString, preset);
    QFETCH(QColor, tint);
    // The second stop is the one that varies between the presets tested. The first and last are
    // equal, so the gradient ends in the colour it began with.
    const auto stops = MainScreenStyle::backgroundColors(ColorPresets::getById(preset));
    QCOMPARE(stops.size(), 4);
    QCOMPARE(stops[0], QColor("#0D0D28"));
    QCOMPARE(stops[1], tint);
    QCOMPARE(stops[2], QColor("#0F2A52"));
    QCOMPARE(stops[3], QColor("#0D0D28"));
  }

  // The stops fade the primary colour through opacities of 0.4, 0.3 and 0.2: 102, 76.5 rounded to
  // 77, and 51.
  void topBarColours() {
    const QColor primary("#8B5CF6");
    const auto bar = MainScreenStyle::topBarColors(primary);
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[0].alpha(), 102);
    QCOMPARE(bar[1].alpha(), 77);
    QCOMPARE(bar[2].alpha(), 51);
    // rgb() returns the colour with full alpha, so this compares red, green and blue and leaves
    // opacity to the checks above.
    QCOMPARE(bar[0].rgb(), primary.rgb());
    QCOMPARE(MainScreenStyle::topBarColor(primary, 2), bar[2]);
    QCOMPARE(MainScreenStyle::topBarTopBorder().rgba(), qRgba(255, 255, 255, 77));
    QCOMPARE(MainScreenStyle::topBarBottomBorder(primary).rgba(), qRgba(0x8B, 0x5C, 0xF6, 128));
  }

  // A badge needs a settled count above zero. Loading or failure hides it even while an older
  // value, 4 in these rows, is still held, so an outdated count is not shown.
  void pendingBadge_data() {
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("hasValue");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("badge");
    QTest::newRow("ten") << false << false << true << QVariant(10) << "10";
    QTest::newRow("one") << false << false << true << QVariant(1) << "1";
    QTest::newRow("zero") << false << false << true << QVariant(0) << "";
    QTest::newRow("loading first time") << true << false << false << QVariant() << "";
    QTest::newRow("reloading keeps no badge") << true << false << true << QVariant(4) << "";
    QTest::newRow("failed") << false << true << false << QVariant() << "";
    QTest::newRow("failed after a value") << false << true << true << QVariant(4) << "";
  }
  void pendingBadge() {
    QFETCH(bool, loading);
    QFETCH(bool, failed);
    QFETCH(bool, hasValue);
    QFETCH(QVariant, value);
    QFETCH(QString, badge);
    QCOMPARE(CalendarProviders::pendingBadgeText(loading, failed, hasValue, value), badge);
  }

  void updateButtonLooks() {
    // The found look names the version only when updates can be verified; the
    // settings file of whoever runs the test must not decide that.
    AppSettings settings;
    // The key has 2 + 8 + 32 = 42 bytes, mostly repeated letters. Its layout is enough for the
    // tooltip to name the version, as nothing is verified with it here.
    settings.updatePublicKey = QString::fromLatin1(
        (QByteArray("Ed") + QByteArray(8, 'i') + QByteArray(32, 'k')).toBase64());
    // updateButton takes no settings as an argument, so the key must be in the current settings
    // before the calls below.
    AppSettings::setCurrent(settings);
    const QColor primary("#10B981");
    // No UpdateInfo gives the idle look: white at 0.7 for the icon (178.5 rounded to 179), 0.1 for
    // the background and 0.2 for the border. A glow colour with alpha 0 draws nothing.
    const UpdateButtonLook idle = MainScreenStyle::updateButton(std::nullopt, false, primary);
    QVERIFY(!idle.hasUpdate);
    QVERIFY(!idle.showSpinner);
    QVERIFY(!idle.showDot);
    QCOMPARE(idle.tooltip, QStringLiteral("Sprawdź aktualizacje"));
    QCOMPARE(idle.icon, QStringLiteral("refresh"));
    QCOMPARE(idle.iconColor.rgba(), qRgba(255, 255, 255, 179));
    QCOMPARE(idle.backgroundStart.rgba(), qRgba(255, 255, 255, 26));
    QCOMPARE(idle.borderColor.rgba(), qRgba(255, 255, 255, 51));
    QCOMPARE(idle.glow.color.alpha(), 0);

    UpdateInfo info;
    info.version = QStringLiteral("0.2.0");
    const UpdateButtonLook found = MainScreenStyle::updateButton(info, false, primary);
    QVERIFY(found.hasUpdate);
    QCOMPARE(found.tooltip, QStringLiteral("Dostępna aktualizacja: v0.2.0"));
    QCOMPARE(found.icon, QStringLiteral("system_update"));
    QCOMPARE(found.iconColor, primary);
    QVERIFY(found.showDot);
    // The frame now comes from the primary colour: the background runs from 0.3 to 0.1, the border
    // has 0.5 and the glow 0.3.
    QCOMPARE(found.backgroundStart.rgba(), qRgba(0x10, 0xB9, 0x81, 77));
    QCOMPARE(found.backgroundEnd.rgba(), qRgba(0x10, 0xB9, 0x81, 26));
    QCOMPARE(found.borderColor.rgba(), qRgba(0x10, 0xB9, 0x81, 128));
    QCOMPARE(found.glow.color.rgba(), qRgba(0x10, 0xB9, 0x81, 77));
    QCOMPARE(found.glow.blurRadius, 12.0);

    // The spinner replaces the icon in both looks.
    QVERIFY(MainScreenStyle::updateButton(std::nullopt, true, primary).showSpinner);
    QVERIFY(MainScreenStyle::updateButton(info, true, primary).showSpinner);

    // Without a usable key the tooltip says why the update cannot be installed.
    AppSettings::setCurrent(AppSettings{});
    // The same update is still announced; the tooltip gives the reason in place of the version.
    const UpdateButtonLook unverifiable = MainScreenStyle::updateButton(info, false, primary);
    QVERIFY(unverifiable.hasUpdate);
    QCOMPARE(unverifiable.tooltip, UpdateService::verificationProblem());
    // The literal text is checked as well, because the comparison above would also pass if both
    // sides were empty.
    QVERIFY(unverifiable.tooltip.startsWith(QStringLiteral("Nie można zweryfikować aktualizacji")));
  }

  // The spacer gets a fifth of the free width, and the row its natural width up to the other four
  // fifths. Of 1000 the row may take 800, so 700 fits; of 500 it gets 400. A negative free width
  // counts as zero. The numbers are written as 1000.0 because a row's values must have the
  // column's exact type, and an int is not a qreal.
  void navRowTakesFourSharesAtMost_data() {
    QTest::addColumn<qreal>("free");
    QTest::addColumn<qreal>("natural");
    QTest::addColumn<qreal>("spacer");
    QTest::addColumn<qreal>("row");
    QTest::newRow("wide window") << 1000.0 << 700.0 << 200.0 << 700.0;
    QTest::newRow("narrow window scrolls") << 500.0 << 700.0 << 100.0 << 400.0;
    QTest::newRow("no room") << -20.0 << 700.0 << 0.0 << 0.0;
  }
  void navRowTakesFourSharesAtMost() {
    QFETCH(qreal, free);
    QFETCH(qreal, natural);
    QFETCH(qreal, spacer);
    QFETCH(qreal, row);
    QCOMPARE(MainScreenStyle::navSpacerWidth(free, natural), spacer);
    QCOMPARE(MainScreenStyle::navRowWidth(free, natural), row);
  }

  // A wheel angle moves the row by half its size against its sign: -120 gives 100 + 60 = 160, and
  // -240 sideways gives 220. Pixel deltas, when present, replace the angle and count one to one,
  // so -7 gives 107. The result stays within the range: 20 - 60 becomes 0 and 480 + 60 becomes
  // 500.
  void wheelScrollsTheSectionRowSideways_data() {
    QTest::addColumn<qreal>("contentX");
    QTest::addColumn<QPointF>("angle");
    QTest::addColumn<QPointF>("pixels");
    QTest::addColumn<qreal>("result");
    // A row 900 wide in a view 400 wide scrolls from 0 to 500.
    QTest::newRow("plain wheel down moves right")
        << 100.0 << QPointF(0, -120) << QPointF() << 160.0;
    QTest::newRow("plain wheel up moves left") << 100.0 << QPointF(0, 120) << QPointF() << 40.0;
    QTest::newRow("sideways wheel") << 100.0 << QPointF(-240, 0) << QPointF() << 220.0;
    QTest::newRow("touchpad pixels win") << 100.0 << QPointF(0, -120) << QPointF(0, -7) << 107.0;
    QTest::newRow("stops at the start") << 20.0 << QPointF(0, 120) << QPointF() << 0.0;
    QTest::newRow("stops at the end") << 480.0 << QPointF(0, -120) << QPointF() << 500.0;
  }
  void wheelScrollsTheSectionRowSideways() {
    QFETCH(qreal, contentX);
    QFETCH(QPointF, angle);
    QFETCH(QPointF, pixels);
    QFETCH(qreal, result);
    QCOMPARE(MainScreenStyle::wheelScrolledX(contentX, 900, 400, angle, pixels), result);
  }
  // With content of 300 in a view of 400 the range would end at -100. The position has to stay at
  // 0, neither following the wheel to 60 nor turning negative.
  void wheelLeavesARowThatFitsAlone() {
    QCOMPARE(MainScreenStyle::wheelScrolledX(0, 300, 400, QPointF(0, -120), QPointF()), 0.0);
  }

  // A version that is not three numbers falls back to 0.0.0, so the label keeps its shape: "1.2"
  // is shown as v0.0.0.
  void programVersion_data() {
    QTest::addColumn<QString>("applicationVersion");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three numbers") << "0.1.2"
                                   << "0.1.2";
    QTest::newRow("unreadable") << ""
                                << "0.0.0";
    QTest::newRow("not three numbers") << "1.2"
                                       << "0.0.0";
  }
  void programVersion() {
    QFETCH(QString, applicationVersion);
    QFETCH(QString, shown);
    // readProgramVersion takes no argument and follows the application's version, so each row sets
    // it before the first read.
    QCoreApplication::setApplicationVersion(applicationVersion);
    QCOMPARE(MainScreenProviders::readProgramVersion(), shown);
    QCOMPARE(MainScreenStyle::versionText(MainScreenProviders::readProgramVersion()),
             QStringLiteral("v") + shown);
  }

  // The frame for resting, hovered and selected buttons, and the curves.
  void navButtonLook() {
    // The arguments after the colour are selected, hovered, the hover progress and the selection
    // progress, the last two running from 0 to 1.
    const QColor accent("#1565C0");
    const NavButtonLook rest = GlassNavStyle::resolve(accent, false, false, 0, 0);
    QCOMPARE(rest.scale, 1.0);
    QVERIFY(!rest.showBackground);
    QVERIFY(!rest.showGlow);
    QVERIFY(!rest.showDot);
    QCOMPARE(rest.borderColor.rgba(), qRgba(255, 255, 255, 13));
    QCOMPARE(rest.borderWidth, 1.0);
    QCOMPARE(rest.iconSize, 20.0);
    QCOMPARE(rest.contentColor, QColor(Qt::white));
    QCOMPARE(rest.labelWeight, 500);

    // A fully hovered button grows by 5 % and draws its content in the accent colour; the
    // content's shadow is kept for the selected look.
    const NavButtonLook hovered = GlassNavStyle::resolve(accent, false, true, 1, 0);
    QCOMPARE(hovered.scale, 1.05);
    QVERIFY(hovered.showBackground && hovered.showGlow);
    QCOMPARE(hovered.backgroundStart.alpha(), 64); // 0.25
    QCOMPARE(hovered.backgroundEnd.alpha(), 26);   // 0.1
    QCOMPARE(hovered.borderColor.alpha(), 102);    // 0.4
    QCOMPARE(hovered.glow.color.alpha(), 77);      // 0.3
    QCOMPARE(hovered.glow.blurRadius, 15.0);
    QCOMPARE(hovered.glow.spreadRadius, 0.0);
    QCOMPARE(hovered.contentColor, accent);
    QVERIFY(!hovered.showContentShadow);

    // Selection gives stronger opacities, a wider border and a larger glow than hovering, yet the
    // scale grows by just 2 %.
    const NavButtonLook selected = GlassNavStyle::resolve(accent, true, false, 0, 1);
    QCOMPARE(selected.scale, 1.02);
    QCOMPARE(selected.backgroundStart.alpha(), 89); // 0.35
    QCOMPARE(selected.borderColor.alpha(), 153);    // 0.6
    QCOMPARE(selected.borderWidth, 1.5);
    QCOMPARE(selected.glow.color.alpha(), 128); // 0.5
    QCOMPARE(selected.glow.blurRadius, 25.0);
    QCOMPARE(selected.glow.spreadRadius, 2.0);
    QCOMPARE(selected.iconSize, 22.0);
    QCOMPARE(selected.labelWeight, 600);
    QVERIFY(selected.showDot && selected.showContentShadow);
    QCOMPARE(selected.iconShadow.color.alpha(), 128);
    QCOMPARE(selected.iconShadow.blurRadius, 8.0);
    QCOMPARE(selected.labelShadow.color.alpha(), 102);
    QCOMPARE(selected.labelShadow.blurRadius, 6.0);

    // The two growths are added, 1 + 0.05 + 0.02 = 1.07; multiplied they would give 1.071.
    QCOMPARE(GlassNavStyle::resolve(accent, true, true, 1, 1).scale, 1.07);
  }

  void navButtonCurves() {
    // Ease-out cubic: three quarters of the way after a bit over a third.
    QVERIFY(qAbs(GlassNavStyle::hoverCurve(0.5) - 0.875) < 1e-6);
    // The selection overshoots 1 before settling.
    qreal peak = 0;
    // The peak is sought in steps of 0.01, since the test fixes how far the curve must overshoot
    // and not when.
    for (int i = 0; i <= 100; ++i)
      peak = qMax(peak, GlassNavStyle::selectionCurve(i / 100.0));
    QVERIFY(peak > 1.05);
    // The curve has to end at 1, or a selected button would settle at other sizes than the 22 and
    // 1.02 that navButtonLook expects.
    QCOMPARE(GlassNavStyle::selectionCurve(1), 1.0);
    // resolve takes plain progress and applies the curve itself: 0.6 used directly would give an
    // icon of 20 + 2 * 0.6 = 21.2, below the settled 22.
    const NavButtonLook overshoot = GlassNavStyle::resolve(QColor("#1565C0"), true, false, 0, 0.6);
    QVERIFY(overshoot.iconSize > 22.0);
    QCOMPARE(GlassNavStyle::hoverDuration(), 200);
    QCOMPARE(GlassNavStyle::selectionDuration(), 300);
  }
};

QTEST_MAIN(MainScreenRulesTest)
#include "tst_main_screen_rules.moc"
