#include "database/csv_writer.h"

#include "core/error.h"

#include <QDir>

namespace vantrel {

QString CsvWriter::field(const QString &value) {
  const bool quote = value.contains(separator) || value.contains(QLatin1Char('"')) ||
                     value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
  if (!quote)
    return value;
  QString escaped = value;
  escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString CsvWriter::textCell(const QString &text) {
  if (text.isEmpty())
    return text;
  switch (text.front().unicode()) {
  case u'=':
  case u'+':
  case u'-':
  case u'@':
  case u'\t':
  case u'\r':
  case u'\uFF1D': // full-width = + - @, which some spreadsheets take alike
  case u'\uFF0B':
  case u'\uFF0D':
  case u'\uFF20':
    return QLatin1Char('\'') + text;
  default:
    return text;
  }
}

QString CsvWriter::record(const QStringList &fields) {
  QStringList quoted;
  quoted.reserve(fields.size());
  for (const QString &f : fields)
    quoted << field(f);
  return quoted.join(separator) + QStringLiteral("\r\n");
}

CsvWriter::CsvWriter(const QString &path)
    : m_file(path) {
  if (!m_file.open(QIODevice::WriteOnly))
    throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                    .arg(QDir::toNativeSeparators(path), m_file.errorString()));
  // The file being written; a file it replaces would lend it its own mode.
  m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  m_file.write("\xEF\xBB\xBF");
}

void CsvWriter::write(const QStringList &fields) {
  m_file.write(record(fields).toUtf8());
}

void CsvWriter::commit() {
  if (!m_file.commit())
    throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                    .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
}

} // namespace vantrel
