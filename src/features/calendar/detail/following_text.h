#pragma once

#include <QDateTime>
#include <QString>

namespace vantrel::following_text {

// The confirmation of "Anuluj także kolejne": this booking and `following`
// later ones at its weekday and time, with the total, each in the Polish form
// its number takes ("… i 1 kolejna …, razem 2 rezerwacje").
QString question(int following, const QDateTime &start);
// The message once asked: "Anulowano 1 rezerwację", "… 4 rezerwacje", "… 5 rezerwacji".
QString done(int cancelled);

} // namespace vantrel::following_text
