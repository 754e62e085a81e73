// The two readings of a gym's colour text and the status colours.
#include "features/calendar/shared/booking_status.h"
#include "features/calendar/shared/calendar_colors.h"

#include <QTest>

using namespace vantrel;

// Checks colours as whole QRgb numbers, 0xAARRGGBB, so a wrong alpha fails as surely as a wrong
// hue. Qt Test pairs each method with the one named after it plus _data and runs it once per row
// of that table.
class CalendarColorsTest : public QObject {
  Q_OBJECT

private slots:
  void colourRules_data() {
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<QRgb>("sidebar");
    // 0 stands for "no colour" on the gym card.
    QTest::addColumn<QRgb>("card");
    // Cyan is the sidebar's answer to text it cannot read, to empty text and to none. The card
    // answers blue to unreadable text but gives no colour when there is no text.
    const QRgb cyan = 0xFF00BCD4, blue = 0xFF2196F3;
    QTest::newRow("#4CAF50") << std::optional<QString>("#4CAF50") << QRgb(0xFF4CAF50)
                             << QRgb(0xFF4CAF50);
    // Without the "#" the two readings part: the card still takes six hex digits, the sidebar does
    // not.
    QTest::newRow("4CAF50") << std::optional<QString>("4CAF50") << cyan << QRgb(0xFF4CAF50);
    // With eight digits the first pair is the alpha, here 0x80.
    QTest::newRow("#804CAF50") << std::optional<QString>("#804CAF50") << QRgb(0x804CAF50)
                               << QRgb(0x804CAF50);
    QTest::newRow("green") << std::optional<QString>("green") << cyan << blue;
    QTest::newRow("empty") << std::optional<QString>("") << cyan << QRgb(0);
    QTest::newRow("absent") << std::optional<QString>() << cyan << QRgb(0);
    // The sidebar's decimal branch: the number's low 32 bits, alpha included;
    // on the card fewer than six digits would be transparent: no colour.
    QTest::newRow("decimal") << std::optional<QString>("123") << QRgb(0x0000007B) << QRgb(0);
    // The sidebar's numbers are what comes of putting FF in place of "#" and reading the rest as
    // hex: "#123" gives FF123, that is 0x000FF123 with alpha 0. The next two rows follow the same
    // sum.
    QTest::newRow("#123") << std::optional<QString>("#123") << QRgb(0x000FF123) << QRgb(0);
    QTest::newRow("five digits") << std::optional<QString>("#12345") << QRgb(0x0FF12345) << QRgb(0);
    QTest::newRow("only #") << std::optional<QString>("#") << QRgb(0x000000FF) << QRgb(0);
    // FF1234567 has nine hex digits and does not fit in 32 bits; the top digit drops off and
    // 0xF1234567 is left, for the card as well.
    QTest::newRow("seven digits") << std::optional<QString>("#1234567") << QRgb(0xF1234567)
                                  << QRgb(0xF1234567);
    QTest::newRow("lower-case") << std::optional<QString>("#9c27b0") << QRgb(0xFF9C27B0)
                                << QRgb(0xFF9C27B0);
  }
  void colourRules() {
    QFETCH(std::optional<QString>, text);
    QFETCH(QRgb, sidebar);
    QFETCH(QRgb, card);
    QCOMPARE(calendar_colors::sidebarColor(text).rgba(), sidebar);
    const QColor cardColor = calendar_colors::gymCardColor(text);
    // An invalid QColor still answers rgba() with opaque black, so it is turned into 0 by hand to
    // match the table.
    QCOMPARE(cardColor.isValid() ? cardColor.rgba() : QRgb(0), card);
  }

  void detailRuleOnItsOwn() {
    // Reached only when the gym has colour text; bad text is blue.
    QCOMPARE(calendar_colors::detailColor(QStringLiteral("#E91E63")).rgba(), QRgb(0xFFE91E63));
    // Putting FF in place of both signs would make FF12FF34, a readable colour; blue shows that
    // the second "#" spoils the text.
    QCOMPARE(calendar_colors::detailColor(QStringLiteral("#12#34")).rgba(), QRgb(0xFF2196F3));
  }

  // The day tile and the detail page have their own wording for a status, so the two texts are
  // separate columns and a change to one must leave the other alone.
  void statusLooks_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QRgb>("dot");
    QTest::addColumn<QString>("tileText");
    QTest::addColumn<QString>("tileIcon");
    QTest::addColumn<QString>("detailText");
    QTest::addColumn<QRgb>("detailColor");
    QTest::newRow("accepted") << "accepted" << QRgb(0xFF4CAF50) << "Zaakceptowane"
                              << "check_circle"
                              << "Zaakceptowane" << QRgb(0xFF4CAF50);
    QTest::newRow("pending") << "pending" << QRgb(0xFFFF9800) << "Oczekuje"
                             << "schedule"
                             << "Oczekuje na akceptacje" << QRgb(0xFFFF9800);
    QTest::newRow("rejected") << "rejected" << QRgb(0xFFF44336) << "Odrzucone"
                              << "cancel"
                              << "Odrzucone" << QRgb(0xFFF44336);
    QTest::newRow("completed") << "completed" << QRgb(0xFF9E9E9E) << "Zakończone"
                               << "check"
                               << "Zakonczone" << QRgb(0xFF9E9E9E);
    // The dot is grey at half alpha, while the detail page uses an opaque, darker grey.
    QTest::newRow("cancelled") << "cancelled" << QRgb(0x809E9E9E) << "Anulowane"
                               << "close"
                               << "Anulowane" << QRgb(0xFF616161);
    // A status outside the known five is shown by its raw name, with a white dot and a blue detail
    // colour.
    QTest::newRow("unknown") << "no_show" << QRgb(0xFFFFFFFF) << "no_show"
                             << "help"
                             << "no_show" << QRgb(0xFF2196F3);
  }
  void statusLooks() {
    QFETCH(QString, status);
    QFETCH(QRgb, dot);
    QFETCH(QString, tileText);
    QFETCH(QString, tileIcon);
    QFETCH(QString, detailText);
    QFETCH(QRgb, detailColor);
    QCOMPARE(booking_status::dotColor(status).rgba(), dot);
    QCOMPARE(booking_status::dayTile(status).text, tileText);
    QCOMPARE(booking_status::dayTile(status).icon, tileIcon);
    QCOMPARE(booking_status::detail(status).text, detailText);
    QCOMPARE(booking_status::detail(status).color.rgba(), detailColor);
  }
};

// QColor and strings need no GUI application, so the guiless main is enough. The moc include after
// it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(CalendarColorsTest)
#include "tst_calendar_colors.moc"
