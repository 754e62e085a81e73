// Outside text made fit to show: what is taken out, where a long text is cut,
// and the pieces the whole of it is shown in.
#include "core/ui/display_text.h"
#include "core/ui/text_pieces_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;

namespace {

// Builds a one-unit string from a code number, so that invisible characters can be read in the
// rows below. One char16_t holds no character above U+FFFF; the emoji, which take two units, are
// written as literals instead.
QString u(char16_t c) {
  return QString(QChar(c));
}
QString xs(qsizetype n) {
  return QString(n, u'x');
}
// Added after the cut, outside the limit: 201 letters come back from line() as 200 letters and
// this mark, 201 units in all.
const QString kEllipsis = u(0x2026);

} // namespace

// Qt Test runs a slot once for each row that its _data twin adds, and QFETCH looks a column up by
// name and type. Renaming a column or changing its type therefore has to be done in both slots.
class DisplayTextTest : public QObject {
  Q_OBJECT

private slots:
  // Names, e-mails and phones: drawn as their characters read, on one line.
  void line_data() {
    // Plain literals can fill a QString column because Qt Test stores a const char* cell as a
    // QString read from UTF-8.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Anna Nowak"
                           << "Anna Nowak";
    QTest::newRow("markup stays text") << R"(<b>Anna</b><img src="http://x/a.png">)"
                                       << R"(<b>Anna</b><img src="http://x/a.png">)";
    QTest::newRow("entities stay text") << "Anna &amp; &lt;b&gt;"
                                        << "Anna &amp; &lt;b&gt;";
    // Drawn after U+202E, "example.com" would read "moc.elpmaxe".
    QTest::newRow("right-to-left override in an e-mail")
        << "piotr@" + u(0x202E) + "example.com" + u(0x202C) << "piotr@example.com";
    // The Unicode characters that steer text direction: embeddings and overrides, isolates, and
    // the three marks. Each must vanish without leaving a space, so "+48", the control and " 501"
    // join with the single space they already had.
    const char16_t controls[] = {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066,
                                 0x2067, 0x2068, 0x2069, 0x200E, 0x200F, 0x061C};
    // Names the row after its code, padded to four digits: 0x061C gives "U+061c", so a failure
    // tells which control got through.
    for (char16_t c : controls)
      QTest::newRow(qPrintable(QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0'))))
          << "+48" + u(c) + " 501"
          << "+48 501";
    // The length has to be given. Without it fromUtf16 would stop at the NUL and the row would
    // test just "An".
    QTest::newRow("NUL") << QString::fromUtf16(u"An\0na", 5) << "Anna";
    // The escape character alone is dropped. The rest of the terminal sequence, "[31m", is
    // ordinary text and stays.
    QTest::newRow("escape") << "An\x1B[31mna"
                            << "An[31mna";
    QTest::newRow("DEL") << "An" + u(0x7F) + "na"
                         << "Anna";
    // Made with u() because a lone byte 9B in a literal would not be valid UTF-8.
    QTest::newRow("C1 control") << "An" + u(0x9B) + "na"
                                << "Anna";
    QTest::newRow("line feed") << "Anna\nNowak"
                               << "Anna Nowak";
    // The pair has to be taken together; replacing each character by itself would leave two
    // spaces.
    QTest::newRow("CR LF is one break") << "Anna\r\nNowak"
                                        << "Anna Nowak";
    QTest::newRow("CR") << "Anna\rNowak"
                        << "Anna Nowak";
    QTest::newRow("next line") << "Anna" + u(0x85) + "Nowak"
                               << "Anna Nowak";
    QTest::newRow("line separator") << "Anna" + u(0x2028) + "Nowak"
                                    << "Anna Nowak";
    QTest::newRow("tab") << "Anna\tNowak"
                         << "Anna Nowak";
    // The joiner U+200D sits right beside the removed U+200E and U+200F. Widening the removal to a
    // range that takes it in would split this emoji into a woman and a laptop.
    QTest::newRow("joiner of an emoji kept") << "Ola 👩‍💻"
                                             << "Ola 👩‍💻";
    QTest::newRow("Arabic letters kept") << "ليلى"
                                         << "ليلى";
    QTest::newRow("as long as the limit") << xs(200) << xs(200);
    QTest::newRow("one more") << xs(201) << xs(200) + kEllipsis;
    // 201 units are stored but 200 are left after the override goes, so there is no ellipsis: the
    // limit applies to what is shown.
    QTest::newRow("controls do not count") << xs(100) + u(0x202E) + xs(100) << xs(200);
    QTest::newRow("megabyte") << xs(1 << 20) << xs(200) + kEllipsis;
    // The emoji fills units 199 and 200, so a cut at 200 would keep half of it. The cut steps back
    // to 199.
    QTest::newRow("cut before a surrogate pair") << xs(199) + "😀y" << xs(199) + kEllipsis;
    // Here the letter is unit 199 and its accent unit 200. Cutting at 200 would show the "e"
    // stripped of its accent, so both go.
    QTest::newRow("cut before a letter's mark")
        << xs(199) + "e" + u(0x301) + "zz" << xs(199) + kEllipsis;
    // A flag is two surrogate pairs, units 198 to 201. A cut at 200 would split no pair but would
    // still break the flag, so checking for surrogates is not enough.
    QTest::newRow("a flag is one character") << xs(198) + "🇵🇱zz" << xs(198) + kEllipsis;
    // The emoji ends exactly at 200, so it stays and just the "y" is lost.
    QTest::newRow("a pair that fits") << xs(198) + "😀y" << xs(198) + "😀" + kEllipsis;
  }
  void line() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(DisplayText::line(stored), shown);
  }

  // Notes and answers: line breaks kept, 2,000 characters shown.
  void block_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The flag is reported apart from the text, so a caller need not look for an ellipsis, which a
    // stored text may contain itself.
    QTest::addColumn<bool>("cut");
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("lines kept") << "raz\ndwa"
                                << "raz\ndwa" << false;
    // Both forms end as one line feed. Handling CR and LF separately would put an empty line
    // between "raz" and "dwa".
    QTest::newRow("CR LF and CR as one line feed") << "raz\r\ndwa\rtrzy"
                                                   << "raz\ndwa\ntrzy" << false;
    QTest::newRow("paragraph separator") << "raz" + u(0x2029) + "dwa"
                                         << "raz\ndwa" << false;
    QTest::newRow("override taken out") << u(0x202E) + "raz"
                                        << "raz" << false;
    QTest::newRow("bell taken out") << "raz\a"
                                    << "raz" << false;
    QTest::newRow("as long as the limit") << xs(2000) << xs(2000) << false;
    QTest::newRow("longer") << xs(2001) << xs(2000) + kEllipsis << true;
    // The repeated unit is 8 characters long, so 640 * 1024 copies make 5,242,880 and the limit of
    // 2,000 falls right after the 250th copy. The tags count as text like any other.
    QTest::newRow("five megabytes of markup")
        << QStringLiteral("<b>x</b>").repeated(640 * 1024)
        << QStringLiteral("<b>x</b>").repeated(250) + kEllipsis << true;
  }
  void block() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(bool, cut);
    const DisplayText::Excerpt excerpt = DisplayText::block(stored);
    QCOMPARE(excerpt.text, shown);
    QCOMPARE(excerpt.cut, cut);
  }

  // The position is counted in UTF-16 units. When the limit falls inside a character as the reader
  // sees it, the result moves back to where that character starts.
  void cutPosition_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("cut");
    QTest::newRow("between letters") << "abcdef" << 3 << 3;
    // The pair takes units 2 and 3, so limit 3 lands between its halves and the answer is 2.
    QTest::newRow("not inside a pair") << "ab😀cd" << 3 << 2;
    QTest::newRow("after a pair") << "ab😀cd" << 4 << 4;
    QTest::newRow("before a mark's letter") << "abe\u0301cd" << 3 << 2;
    QTest::newRow("after a mark") << "abe\u0301cd" << 4 << 4;
    // A family emoji: four people joined by three joiners, 11 units.
    QTest::newRow("inside a joined emoji") << "ab👨‍👩‍👧‍👦c" << 8 << 2;
    // The emoji starts at 2 and is 11 units long, so 13 is the first limit that keeps it whole;
    // limit 8 in the row above falls back to 2.
    QTest::newRow("after a joined emoji") << "ab👨‍👩‍👧‍👦c" << 13 << 13;
    // One letter with three marks is a single character of 4 units. Limit 2 is inside it and
    // nothing comes before it, so the result is 0: a loop that advances by this value must handle
    // getting no progress.
    QTest::newRow("the first character too long") << "e\u0301\u0301\u0301" << 2 << 0;
    // Deep inside a cluster longer than the search: between its marks.
    QTest::newRow("inside a very long cluster") << "e" + QString(300, QChar(0x301)) << 150 << 150;
    QTest::newRow("no room") << "abc" << 0 << 0;
  }
  void cutPosition() {
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(int, cut);
    QCOMPARE(DisplayText::cutPosition(text, limit), cut);
  }

  void bounded() {
    QCOMPARE(DisplayText::bounded(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    // The text is 4 units long and limit 3 falls inside the emoji, so the cut is at 2. The row
    // above shows that a text of exactly the limit gets no ellipsis.
    QCOMPARE(DisplayText::bounded(QStringLiteral("ab😀"), 3), QStringLiteral("ab") + kEllipsis);
  }

  // The avatar's letter is a visible one.
  void initialSkipsControls() {
    // The override is skipped and the first letter left is put in upper case.
    QCOMPARE(DisplayText::initial(u(0x202E) + "anna"), QStringLiteral("A"));
    // Nothing visible is left after the mark is skipped, so a question mark stands in.
    QCOMPARE(DisplayText::initial(u(0x200F)), QStringLiteral("?"));
    QCOMPARE(DisplayText::initial(QStringLiteral("<b>Anna</b>")), QStringLiteral("<"));
  }

  // The whole of a long text in pieces a list lays out one by one.
  void pieces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("pieces");
    // No text gives no pieces at all, rather than one empty piece that would become an empty row
    // in the list.
    QTest::newRow("empty") << "" << 10 << QStringList();
    QTest::newRow("short") << "raz dwa" << 10 << QStringList{"raz dwa"};
    // The line feed is at index 8, in the last quarter of a limit of 10, so the cut is made there.
    // The line feed itself is dropped, since the next piece starts on a new line anyway.
    QTest::newRow("at a line break in the last quarter")
        << "aaaaaaaa\nbbbbbbbb" << 10 << QStringList{"aaaaaaaa", "bbbbbbbb"};
    // This line feed is at index 2, too early: cutting there would leave a tiny piece. The first
    // piece is filled to 10 units and keeps the line feed inside it.
    QTest::newRow("a break early on is not a place")
        << "aa\nbbbbbbbbbbbb" << 10 << QStringList{"aa\nbbbbbbb", "bbbbb"};
    // Unlike a line feed, the space stays at the end of its piece, so no character of the line is
    // lost.
    QTest::newRow("after a space")
        << "aaaaaaaa bbbbbbbb" << 10 << QStringList{"aaaaaaaa ", "bbbbbbbb"};
    // Just one line feed is used up by the cut. The second opens the next piece, which keeps the
    // blank line visible.
    QTest::newRow("an empty line kept")
        << "aaaaaaaaa\n\nbb" << 10 << QStringList{"aaaaaaaaa", "\nbb"};
    // The emoji would take units 9 and 10, past the limit of 10, so it moves whole to the next
    // piece.
    QTest::newRow("no place: between characters")
        << "aaaaaaaaa😀bb" << 10 << QStringList{"aaaaaaaaa", "😀bb"};
    QTest::newRow("neutralised") << "a\r\nb" + u(0x202E) << 10 << QStringList{"a\nb"};
  }
  void pieces() {
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QStringList, pieces);
    QCOMPARE(TextPiecesModel::pieces(text, limit), pieces);
  }

  // Every piece of a long mixed text within the limit, none starting inside
  // a pair, and nothing lost.
  void piecesKeepTheWholeText() {
    QString text;
    for (int i = 0; i < 3000; ++i)
      text += i % 7 == 0   ? QStringLiteral("akapit\n")
              : i % 5 == 0 ? QStringLiteral("😀😀😀")
                           : QStringLiteral("słowo ");
    // A run with no spaces or line feeds, longer than one piece, forces cuts where there is no
    // good place.
    text += QString(5000, u'z');
    const QStringList pieces = TextPiecesModel::pieces(text);
    QString joined;
    for (const QString &piece : pieces) {
      QVERIFY(piece.size() <= TextPiecesModel::pieceLimit);
      // A low surrogate at the start would mean that the cut split an emoji. The check for an
      // empty piece comes first because at(0) needs a character.
      QVERIFY(!piece.isEmpty() && !piece.at(0).isLowSurrogate());
      joined += piece;
    }
    QString expected = text;
    // Line feeds are taken out of both sides because a cut at a line break drops one. Everything
    // else must match in order.
    QCOMPARE(joined.remove(u'\n'), expected.remove(u'\n'));
    // Without this, a result of one single piece could not be told from real splitting.
    QVERIFY(pieces.size() > 1);
  }

  void modelFollowsItsText() {
    TextPiecesModel model;
    // Attached before the first change, so that it checks the model's signals and row counts
    // during each setText below and reports a mismatch as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &TextPiecesModel::textChanged);
    // 4,500 letters without a break split into 2,000, 2,000 and 500, hence three rows with 500
    // letters in the last.
    model.setText(QString(4500, u'x'));
    QCOMPARE(model.count(), 3);
    // The role is looked up by its name, the way a QML delegate refers to it, so renaming the role
    // breaks this test too.
    QCOMPARE(model.data(model.index(2), model.roleNames().key("piece")).toString(),
             QString(500, u'x'));
    // Setting the same text again must not emit textChanged; the count stays at the one from the
    // first call.
    model.setText(QString(4500, u'x'));
    QCOMPARE(changed.size(), 1);
    model.setText({});
    QCOMPARE(model.rowCount(), 0);
  }
};

QTEST_MAIN(DisplayTextTest)
#include "tst_display_text.moc"
