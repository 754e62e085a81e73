// The arithmetic behind the glows, shadows and gradients: where a shadow is
// painted, how gradient stops reach the shader, and that the baked shaders
// are in the resources the effects load them from.
#include "core/ui/effect_geometry.h"

#include <QFile>
#include <QTest>

using namespace vantrel;

namespace {
// Blur and spread come before the offsets here, so a shadow moved only downwards still has to pass
// 0 for spread and dx, as the offset row below does.
BoxShadow shadow(QColor color, qreal blur, qreal spread = 0, qreal dx = 0, qreal dy = 0) {
  BoxShadow s;
  s.color = color;
  s.blurRadius = blur;
  s.spreadRadius = spread;
  s.offsetX = dx;
  s.offsetY = dy;
  return s;
}
} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row, so the two names have to change together.
class EffectsTest : public QObject {
  Q_OBJECT

private slots:
  // The area is relative to the item, the box to the area's own corner. In the neon row -33 + 31 =
  // -2, which is the spread of 2 on the left. Reach is 3 * sigma + 1, so sigma 10 gives 31.
  // Numbers are streamed as 14.0 rather than 14 because each value must have exactly its column's
  // type.
  void shadowLayout_data() {
    QTest::addColumn<BoxShadow>("shadow");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<qreal>("sigma");
    // A 100 by 40 box with corners of 12.
    // Neon glow: blur 20 (sigma 10, reach 31), spread 2.
    QTest::newRow("neon glow") << shadow(QColor(0, 0, 255, 102), 20, 2)
                               << QRectF(-33, -33, 166, 106) << QRectF(31, 31, 104, 44) << 14.0
                               << 10.0;
    // Drop shadow 8 below, blur 20: the area follows the offset.
    QTest::newRow("offset shadow")
        << shadow(QColor(0, 0, 0, 77), 20, 0, 0, 8) << QRectF(-31, -23, 162, 102)
        << QRectF(31, 31, 100, 40) << 12.0 << 10.0;
    // No blur: a hard edge one pixel past the box, for anti-aliasing.
    QTest::newRow("hard") << shadow(Qt::black, 0) << QRectF(-1, -1, 102, 42)
                          << QRectF(1, 1, 100, 40) << 12.0 << 0.0;
    // A negative spread shrinks the box and its corners, never below 0.
    QTest::newRow("inset") << shadow(Qt::black, 2, -20) << QRectF(16, 16, 68, 8)
                           << QRectF(4, 4, 60, 0) << 0.0 << 1.0;
  }
  // QTEST compares with the current row's column of that name. The fetched variable hides the
  // shadow() helper inside this function.
  void shadowLayout() {
    QFETCH(BoxShadow, shadow);
    const ShadowLayout layout = Effects::shadowLayout(100, 40, shadow, 12);
    QTEST(layout.area, "area");
    QTEST(layout.box, "box");
    QTEST(layout.radius, "radius");
    QTEST(layout.sigma, "sigma");
  }

  // The first call is the visible control case. The others are hidden by a transparent colour, by
  // zero width, and by a spread that eats the height: 40 - 2 * 20 = 0.
  void shadowHiddenWhenNothingToPaint() {
    QVERIFY(Effects::shadowLayout(100, 40, shadow(Qt::black, 10), 0).visible);
    QVERIFY(!Effects::shadowLayout(100, 40, shadow(Qt::transparent, 10), 0).visible);
    QVERIFY(!Effects::shadowLayout(0, 40, shadow(Qt::black, 10), 0).visible);
    QVERIFY(!Effects::shadowLayout(100, 40, shadow(Qt::black, 2, -20), 0).visible);
  }

