#pragma once

// Files with rows for the data-safety tests, and ways to compare, damage and
// lock them.

#include "database/client_store.h"
#include "store_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlRecord>
#include <QStandardPaths>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::test {

// Clients, questionnaires, gyms, slot types and bookings through a plain
// connection, after the store made the schema.
inline void fillStore(CoachDatabase &db, const QString &path, int clients = 3, int bookings = 5) {
  take(ClientStore(db).getAllClients()); // opens and creates the schema
  RawDb raw(path);
  raw.exec(QStringLiteral("BEGIN"));
  raw.exec(QStringLiteral("INSERT INTO gyms (id, name, color) VALUES ('g1', 'Siłownia Źródło', "
                          "'#4CAF50')"));
  raw.exec(QStringLiteral("INSERT INTO slot_types (id, name, duration_minutes) VALUES ('s1', "
                          "'Trening personalny', 60)"));
  for (int i = 0; i < clients; ++i) {
    raw.exec(QStringLiteral("INSERT INTO clients (id, name, email, joined_at) VALUES (?, ?, ?, ?)"),
             {QStringLiteral("c%1").arg(i), QStringLiteral("Łucja Żółć %1").arg(i),
              QStringLiteral("c%1@example.com").arg(i), 1765000000 + i});
    raw.exec(QStringLiteral("INSERT INTO client_questionnaires (id, client_id, age, weight, "
                            "medications, gdpr_consent) VALUES (?, ?, ?, ?, ?, 1)"),
             {QStringLiteral("q%1").arg(i), QStringLiteral("c%1").arg(i), 30 + i, 70.5 + i,
              QStringLiteral("brak")});
  }
  for (int i = 0; i < bookings; ++i)
    raw.exec(QStringLiteral("INSERT INTO bookings (id, client_id, gym_id, slot_type_id, "
                            "start_time, end_time, status, client_note) VALUES (?, ?, 'g1', "
                            "'s1', ?, ?, 'pending', ?)"),
             {QStringLiteral("b%1").arg(i), QStringLiteral("c%1").arg(i % std::max(1, clients)),
              1766000000 + i * 3600, 1766000000 + i * 3600 + 3600,
              QStringLiteral("Proszę o godzinę %1").arg(i)});
  raw.exec(QStringLiteral("COMMIT"));
}

// Every table's definition and rows, in a comparable text form.
inline QStringList dumpDatabase(const QString &path) {
  RawDb raw(path);
  QStringList out;
  out << QStringLiteral("version %1").arg(raw.version());
  for (const QString &table : raw.tables()) {
    out << raw.ddl(table);
    QStringList quoted;
    for (const QString &column :
         raw.column(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
      quoted << QStringLiteral("quote(\"%1\")").arg(column);
    out << raw.column(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY id")
                          .arg(quoted.join(QStringLiteral(" || '|' || ")), table));
  }
  return out;
}

// Every schema object of a file (type, name, table, SQL), in a comparable form.
inline QStringList schemaOf(const QString &path) {
  return RawDb(path).column(QStringLiteral(
      "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || coalesce(sql, '') FROM "
      "sqlite_master ORDER BY type, name"));
}

// The schema objects of a new file of this version.
inline QStringList freshSchema() {
  StoreFile fresh;
  {
    auto db = fresh.open();
    take(ClientStore(*db).getAllClients());
  }
  return schemaOf(fresh.path());
}

inline QByteArray fileHash(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The permission bits of the file or folder itself (a link's own).
inline int modeOf(const QString &path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
    return -1;
  return int(info.st_mode & 07777);
}

// Overwrites one page of a database file with garbage.
inline void damagePage(const QString &path, int page, int pageSize = 4096) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite))
    throw std::runtime_error("cannot open file to damage");
  file.seek(qint64(page - 1) * pageSize);
  QByteArray garbage(pageSize, '\0');
  for (int i = 0; i < pageSize; ++i)
    garbage[i] = char((i * 37 + 11) & 0xff);
  file.write(garbage);
}

// A folder nothing can be written into, not even by root (an immutable
// attribute on top of the permissions); undone when destroyed.
class ReadOnlyFolder {
public:
  explicit ReadOnlyFolder(const QString &path)
      : m_path(path) {
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    if (::geteuid() == 0)
      m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
  }
  ~ReadOnlyFolder() {
    if (m_immutable)
      QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // Writing into it really fails here.
  bool effective() const {
    QFile probe(QDir(m_path).filePath(QStringLiteral("probe")));
    if (probe.open(QIODevice::WriteOnly)) {
      probe.close();
      probe.remove();
      return false;
    }
    return true;
  }

private:
  QString m_path;
  bool m_immutable = false;
};

// A disk that takes no file larger than `bytes`, for this process while the
// guard lives: the soft RLIMIT_FSIZE, under which a write past the size fails
// with EFBIG, as on a full disk (SIGXFSZ, which would end the process, is
// ignored meanwhile). Works for any user, unlike mounting a small tmpfs.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_before);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_before;
    limit.rlim_cur = bytes;
    m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_handler);
  }
  bool effective() const { return m_set; }

private:
  rlimit m_before{};
  void (*m_handler)(int) = nullptr;
  bool m_set = false;
};

} // namespace vantrel::test
