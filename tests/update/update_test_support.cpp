/*
 * Gives update tests real inputs and a view of their effects: ZIP archives built with libzip, keys
 * and signatures made by running the minisign tool, captured log lines and directory snapshots.
 * makeZip, key generation and signing read back through readAll what libzip or minisign wrote to
 * disk. Failed setup steps abort the process through qFatal, so callers get no error to check, but
 * readAll returns empty bytes for a file it cannot open. Log capture uses file-wide state, so one
 * UpdateLog must end before the next begins.
 */
#include "update_test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

namespace vantrel::test {

namespace {

QMutex logMutex;
QStringList logLines;
QtMessageHandler previousHandler = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (message.startsWith(QStringLiteral("[UpdateService] "))) {
    // Held just for the append and released before forwarding, so the previous handler does not
    // run under logMutex.
    QMutexLocker lock(&logMutex);
    logLines.append(message);
  }
  if (previousHandler)
    previousHandler(type, context, message);
}

} // namespace

UpdateLog::UpdateLog() {
  QMutexLocker lock(&logMutex);
  logLines.clear();
  previousHandler = qInstallMessageHandler(captureHandler);
}

UpdateLog::~UpdateLog() {
  qInstallMessageHandler(previousHandler);
}

QStringList UpdateLog::lines() const {
  QMutexLocker lock(&logMutex);
  return logLines;
}

void writeZip(const QString &path, const QList<ZipEntry> &entries) {
  int error = 0;
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive)
    qFatal("cannot create zip %s", qPrintable(path));
  QList<QByteArray> keep; // libzip reads the buffers only when closing
  for (const ZipEntry &entry : entries) {
    const QByteArray name = entry.name.toUtf8();
    zip_int64_t index = -1;
    if (entry.name.endsWith(u'/')) {
      index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      // The copy shares the entry's bytes; when keep grows, its QByteArray objects move but the
      // bytes handed to libzip stay put.
      keep.append(entry.data);
      zip_source_t *source =
          zip_source_buffer(archive, keep.last().constData(), keep.last().size(), 0);
      // A successful add gives the source to the archive; after a failure it is still ours to
      // free. A repeated file name replaces the earlier entry.
      index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (index < 0)
        zip_source_free(source);
    }
    if (index < 0)
      qFatal("cannot add %s: %s", name.constData(), zip_strerror(archive));
    // Unix modes sit in the upper 16 bits of the external attributes: 0100755 (0x81ED) is stored
    // as 0x81ED0000.
    if (entry.unixMode)
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       entry.unixMode << 16);
  }
  if (zip_close(archive) != 0)
    qFatal("cannot write zip %s: %s", qPrintable(path), zip_strerror(archive));
}

QByteArray makeZip(const QList<ZipEntry> &entries) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("package.zip"));
  writeZip(path, entries);
  // The bytes are read before dir goes out of scope and deletes the package.
  return readAll(path);
}

static void runMinisign(const QStringList &arguments) {
  QProcess process;
  // With no input to read, a prompt from minisign meets end of file instead of waiting for a
  // person.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QStringLiteral("minisign"), arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0)
    qFatal("minisign %s failed: %s", qPrintable(arguments.join(u' ')),
           process.readAllStandardError().constData());
}

MinisignKey generateMinisignKey(const QString &dir, const QString &name) {
  MinisignKey key;
  key.publicKeyFile = dir + u'/' + name + QStringLiteral(".pub");
  key.secretKeyFile = dir + u'/' + name + QStringLiteral(".key");
  // -W makes a key without a password, so minisignSign can run unattended; -f replaces an existing
  // pair.
  runMinisign({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"),
               QStringLiteral("-p"), key.publicKeyFile, QStringLiteral("-s"), key.secretKeyFile});
  // The first line of the file is a comment and the second the key; value(1) gives empty bytes if
  // that line is missing.
  key.publicKey = QString::fromUtf8(readAll(key.publicKeyFile).split('\n').value(1).trimmed());
  return key;
}

QByteArray minisignSign(const MinisignKey &key, const QString &file, bool legacy,
                        const QString &trustedComment) {
  QStringList arguments{QStringLiteral("-S"),
                        QStringLiteral("-s"),
                        key.secretKeyFile,
                        QStringLiteral("-t"),
                        trustedComment,
                        QStringLiteral("-m"),
                        file};
  if (legacy)
    arguments.prepend(QStringLiteral("-l"));
  runMinisign(arguments);
  return readAll(file + QStringLiteral(".minisig"));
}

QByteArray readAll(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

QMap<QString, QByteArray> snapshot(const QString &dir) {
  QMap<QString, QByteArray> files;
  // Empty directories leave no trace in the result, and linked directories are not entered.
  QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(dir).relativeFilePath(path), readAll(path));
  }
  return files;
}

} // namespace vantrel::test
