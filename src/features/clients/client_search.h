#pragma once

// How the clients list finds a client as the coach types: texts folded so that
// case and Polish diacritics do not count, phones compared by their digits
// with or without the country code. Keys are made once per client, so that a
// keystroke folds only the query.

#include "database/rows_fwd.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vantrel::clients {

// Lower case without diacritics: "Łódź" → "lodz", "WÓJCIK" → "wojcik".
// Letters that carry their stroke in the glyph itself (ł, đ, ø) fold too.
QString foldText(QStringView text);

// The digits of a phone, and the same without a leading "+48" or "0048"
// (the national number). Other countries' numbers keep all their digits.
struct PhoneDigits {
  QString all;
  QString national;
};
PhoneDigits phoneDigits(QStringView phone);

// What one client is found by.
struct SearchKey {
  QString text; // folded name and e-mail, one line each
  PhoneDigits phone;
};
SearchKey searchKeyOf(const Client &client);

// A query as typed, taken apart once per keystroke.
struct SearchQuery {
  QStringList words; // folded, each must appear in the name or the e-mail
  // Set when the query could be (part of) a phone number: only digits,
  // spaces, "+", "-", "(", ")", "/" and ".", and at least one digit.
  bool phoneLike = false;
  PhoneDigits phone;
  bool isEmpty() const { return words.isEmpty(); }
};
SearchQuery parseQuery(QStringView typed);

// An empty query finds everyone. Otherwise every word of it is in the name
// or the e-mail, or the whole query is a piece of the phone.
bool matches(const SearchKey &key, const SearchQuery &query);

} // namespace vantrel::clients
