// The store's folder and files are private to the user.
#include "database/calendar_store.h"
#include "database/client_store.h"
#include "database/rows.h"
#include "database/store_file.h"
#include "store_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The permission bits of a path, as the system holds them.
int modeOf(const QString &path) {
  struct stat info {};
  // stat() follows links, so the mode is that of the target. A path that cannot be read gives -1,
  // which matches no real mode, so a missing file fails the comparison.
  if (::stat(QFile::encodeName(path).constData(), &info) != 0)
    return -1;
  // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits: a
  // folder's 040700 becomes 0700.
  return int(info.st_mode & 07777);
}

// The mode is set by chmod after writing because the umask would cut a requested 0666 down to
// 0644.
void writeFile(const QString &path, const QByteArray &bytes, int mode) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

QByteArray readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class StoreFileTest : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

private slots:
  // Under this umask a plainly created file gets 0644 and a folder 0755, so the 0600 and 0700
  // expected below can only come from the store's own code.
  void init() { ::umask(022); }

  void aNewStoreIsPrivate() {
    const QString folder = m_dir.filePath(QStringLiteral("new/vantrel_coach"));
    const QString path = folder + QStringLiteral("/coach.db");
    CoachDatabase db(CoachDatabase::openerForPath(path));
    // The first query opens the file and creates the schema, so there is nothing to check the
    // modes of before it.
    take(ClientStore(db).getAllClients());
    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(modeOf(path), 0600);

    // SQLite gives its journal the database file's mode.
    RawDb raw(path);
    raw.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // The rollback journal exists only while a write transaction has changes pending, so its mode
    // is read between this insert and the ROLLBACK.
    raw.exec(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('g1', 'Gym')"));
    QCOMPARE(modeOf(path + QStringLiteral("-journal")), 0600);
    raw.exec(QStringLiteral("ROLLBACK"));
  }

  void anExistingStoreIsTightenedWithItsContentsUntouched() {
    const QString path = m_dir.filePath(QStringLiteral("old/coach.db"));
    {
      CoachDatabase db(CoachDatabase::openerForPath(path));
      take(ClientStore(db).getAllClients());
    }
    {
      RawDb raw(path);
      raw.exec(QStringLiteral("INSERT INTO gyms (id, name) VALUES ('g1', 'Gym')"));
    }
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    // Taken after the chmod and before the store reopens the file, so a single byte changed by
    // that opening would show.
    const QByteArray before = readFile(path);

    CoachDatabase db(CoachDatabase::openerForPath(path));
    QVERIFY(take(CalendarStore(db).getGym(QStringLiteral("g1"))).has_value());
    QCOMPARE(modeOf(path), 0600);
    QCOMPARE(readFile(path), before);
  }

  void leftoverJournalsAreTightenedToo_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("rollback journal") << "-journal";
    QTest::newRow("write-ahead log") << "-wal";
    QTest::newRow("shared memory") << "-shm";
  }
  void leftoverJournalsAreTightenedToo() {
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("coach.db"));
    writeFile(path, "database bytes", 0644);
    writeFile(path + suffix, "journal bytes", 0666);
    // Called directly, without a database: the two files hold plain text that SQLite could not
    // open, and only their modes may change.
    prepareStoreFile(path);
    QCOMPARE(modeOf(path), 0600);
    QCOMPARE(modeOf(path + suffix), 0600);
    QCOMPARE(readFile(path), QByteArray("database bytes"));
    QCOMPARE(readFile(path + suffix), QByteArray("journal bytes"));
  }

  void anExistingFolderIsLeftAsItIs() {
    // Only the folder made for the store is made private; a folder the user
    // chose keeps its mode.
    QTemporaryDir dir;
    // QTemporaryDir makes its folder 0700, which would look the same as a tightened one; 0755
    // makes a change visible.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    prepareStoreFile(dir.filePath(QStringLiteral("coach.db")));
    QCOMPARE(modeOf(dir.path()), 0755);
    // The file did not exist before the call, and modeOf() would give -1 for a missing one, so
    // this also shows that it was created.
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("coach.db"))), 0600);
  }
};

QTEST_MAIN(StoreFileTest)
#include "tst_store_file.moc"
