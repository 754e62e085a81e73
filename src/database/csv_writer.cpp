/*
 * Turns rows into CSV text and writes them to a temporary file that takes the target's name at the
 * very end. A row goes from write() through record() and field() into a byte buffer, which
 * writeBuffer() empties into the file. Callers keep the order write(), finish(), commit(); if the
 * rename is not reached, the destructor deletes the temporary file. record() does not call
 * textCell(), so a caller passes text through it beforehand.
 */
#include "database/csv_writer.h"

#include "core/error.h"
#include "database/backup_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace vantrel {

QString CsvWriter::field(const QString &value) {
  const bool quote = value.contains(separator) || value.contains(QLatin1Char('"')) ||
                     value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
  if (!quote)
    return value;
  QString escaped = value;
  // Inner quotes are doubled before the outer pair goes on: a"b becomes "a""b".
  escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString CsvWriter::textCell(const QString &text) {
  if (text.isEmpty())
    return text;
  // Only the first character decides: "-5" becomes "'-5", while "5-3" stays as it is.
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
    : m_path(path)
    , m_file(path + QStringLiteral(".part-%1")
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))) {
  // NewOnly: never a file that is there already, nor a link put in its place.
  // Unbuffered: the writer keeps its own buffer and sees each write's outcome.
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                    .arg(QDir::toNativeSeparators(path), m_file.errorString()));
  // The mark waits in the buffer, so finish() writes it out even when no row was added.
  m_buffer = QByteArrayLiteral("\xEF\xBB\xBF");
}

CsvWriter::~CsvWriter() {
  if (m_committed)
    return;
  m_file.close();
  m_file.remove();
}

void CsvWriter::failed() const {
  throw Error(QStringLiteral("Nie można zapisać pliku %1: %2")
                  .arg(QDir::toNativeSeparators(m_path), m_file.errorString()));
}

void CsvWriter::write(const QStringList &fields) {
  m_buffer += record(fields).toUtf8();
  if (m_buffer.size() >= 64 * 1024)
    writeBuffer();
}

void CsvWriter::writeBuffer() {
  // A short write is followed by another, which fails with the reason (a
  // full disk, a size limit) when no more bytes fit.
  qsizetype done = 0;
  while (done < m_buffer.size()) {
    const qint64 written = m_file.write(m_buffer.constData() + done, m_buffer.size() - done);
    if (written <= 0)
      failed();
    done += written;
  }
  m_buffer.clear();
}

void CsvWriter::finish() {
  // The last rows leave the buffer before the flush, or the flush would miss them.
  writeBuffer();
  if (!syncToDisk(m_file.fileName()))
    throw Error(QStringLiteral("Nie można zapisać pliku %1: nie udało się go zapisać na dysku")
                    .arg(QDir::toNativeSeparators(m_path)));
  m_file.close();
  if (m_file.error() != QFileDevice::NoError)
    failed();
}

void CsvWriter::commit() {
  if (!renameOver(m_file.fileName(), m_path))
    throw Error(
        QStringLiteral("Nie można zastąpić pliku %1").arg(QDir::toNativeSeparators(m_path)));
  // Set right after the rename: the temporary name is gone, so the destructor has nothing to
  // remove.
  m_committed = true;
  syncFolder(QFileInfo(m_path).absolutePath());
}

} // namespace vantrel
