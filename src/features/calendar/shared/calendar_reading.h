#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// What a screen reader reads on the calendar's items: a day of the month
// grid with its bookings, a booking of the day dialog or the week view.
// Polish numbers agree with their noun (1 rezerwacja, 2 rezerwacje, 5
// rezerwacji), which the shown texts never need.
namespace vantrel::calendar_reading {

// Which of the three Polish number forms `count` takes: 0 for one, 1 for
// 2-4 (but not 12-14, counting from the last digits), 2 for the rest.
int pluralForm(qint64 count);

// "brak rezerwacji", or "3 rezerwacje: 2 oczekujące, 1 zaakceptowana": the
// statuses counted, pending first as the one that asks for a decision, then
// accepted, rejected, completed, cancelled and any other status as stored.
QString bookingsSummary(const QList<QString> &statuses);

// "poniedziałek, 14 grudnia 2026, 1 rezerwacja: 1 oczekująca"
QString dayCell(const QDate &day, const QList<QString> &statuses);

// "Anna Nowak, 10:00 - 11:30, Oczekuje": client, time and status, as a
// booking's tile shows them.
QString bookingTile(const QString &client, const QDateTime &start, const QDateTime &end,
                    const QString &status);

// "Anna Nowak, poniedziałek 14 grudnia, 09:30 - 10:15, Oczekuje": the week
// view's block, whose day is its column.
QString weekBooking(const QString &client, const QDate &day, const QString &timeText,
                    const QString &status);

} // namespace vantrel::calendar_reading
