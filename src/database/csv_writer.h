#pragma once

// Text for spreadsheets: UTF-8 with a byte-order mark, ";" between fields
// (the comma is the decimal mark in Polish), fields quoted as RFC 4180 says
// when they hold the separator, a quote or a line break, records ended by
// CR LF. The file appears under its name only once complete, readable by its
// owner only (it holds clients' health answers).

#include <QByteArray>
#include <QFile>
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

  // Starts the file under a temporary name beside `path`
  // ("<name>.part-<hex>", new and owner-only; the mark is written at once);
  // throws vantrel::Error.
  explicit CsvWriter(const QString &path);
  CsvWriter(const CsvWriter &) = delete;
  CsvWriter &operator=(const CsvWriter &) = delete;
  // Removes the temporary file unless it took its name.
  ~CsvWriter();
  // Throws vantrel::Error when the bytes do not all reach the file (a full
  // disk, a size limit).
  void write(const QStringList &fields);
  // Writes out what is buffered, flushes it to the disk and closes the file;
  // throws vantrel::Error.
  void finish();
  // Renames the finished file over `path` in one step; throws vantrel::Error.
  void commit();

private:
  void writeBuffer();
  [[noreturn]] void failed() const;

  QString m_path;
  QFile m_file;
  QByteArray m_buffer;
  bool m_committed = false;
};

} // namespace vantrel
