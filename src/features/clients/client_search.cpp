/*
 * Client fields and typed queries go through the same folding and digit extraction, so that
 * matching comes down to plain substring tests. searchKeyOf() prepares the client's side and
 * parseQuery() the query's, and matches() compares the two. A phone-like query is tried on the
 * phone first and then, like any other, word by word on the name and e-mail.
 */
#include "features/clients/client_search.h"

#include "database/rows.h"

namespace vantrel::clients {

namespace {

// One letter's base: its canonical decomposition's first character, again
// until none is left ("ǖ" → "ü" → "u").
char16_t baseLetter(char16_t c) {
  for (;;) {
    const QChar ch(c);
    // Letters without a decomposition stop here, and so do compatibility forms such as the
    // ligature "ﬁ", which stay whole.
    if (ch.decompositionTag() != QChar::Canonical)
      return c;
    const QString parts = ch.decomposition();
    if (parts.isEmpty() || parts.front().isSurrogate())
      return c;
    c = parts.front().unicode();
  }
}

bool isPhoneCharacter(QChar c) {
  return c.isDigit() || c == u' ' || c == u'+' || c == u'-' || c == u'(' || c == u')' ||
         c == u'/' || c == u'.';
}

} // namespace

QString foldText(QStringView text) {
  QString folded;
  folded.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
      folded.append(QChar(c >= u'A' && c <= u'Z' ? c + 32 : c));
      continue;
    }
    if (QChar::isSurrogate(c)) {
      folded.append(QChar(c)); // emoji and the like stay as they are
      continue;
    }
    const QChar base(baseLetter(c));
    // "o" followed by a combining acute thus folds to "o", just as the single character "ó" does.
    if (base.category() == QChar::Mark_NonSpacing)
      continue; // an accent typed on its own
    const char16_t lower = base.toCaseFolded().unicode();
    // These letters have no canonical decomposition, so baseLetter() returns them unchanged and
    // they need their own cases.
    switch (lower) {
    case u'ł':
      folded.append(u'l');
      break;
    case u'đ':
      folded.append(u'd');
      break;
    case u'ø':
      folded.append(u'o');
      break;
    default:
      folded.append(QChar(lower));
    }
  }
  return folded;
}

PhoneDigits phoneDigits(QStringView phone) {
  PhoneDigits digits;
  QString compact;
  for (QChar c : phone) {
    if (c.isDigit() && c.unicode() < 0x80)
      digits.all.append(c);
    // The plus is kept here only to tell "+48" from a plain "48": "+48 600" gives all "48600" and
    // national "600", while "48 600" keeps "48600" in both.
    if (c.isDigit() || c == u'+')
      compact.append(c);
  }
  digits.national = digits.all;
  if (compact.startsWith(QLatin1String("+48")))
    digits.national = digits.all.mid(2);
  else if (compact.startsWith(QLatin1String("0048")))
    digits.national = digits.all.mid(4);
  return digits;
}

SearchKey searchKeyOf(const Client &client) {
  SearchKey key;
  // Query words never contain whitespace, so the line break stops a word from matching across the
  // end of the name and the start of the e-mail.
  key.text = foldText(client.name()) + u'\n' + foldText(client.email());
  if (client.phone())
    key.phone = phoneDigits(*client.phone());
  return key;
}

SearchQuery parseQuery(QStringView typed) {
  SearchQuery query;
  const QString folded = foldText(typed).simplified();
  query.words = folded.split(u' ', Qt::SkipEmptyParts);
  if (query.words.isEmpty())
    return query;
  bool digit = false;
  bool phoneOnly = true;
  // "600-100" counts as a phone, "jan 600" does not because of its letters, and a lone "+" does
  // not for want of a digit.
  for (QChar c : folded) {
    digit = digit || c.isDigit();
    phoneOnly = phoneOnly && isPhoneCharacter(c);
  }
  query.phoneLike = digit && phoneOnly;
  if (query.phoneLike)
    query.phone = phoneDigits(folded);
  return query;
}

bool matches(const SearchKey &key, const SearchQuery &query) {
  if (query.isEmpty())
    return true;
  if (query.phoneLike && !key.phone.all.isEmpty()) {
    const PhoneDigits &typed = query.phone;
    // "+48 600" is looked for in the national number; "48600" among all digits.
    if (!typed.national.isEmpty() && key.phone.national.contains(typed.national))
      return true;
    if (!typed.all.isEmpty() && key.phone.all.contains(typed.all))
      return true;
  }
  // Digits not found in the phone still get here, so they can match a name or an e-mail.
  for (const QString &word : query.words) {
    if (!key.text.contains(word))
      return false;
  }
  return true;
}

} // namespace vantrel::clients
