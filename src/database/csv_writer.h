#pragma once

// Text for spreadsheets: UTF-8 with a byte-order mark, ";" between fields
// (the comma is the decimal mark in Polish), fields quoted as RFC 4180 says
// when they hold the separator, a quote or a line break, records ended by
// CR LF. The file appears under its name only once complete, readable by its
// owner only (it holds clients' health answers).

#include <QSaveFile>
#include <QString>
#include <QStringList>

namespace vantrel {

class CsvWriter {
public:
  static constexpr QChar separator = QLatin1Char(';');

  static QString field(const QString &value);
  // Text from the store (much of it typed by clients) as a cell a spreadsheet
  // shows and never evaluates: one that would begin a formula ("=", "+", "-",
  // "@", their full-width forms, a tab or a carriage return) gets a leading
  // apostrophe, the spreadsheets' mark for text, before what it shows.
  static QString textCell(const QString &text);
  static QString record(const QStringList &fields);

  // Starts the file (the mark is written at once); throws vantrel::Error.
  explicit CsvWriter(const QString &path);
  void write(const QStringList &fields);
  // Puts the complete file under its name; throws vantrel::Error.
  void commit();

private:
  QSaveFile m_file;
};

} // namespace vantrel
