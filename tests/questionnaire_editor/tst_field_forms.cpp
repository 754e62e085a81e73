/*
 * Pins down the rules behind the editor's add and edit dialogs and its field list, without loading
 * any QML. One group covers how typed option lines become a JSON array, what counts as valid
 * input, and which map each dialog hands back. The other covers the catalogue of types and
 * sections: names, colours, icons, order, and the fallbacks for keys it doesn't know. Most tests
 * are table-driven, with a _data slot filling the rows that the slot of the same name fetches, so
 * a new case is usually just a new row.
 */
#include "features/settings/field_catalog.h"
#include "features/settings/field_forms.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace vantrel;

// Lets a table column hold an optional string, so that "no options" and an empty string remain
// different expectations.
Q_DECLARE_METATYPE(std::optional<QString>)

class FieldFormsTest : public QObject {
  Q_OBJECT
private slots:
  // --- options of a new field -------------------------------------------------

  void newFieldOptions_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QString>>("expected");
    const std::optional<QString> none;
    // The outer spaces go but the one inside "Piłka nożna" stays, and the empty middle line adds
    // no entry, leaving two.
    QTest::newRow("lines trimmed, blank line dropped")
        << "select"
        << "  Piłka nożna  \n\nKoszykówka"
        << std::optional<QString>(u"[\"Piłka nożna\",\"Koszykówka\"]"_qs);
    QTest::newRow("multiselect too")
        << "multiselect"
        << "Tak\nNie" << std::optional<QString>(u"[\"Tak\",\"Nie\"]"_qs);
    // The carriage returns must not end up in the JSON, and the final line break must not add an
    // empty third option.
    QTest::newRow("windows line ends") << "select"
                                       << "Tak\r\nNie\r\n"
                                       << std::optional<QString>(u"[\"Tak\",\"Nie\"]"_qs);
    // Two layers of escaping meet here. The typed line holds one backslash, its JSON form holds
    // two, and the C++ literal needs four.
    QTest::newRow("quote and backslash escaped")
        << "select"
        << "Mówi \"tak\"\nC:\\dane"
        << std::optional<QString>(u"[\"Mówi \\\"tak\\\"\",\"C:\\\\dane\"]"_qs);
    // A tab between characters is content and is kept as \t, whereas white space at the ends of a
    // line is trimmed.
    QTest::newRow("control character inside a line escaped")
        << "select"
        << "a\tb" << std::optional<QString>(u"[\"a\\tb\"]"_qs);
    QTest::newRow("non-ASCII left as typed")
        << "select"
        << "Zażółć gęślą jaźń 🏋️/<>&'"
        << std::optional<QString>(u"[\"Zażółć gęślą jaźń 🏋️/<>&'\"]"_qs);
    // Text that isn't empty but holds only blank lines gives an empty array. Only truly empty
    // text, in the next row, gives no value at all.
    QTest::newRow("only spaces and line breaks") << "multiselect"
                                                 << "  \n \n\t\n"
                                                 << std::optional<QString>(u"[]"_qs);
    QTest::newRow("empty text is no options") << "select"
                                              << "" << none;
    // The type decides first: outside the two choice types, typed options are dropped however well
    // formed they are.
    QTest::newRow("text type ignores typed options") << "text"
                                                     << "Tak\nNie" << none;
    QTest::newRow("boolean type ignores typed options") << "boolean"
                                                        << "Tak" << none;
  }
  void newFieldOptions() {
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(std::optional<QString>, expected);
    // Comparing the optionals checks presence as well as content, so "[]" can't pass for no value.
    QCOMPARE(field_forms::newFieldOptions(type, text), expected);
  }

  // Checks the meaning of the JSON instead of its exact spelling: whatever escapes are used, a
  // standard parser must give back the same lines.
  void optionsTextParsesBackToTheTrimmedLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("quotes") << "\"a\"\n b\"c " << QStringList{"\"a\"", "b\"c"};
    // The text is a backslash, a line break, then two backslashes and the letter n. That last n
    // must not be read as a line break, so two lines come out.
    QTest::newRow("backslashes") << "\\\n\\\\n" << QStringList{"\\", "\\\\n"};
    // These control characters are not allowed raw inside a JSON string. U+001F also has to
    // survive at the end of a line, where trimming applies.
    QTest::newRow("controls") << QString::fromUtf16(u"x\u0001y\nz\u001f")
                              << QStringList{QString::fromUtf16(u"x\u0001y"),
                                             QString::fromUtf16(u"z\u001f")};
  }
  void optionsTextParsesBackToTheTrimmedLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    const QString json = field_forms::optionsJson(text);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Both sides become lists of variants holding strings, so order and count are compared along
    // with the text.
    QCOMPARE(doc.array().toVariantList(), QVariant(lines).toList());
  }

  // --- add dialog: validation and result ------------------------------------------

  void validation_data() {
    // An empty error string means the input is accepted, so a row with two empty errors is a valid
    // form.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("labelError");
    QTest::addColumn<QString>("optionsError");
    const QString noLabel = QStringLiteral("Wprowadź etykietę");
    const QString noOptions = QStringLiteral("Wprowadź opcje");
    QTest::newRow("empty label") << ""
                                 << "text"
                                 << "" << noLabel << "";
    // Only an empty label is refused; the check doesn't trim.
    QTest::newRow("spaces pass as a label") << "   "
                                            << "number"
                                            << ""
                                            << ""
                                            << "";
    // The two checks are independent, so both errors show at once instead of one hiding the other.
    QTest::newRow("choice without options") << ""
                                            << "select"
                                            << "" << noLabel << noOptions;
    QTest::newRow("multiselect without options") << "Sport"
                                                 << "multiselect"
                                                 << ""
                                                 << "" << noOptions;
    // The options check doesn't trim either. By the rule for new fields, such text becomes an
    // empty array.
    QTest::newRow("options of spaces pass") << "Sport"
                                            << "select"
                                            << "  \n "
                                            << ""
                                            << "";
    // A slider needs no option list, so empty options are no error here.
    QTest::newRow("non-choice needs no options") << "Sport"
                                                 << "slider"
                                                 << ""
                                                 << ""
                                                 << "";
  }
  void validation() {
    QFETCH(QString, label);
    QFETCH(QString, type);
    QFETCH(QString, options);
    QFETCH(QString, labelError);
    QFETCH(QString, optionsError);
    QCOMPARE(field_forms::labelError(label), labelError);
    QCOMPARE(field_forms::optionsError(type, options), optionsError);
    FieldForms forms;
    // Validity follows from the two expected messages, which ties _submit() to the checks: it must
    // return an empty map exactly when one of them reports an error.
    const bool valid = labelError.isEmpty() && optionsError.isEmpty();
    QCOMPARE(forms._submit(QStringLiteral("goals"), label, type, options, false).isEmpty(), !valid);
  }

  void submitBuildsTheResultMapWithAFreshCustomKey() {
    FieldForms forms;
    // The clock is read on both sides of the call, because the new key contains the time and can't
    // be predicted.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QVariantMap result =
        forms._submit(QStringLiteral("health"), QStringLiteral(" Sport "), QStringLiteral("select"),
                      QStringLiteral("A\nB"), true);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    // QVariantMap keeps its keys sorted, so the expected list is alphabetical. Comparing the full
    // list also catches extra or missing entries.
    QCOMPARE(result.keys(),
             (QStringList{"fieldKey", "fieldType", "isRequired", "label", "options", "section"}));
    const QString key = result.value("fieldKey").toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^custom_\\d+$")).match(key).hasMatch(),
             qPrintable(key));
    // Skips the 7 characters of "custom_", so custom_1700000000000 gives 1700000000000. Both
    // bounds below are inclusive, since the whole call can fit in one millisecond.
    const qint64 ms = key.mid(7).toLongLong();
    QVERIFY(ms >= before && ms <= after);
    QCOMPARE(result.value("label").toString(), QStringLiteral(" Sport ")); // as typed
    QCOMPARE(result.value("fieldType").toString(), QStringLiteral("select"));
    QCOMPARE(result.value("section").toString(), QStringLiteral("health"));
    // The options arrive already converted to JSON, unlike the label, which keeps its outer
    // spaces.
    QCOMPARE(result.value("options").toString(), QStringLiteral("[\"A\",\"B\"]"));
    QCOMPARE(result.value("isRequired").toBool(), true);
  }

  void submitWithANonChoiceTypeHasNullOptions() {
    FieldForms forms;
    const QVariantMap result = forms._submit(QStringLiteral("goals"), QStringLiteral("Sport"),
                                             QStringLiteral("text"), QStringLiteral("A\nB"), false);
    // The entry must be present and hold an explicit null. A missing key would give an invalid
    // variant with another type and fail here, and so would an empty string.
    QCOMPARE(result.value("options").metaType(), QMetaType::fromType<std::nullptr_t>());
  }

  // --- edit dialog result ---------------------------------------------------------

  void editResult_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("options");
    QTest::addColumn<std::optional<QString>>("expected");
    const std::optional<QString> none;
    QTest::newRow("number has no options") << "number"
                                           << "[\"a\"]" << none;
    // Editing differs from adding: for a choice type, empty text stays an empty string and doesn't
    // become null.
    QTest::newRow("select with empty text") << "select"
                                            << "" << std::optional<QString>(u""_qs);
    // The edit dialog works on the JSON text itself and passes it through unparsed, so even a
    // broken array comes back unchanged.
    QTest::newRow("invalid JSON returned as typed")
        << "multiselect"
        << "[\"a\"," << std::optional<QString>(u"[\"a\","_qs);
    // A type outside the catalogue is treated like the non-choice types, even when its options
    // look valid.
    QTest::newRow("unknown type has no options") << "date"
                                                 << "[]" << none;
  }
  void editResult() {
    QFETCH(QString, type);
    QFETCH(QString, options);
    QFETCH(std::optional<QString>, expected);
    // The label of one space shows that the result is neither trimmed nor refused at this point.
    const QVariantMap result =
        field_forms::editFieldResult(type, QStringLiteral(" "), true, options);
    QCOMPARE(result.value("label").toString(), QStringLiteral(" "));
    QCOMPARE(result.value("isRequired").toBool(), true);
    const QVariant got = result.value("options");
    if (expected) {
      // The type is checked before the text, because a null variant also converts to an empty
      // string and would otherwise pass the empty-text row.
      QCOMPARE(got.metaType(), QMetaType::fromType<QString>());
      QCOMPARE(got.toString(), *expected);
    } else {
      QCOMPARE(got.metaType(), QMetaType::fromType<std::nullptr_t>());
    }
  }

  // --- catalogue ----------------------------------------------------------------------

  void typeBadge_data() {
    // `text` is the wording on the badge and `dialogName` the one used in the dialogs; they can
    // differ for the same type.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("dialogName");
    QTest::newRow("text") << "text"
                          << "Tekst"
                          << "#2196F3"
                          << "text_fields"
                          << "Tekst";
    // The only row where the two names differ: the badge has "Multi", the dialogs the full name.
    QTest::newRow("multiselect is short in the badge") << "multiselect"
                                                       << "Multi"
                                                       << "#00BCD4"
                                                       << "checklist"
                                                       << "Wielokrotny wybór";
    QTest::newRow("boolean") << "boolean"
                             << "Tak/Nie"
                             << "#4CAF50"
                             << "toggle_on"
                             << "Tak/Nie";
    // A stored type the catalogue doesn't know still gets a badge: its raw key as the text, with
    // grey and the help icon.
    QTest::newRow("unknown type shows as stored") << "date"
                                                  << "date"
                                                  << "#757575"
                                                  << "help"
                                                  << "date";
    // "Text" is not "text", so it takes the same fallback as an unknown type.
    QTest::newRow("types are case-sensitive") << "Text"
                                              << "Text"
                                              << "#757575"
                                              << "help"
                                              << "Text";
  }
  void typeBadge() {
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, color);
    QFETCH(QString, icon);
    QFETCH(QString, dialogName);
    // Comparing whole TypeInfo values checks text, colour and icon together.
    QCOMPARE(field_catalog::typeInfo(type), (field_catalog::TypeInfo{text, color, icon}));
    QCOMPARE(field_catalog::fieldTypeName(type), dialogName);
  }

  void aRowIsDescribedByItsTypeAndState_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("description");
    QTest::newRow("plain") << "number" << false << true << "Liczba";
    QTest::newRow("the dialogs' name, not the badge's")
        << "multiselect" << false << true << "Wielokrotny wybór";
    QTest::newRow("required") << "text" << true << true << "Tekst, wymagane";
    QTest::newRow("hidden") << "boolean" << false << false << "Tak/Nie, ukryte";
    // Fixes the order of the parts: name first, then the required mark, then the hidden mark,
    // joined by commas. An unknown type contributes its raw key.
    QTest::newRow("unknown type, required and hidden")
        << "date" << true << false << "date, wymagane, ukryte";
  }
  void aRowIsDescribedByItsTypeAndState() {
    QFETCH(QString, type);
    QFETCH(bool, required);
    QFETCH(bool, visible);
    QFETCH(QString, description);
    QCOMPARE(field_catalog::rowDescription(type, required, visible), description);
  }

  // The order of sections() is part of the contract, so the keys are compared as a list and moving
  // a section fails the test.
  void sectionsKeepTheirDisplayOrderAndUnknownKeysFallBack() {
    QStringList keys;
    for (const auto &section : field_catalog::sections())
      keys << section.key;
    QCOMPARE(keys, (QStringList{"personal", "body", "health", "lifestyle", "hydration", "activity",
                                "goals", "consent"}));
    QCOMPARE(field_catalog::sectionTitle("goals"), QStringLiteral("Cele treningowe"));
    // An unknown section serves as its own title, so fields stored under it would still have a
    // readable heading.
    QCOMPARE(field_catalog::sectionTitle("extra"), QStringLiteral("extra"));
    QCOMPARE(field_catalog::sectionIcon("extra"), QStringLiteral("help"));
    // Section keys are case-sensitive, just like type keys.
    QVERIFY(!field_catalog::isSection("Goals"));
  }

  void theAddDialogsTypesAreAModelInOfferOrder() {
    FieldCatalog catalog;
    QAbstractItemModel *types = catalog.property("fieldTypes").value<QAbstractItemModel *>();
    QVERIFY(types);
    // The tester exercises the model's general contract, such as indexes, parents and row counts,
    // and reports violations as test failures.
    QAbstractItemModelTester tester(types, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Roles are found by name, as QML delegates refer to them, so the test doesn't depend on their
    // numbers.
    const auto roles = types->roleNames();
    QStringList rows;
    for (int i = 0; i < types->rowCount(); ++i) {
      const QModelIndex index = types->index(i, 0);
      rows << index.data(roles.key("type")).toString() + " | " +
                  index.data(roles.key("name")).toString() + " | " +
                  index.data(roles.key("icon")).toString();
    }
    // Each row is flattened to "type | name | icon", so one comparison covers content, order and
    // count. The names are the long dialog ones, as multiselect shows.
    QCOMPARE(rows,
             (QStringList{"text | Tekst | text_fields", "number | Liczba | pin",
                          "select | Wybór | list", "multiselect | Wielokrotny wybór | checklist",
                          "slider | Suwak | linear_scale", "boolean | Tak/Nie | toggle_on"}));
  }

  void onlyCustomPrefixedKeysAreCustom_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("custom");
    QTest::newRow("added in the editor") << "custom_1700000000000" << true;
    // The prefix alone is enough; nothing after it is checked, neither digits nor length.
    QTest::newRow("bare prefix") << "custom_" << true;
    QTest::newRow("seeded") << "mainGoal" << false;
    // The prefix counts only at the very start of the key and in lower case, as this row and the
    // next show.
    QTest::newRow("prefix not at the start") << "my_custom_1" << false;
    QTest::newRow("wrong case") << "Custom_1" << false;
  }
  void onlyCustomPrefixedKeysAreCustom() {
    QFETCH(QString, key);
    QFETCH(bool, custom);
    // The keys that _submit() creates start with this prefix, so fields added in the editor are
    // recognised as custom.
    QCOMPARE(field_forms::isCustomKey(key), custom);
  }
};

// Runs on a QCoreApplication without a display, which is enough because these tests create only
// plain objects and models, no windows or items.
QTEST_GUILESS_MAIN(FieldFormsTest)
#include "tst_field_forms.moc"
