// The effect shaders as drawn by a real OpenGL renderer on a virtual display:
// colours arrive premultiplied, gradients run corner to corner, rounded boxes
// cut their corners, glows and shadows land where they should, and frosted
// glass shows the backdrop that lies behind it. Also the keyboard's focus
// ring as drawn over the login screen, the main screen's top bar and a
// dialog in the light look.
#include "core/settings/app_settings.h"
#include "core/theme/colors.h"
#include "support/colour_contrast.h"
#include "support/test_support.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <memory>

using vantrel::test::contrast;
using vantrel::test::near;

namespace {

// Each effect over black, apart from the others.
const QByteArray kScene = R"(
import QtQuick
import Vantrel
Window {
    width: 400; height: 300; visible: true; color: "black"

    GradientBox { x: 0; y: 0; width: 100; height: 100; colors: ["#ff0000", "#0000ff"] }
    GradientBox { x: 120; y: 0; width: 100; height: 100; radius: 50; colors: ["#00ff00"] }

    Item {
        x: 260; y: 20; width: 60; height: 60
        NeonGlow { anchors.fill: parent; shadow: CryptoTheme.neonGlow("#0000ff"); cornerRadius: 12 }
        Rectangle { anchors.fill: parent; radius: 12; color: "white" }
    }

    Rectangle {
        x: 20; y: 160; width: 40; height: 40; color: "white"
        layer.enabled: true
        layer.effect: SoftShadow { color: "#ff0000"; blurRadius: 8 }
    }

    Rectangle {
        x: 20; y: 230; width: 40; height: 40; radius: 20; color: "white"
        layer.enabled: true
        layer.effect: GradientFill { colors: ["#ffff00"]; maskBySource: true }
    }

    // A red to blue backdrop running left to right; the glass sits over a
    // black patch that hides it.
    GradientFill {
        id: backdrop
        x: 100; y: 150; width: 300; height: 100
        colors: ["#ff0000", "#0000ff"]
        end: Qt.point(300, 0)
    }
    Rectangle { x: 150; y: 150; width: 100; height: 100; color: "black" }
    FrostedGlass { x: 150; y: 150; width: 100; height: 100; cornerRadius: 20 }

    Component.onCompleted: Backdrop.item = backdrop
    Component.onDestruction: Backdrop.item = null
}
)";

// The login screen and the main screen's top bar over its background, as
// the program shows them, at the size of a common laptop screen.
const QByteArray kLogin = R"(
import QtQuick
import Vantrel
import Vantrel.Auth
Window {
    width: 1440; height: 900; visible: true
    LoginScreen { anchors.fill: parent }
}
)";
const QByteArray kTopBar = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.MainScreen
Window {
    width: 1440; height: 900; visible: true
    GradientFill {
        anchors.fill: parent
        colors: MainScreenStyle.backgroundColors(Themes.preset)
        stops: [0, 0.3, 0.7, 1]
    }
    Pane {
        anchors.fill: parent
        padding: 0
        background: null
        Material.theme: Material.Dark
        MainTopBar {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            preset: Themes.preset
            sectionIndex: 0
            updateLook: MainScreenStyle.updateButton(false, MainScreenProviders.updateInfoProvider.value, false, Themes.preset.primary)
            version: "0.1.2"
            pendingBadge: ""
        }
    }
}
)";

// A question asked outside the sections: the light look's dialog.
const QByteArray kConfirm = R"(
import QtQuick
import QtQuick.Controls
import Vantrel
ApplicationWindow {
    width: 1440; height: 900; visible: true
    ConfirmDialog {
        title: "Usuń klienta"
        message: "Czy na pewno chcesz usunąć klienta Anna Nowak?"
        actionText: "Usuń"
        actionColor: Colors.red500
        Component.onCompleted: open()
    }
}
)";

} // namespace

class EffectsRenderTest : public QObject {
  Q_OBJECT

  vantrel::test::IsolatedHome m_home;

  QQmlEngine m_engine;
  std::unique_ptr<QQuickWindow> m_window;
  QImage m_frame;

  QColor at(int x, int y) const { return m_frame.pixelColor(x, y); }

  // A window made from QML, shown and given the keys.
  std::unique_ptr<QQuickWindow> showWindow(const QByteArray &qml) {
    QQmlComponent component(&m_engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/focus_ring_render_test.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
      qWarning().noquote() << component.errorString();
      return window;
    }
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window.get()))
      qWarning() << "the window did not become active";
    return window;
  }

  // Tabs until the named item has the keys, then checks the ring's drawn
  // colour on its top edge: the look's named one, against what lies just
  // outside its halo, the ground it sits on. With VANTREL_FOCUS_SHOTS set,
  // the frame is saved in that folder under `shot`.
  void checkRingOver(QQuickWindow *window, const char *target, int tabs, const QColor &named,
                     const char *shot) {
    for (int i = 0; i < tabs; ++i)
      QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem *item = vantrel::test::findItem(window->contentItem(), QLatin1String(target));
    QVERIFY(item);
    QTRY_VERIFY(item->hasActiveFocus());
    QQuickItem *line = vantrel::test::findItem(item, QStringLiteral("focusRingLine"));
    QVERIFY(line && line->isVisible());
    QTest::qWait(400); // animations at rest
    const QImage frame = window->grabWindow();
    const qreal scale = frame.width() / qreal(window->width());
    const QPointF topMiddle = line->mapToScene(QPointF(line->width() / 2, 1));
    const QPoint ringAt = (topMiddle * scale).toPoint();
    const QPoint groundAt = ((topMiddle - QPointF(0, 5)) * scale).toPoint();
    const QColor ring = frame.pixelColor(ringAt);
    const QColor ground = frame.pixelColor(groundAt);
    if (const QString folder = qEnvironmentVariable("VANTREL_FOCUS_SHOTS"); !folder.isEmpty())
      QVERIFY(frame.save(QDir(folder).filePath(QLatin1String(shot))));
    QVERIFY2(near(ring, named), qPrintable(ring.name() + " against " + named.name()));
    QVERIFY2(contrast(ring, ground) >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3")
                                                           .arg(ring.name(), ground.name())
                                                           .arg(contrast(ring, ground))));
  }