  // The result has four fixed slots, so a shorter list repeats its last colour and puts the spare
  // positions at 1.
  void gradientStops_data() {
    QTest::addColumn<QList<QColor>>("colors");
    QTest::addColumn<QList<qreal>>("positions");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector4D>("stops");
    QTest::addColumn<QList<QColor>>("filled");
    const QColor r(Qt::red), g(Qt::green), b(Qt::blue), w(Qt::white), k(Qt::black);
    QTest::newRow("two, even") << QList<QColor>{r, g} << QList<qreal>{} << 2
                               << QVector4D(0, 1, 1, 1) << QList<QColor>{r, g, g, g};
    QTest::newRow("three, even") << QList<QColor>{r, g, b} << QList<qreal>{} << 3
                                 << QVector4D(0, 0.5f, 1, 1) << QList<QColor>{r, g, b, b};
    QTest::newRow("four, given") << QList<QColor>{r, g, b, w} << QList<qreal>{0, 0.3, 0.7, 1} << 4
                                 << QVector4D(0, 0.3f, 0.7f, 1) << QList<QColor>{r, g, b, w};
    // Two positions for three colours: the whole list is ignored rather than filled up.
    QTest::newRow("positions not matching: even")
        << QList<QColor>{r, g, b} << QList<qreal>{0, 1} << 3 << QVector4D(0, 0.5f, 1, 1)
        << QList<QColor>{r, g, b, b};
    // Spacing is worked out after the fifth colour is dropped, giving steps of 1/3 and not 1/4.
    QTest::newRow("five: first four kept, spread evenly")
        << QList<QColor>{r, g, b, w, k} << QList<qreal>{} << 4
        << QVector4D(0, 1.0f / 3, 2.0f / 3, 1) << QList<QColor>{r, g, b, w};
    // 0.2 stays, -1 is raised to the stop before it, 0.2, and 3 is cut to 1, so positions never
    // run backwards.
    QTest::newRow("out of order and out of range")
        << QList<QColor>{r, g, b} << QList<qreal>{0.2, -1, 3} << 3 << QVector4D(0.2f, 0.2f, 1, 1)
        << QList<QColor>{r, g, b, b};
    QTest::newRow("one colour") << QList<QColor>{r} << QList<qreal>{} << 1 << QVector4D(0, 1, 1, 1)
                                << QList<QColor>{r, r, r, r};
  }
  // The colours sit in four separate fields, so they are gathered into a list to compare. The
  // extra parentheses keep the macro from splitting that list at its commas.
  void gradientStops() {
    QFETCH(QList<QColor>, colors);
    QFETCH(QList<qreal>, positions);
    QFETCH(QList<QColor>, filled);
    const ShaderGradient gradient = Effects::gradient(colors, positions);
    QTEST(gradient.count, "count");
    QTEST(gradient.positions, "stops");
    QCOMPARE((QList<QColor>{gradient.color0, gradient.color1, gradient.color2, gradient.color3}),
             filled);
  }

  // With no colours the count is 0 and the first slot is fully transparent.
  void noColoursPaintNothing() {
    const ShaderGradient gradient = Effects::gradient({});
    QCOMPARE(gradient.count, 0);
    QCOMPARE(gradient.color0.alpha(), 0);
  }

  // The margin is 3 * sigma + 1 plus the size of the offset whatever its sign: 9 + 1 + 5 = 15 for
  // the second call.
  void softShadowReachesThreeDeviationsAndTheOffset() {
    QCOMPARE(Effects::softShadowMargin(8), 13.0);        // sigma 4
    QCOMPARE(Effects::softShadowMargin(6, 0, -5), 15.0); // sigma 3, offset 5
    QCOMPARE(Effects::softShadowMargin(0), 1.0);
    // A negative blur counts as none, otherwise the margin would be 3 * -2 + 1 = -5.
    QCOMPARE(Effects::softShadowMargin(-4), 1.0);
  }

  void bakedShadersAreInTheResources_data() {
    QTest::addColumn<QString>("name");
    for (const char *name : {"box_shadow", "gradient", "soft_shadow"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }
  // This proves only that each file is present and not empty; whether it draws correctly needs a
  // renderer.
  void bakedShadersAreInTheResources() {
    QFETCH(QString, name);
    QFile shader(QStringLiteral(":/Vantrel/shaders/%1.frag.qsb").arg(name));
    QVERIFY2(shader.open(QIODevice::ReadOnly), qPrintable(shader.fileName()));
    QVERIFY(shader.size() > 0);
  }
};

// No window is opened here, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(EffectsTest)
#include "tst_effects.moc"