private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
      QSKIP("needs a display with OpenGL; runs under xvfb-run");
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&m_engine);
    component.setData(kScene, QUrl(QStringLiteral("qrc:/effects_render_test.qml")));
    m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(m_window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::qWait(300);
    m_frame = m_window->grabWindow();
    QCOMPARE(m_frame.size(), QSize(400, 300));
  }

  // The keys start in the e-mail field; two Tabs reach the sign-in button,
  // whose ring is the dark look's white on the login card.
  void theLoginScreensRingIsTheNamedColourAndStandsOut() {
    vantrel::AppSettings settings;
    settings.webDomain = QStringLiteral("vantrel.app");
    vantrel::AppSettings::setCurrent(settings);
    auto window = showWindow(kLogin);
    QVERIFY(window);
    checkRingOver(window.get(), "signInKeys", 2,
                  vantrel::colors::named(vantrel::colors::focusRingDark), "focus-ring-login.png");
  }

  // The first Tab reaches the first section button, the second the next:
  // the ring is white over the preset-tinted bar.
  void theTopBarsRingIsTheNamedColourAndStandsOut() {
    auto window = showWindow(kTopBar);
    QVERIFY(window);
    checkRingOver(window.get(), "navButton1", 2,
                  vantrel::colors::named(vantrel::colors::focusRingDark), "focus-ring-top-bar.png");
  }

  // Tab reaches the dialog's first button: the light look's dark blue over
  // the dialog's white.
  void aLightDialogsRingIsTheNamedColourAndStandsOut() {
    auto window = showWindow(kConfirm);
    QVERIFY(window);
    QTest::qWait(400); // opened
    checkRingOver(window.get(), "confirmDecline", 1,
                  vantrel::colors::named(vantrel::colors::focusRingLight), "focus-ring-dialog.png");
  }

  void gradientRunsFromTopLeftToBottomRight() {
    QVERIFY(at(2, 2).red() > 240 && at(2, 2).blue() < 15);
    QVERIFY(at(97, 97).blue() > 240 && at(97, 97).red() < 15);
    const QColor middle = at(50, 50);
    QVERIFY2(qAbs(middle.red() - 128) < 12 && qAbs(middle.blue() - 128) < 12,
             qPrintable(middle.name()));
    // The top right corner lies halfway along the diagonal too.
    QVERIFY(qAbs(at(97, 2).red() - at(2, 97).red()) < 6);
  }

  void roundedBoxCutsItsCorners() {
    QCOMPARE(at(122, 2), QColor(Qt::black));
    QCOMPARE(at(170, 50).green(), 255);
    QCOMPARE(at(170, 2).green(), 255);
  }

  void glowFadesOutsideTheBoxInItsColour() {
    const QColor near = at(324, 50);
    const QColor far = at(350, 50); // still inside the painted area
    // Premultiplied: over black only the blue channel shows, at a fraction
    // of the glow's 40 % opacity.
    QVERIFY2(near.blue() > 25 && near.blue() < 70, qPrintable(near.name()));
    QCOMPARE(near.red(), 0);
    QVERIFY2(far.blue() < 4, qPrintable(far.name()));
    QCOMPARE(at(290, 50), QColor(Qt::white));
  }

  void softShadowSpreadsPastTheItem() {
    QCOMPARE(at(40, 180), QColor(Qt::white));
    const QColor near = at(63, 180);
    QVERIFY2(near.red() > 30 && near.green() == 0, qPrintable(near.name()));
    QVERIFY2(at(80, 180).red() < 4, qPrintable(at(80, 180).name()));
  }

  void gradientCanFillTheItemsOwnShape() {
    const QColor inside = at(40, 250);
    QVERIFY2(inside.red() > 240 && inside.green() > 240 && inside.blue() < 15,
             qPrintable(inside.name()));
    QCOMPARE(at(21, 231), QColor(Qt::black)); // outside the round shape
  }

  void frostedGlassPaintsTheBackdropBehindItInsideItsBox() {
    // 145 of the backdrop's 300 pixels along: the backdrop's colour there,
    // not the gradient started again at the glass's own edge (which would be
    // nearly blue this far in).
    const QColor glass = at(245, 200);
    QVERIFY2(qAbs(glass.red() - 131) <= 4 && qAbs(glass.blue() - 124) <= 4 && glass.green() < 4,
             qPrintable(glass.name()));
    // Outside the glass's rounded corner what lies beneath shows.
    QCOMPARE(at(151, 151), QColor(Qt::black));
  }
};

QTEST_MAIN(EffectsRenderTest)
#include "tst_effects_render.moc"
