/*
 * Finds and reads the settings file, judges whether the backend values can be used, and words the
 * result in Polish for the start-up page. current() runs locate() and load() on first use and
 * keeps the result in one process-wide optional that setCurrent() overwrites. load() takes the
 * values as they come; problems() checks them through urlProblem() and keyProblem(), and
 * problemReport() lays out its lines. The update and web domain values are read but not checked
 * here.
 */
#include "core/settings/app_settings.h"

#include "core/polish_count.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace vantrel {
namespace {

// Empty until current() or setCurrent() fills it. Later assignments go into the same stored
// object, so a reference from current() stays valid and sees the new values.
std::optional<AppSettings> &currentSettings() {
  static std::optional<AppSettings> settings;
  return settings;
}

// Values longer than this are cut on the page.
constexpr qsizetype kShownLength = 40;
// The longest host name DNS carries.
constexpr qsizetype kMaxHostLength = 253;

// A value as the page shows it: control characters written out, so that a
// line break reads as \n rather than breaking the line, and long values cut.
QString shown(const QString &value) {
  // The cut counts characters of the value, not of the output, so 40 line breaks come out as 80
  // characters. Other control characters get hex digits: U+001B becomes \x1b.
  QString out;
  for (const QChar c : value.left(kShownLength)) {
    if (c == u'\r')
      out += QStringLiteral("\\r");
    else if (c == u'\n')
      out += QStringLiteral("\\n");
    else if (c == u'\t')
      out += QStringLiteral("\\t");
    else if (c.category() == QChar::Other_Control)
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else
      out += c;
  }
  if (value.size() > kShownLength)
    out += QChar(0x2026);
  return QStringLiteral(" (jest: %1)").arg(out);
}

bool isSpaceOrControl(QChar c) {
  return c.isSpace() || c.category() == QChar::Other_Control;
}

// The part between "://" and the path as written, empty without "://".
QString writtenAuthority(const QString &url) {
  const qsizetype start = url.indexOf(QStringLiteral("://"));
  if (start < 0)
    return {};
  const QString rest = url.mid(start + 3);
  // With no path, query or fragment indexOf gives -1, and left(-1) keeps everything: host:8443
  // stays whole, while host:8443/api loses /api.
  return rest.left(rest.indexOf(QRegularExpression(QStringLiteral("[/?#]"))));
}

// The host as written, without user and port: for its length alone.
QString writtenHost(const QString &url) {
  QString host = writtenAuthority(url);
  // Without an @ this is mid(0), the whole text. The port goes next, so host:8443 is measured as
  // host.
  host = host.mid(host.lastIndexOf(QLatin1Char('@')) + 1);
  return host.remove(QRegularExpression(QStringLiteral(":[0-9]*$")));
}

// Works on the text alone, with no name lookup: a name other than localhost does not parse as an
// address and so counts as remote.
bool isLoopback(const QString &host) {
  return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
         QHostAddress(host).isLoopback();
}

// Returns the first problem found, empty when there is none. The check for a user name must stay
// ahead of the checks that append shown(value). It looks at the authority only, so an @ in the
// path is accepted.
QString urlProblem(const QString &value) {
  if (value.isEmpty())
    return QStringLiteral("brak adresu serwera (sekcja [backend], klucz url)");
  // Never shown: the value would put the password on the screen.
  if (writtenAuthority(value).contains(QLatin1Char('@')))
    return QStringLiteral("adres nie może zawierać nazwy użytkownika ani hasła");
  if (std::any_of(value.begin(), value.end(), isSpaceOrControl))
    return QStringLiteral("adres nie może zawierać spacji ani znaków sterujących") + shown(value);
  const bool https = value.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
  if (!https && !value.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive))
    return QStringLiteral("adres musi zaczynać się od http:// lub https://") + shown(value);
  // Measured on the text as written, before QUrl parses it, so an overlong name gets this message
  // whatever QUrl makes of it.
  if (const qsizetype length = writtenHost(value).size(); length > kMaxHostLength)
    return QStringLiteral("nazwa serwera może mieć najwyżej %1 (ma %2)")
        .arg(polishCount(kMaxHostLength, QStringLiteral("znak"), QStringLiteral("znaki"),
                         QStringLiteral("znaków")))
        .arg(length);
  const QUrl url(value, QUrl::StrictMode);
  if (!url.isValid())
    return QStringLiteral("to nie jest poprawny adres") + shown(value);
  if (url.host().isEmpty())
    return QStringLiteral("w adresie brakuje nazwy serwera") + shown(value);
  if (url.hasQuery() || url.hasFragment())
    return QStringLiteral("adres nie może zawierać części po ? ani po #") + shown(value);
  // The password and the coach's tokens would cross the network readable.
  if (!https && !isLoopback(url.host()))
    return QStringLiteral("z serwerem innym niż ten komputer program łączy się tylko przez "
                          "https://") +
           shown(value);
  return {};
}

// The accepted range is 0x21 to 0x7E, which leaves out space, line breaks, DEL and accented
// letters.
QString keyProblem(const QString &value) {
  if (value.isEmpty())
    return QStringLiteral("brak klucza serwera (sekcja [backend], klucz anonKey)");
  // It goes into a request header as it is.
  if (std::any_of(value.begin(), value.end(), [](QChar c) { return c < u'!' || c > u'~'; }))
    return QStringLiteral("klucz może zawierać tylko widoczne znaki ASCII, bez spacji i końców "
                          "wiersza") +
           shown(value);
  return {};
}

} // namespace

QStringList AppSettings::searchPaths() {
  return searchPaths(QCoreApplication::applicationDirPath(),
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QStringList AppSettings::searchPaths(const QString &executableDir, const QString &configDir) {
  return {QDir(executableDir).filePath(fileName()),
          QDir(configDir).filePath(QStringLiteral("vantrel_coach/") + fileName())};
}

QString AppSettings::locate() {
  const QStringList paths = searchPaths();
  const auto found = std::find_if(paths.begin(), paths.end(),
                                  [](const QString &path) { return QFileInfo::exists(path); });
  // With no file in either place the last one is still returned; load() then yields empty values
  // and an empty path.
  return found != paths.end() ? *found : paths.last();
}

AppSettings AppSettings::load(const QString &path) {
  QSettings ini(path, QSettings::IniFormat);
  AppSettings s;
  // Stays empty unless a regular file is there; problemReport() picks its heading by that.
  if (QFileInfo(path).isFile())
    s.path = QFileInfo(path).absoluteFilePath();
  if (ini.status() == QSettings::AccessError)
    s.readProblem = QStringLiteral("nie można odczytać pliku");
  else if (ini.status() == QSettings::FormatError)
    s.readProblem = QStringLiteral("plik nie jest poprawnym plikiem INI (np. sekcja bez "
                                   "zamykającego nawiasu ])");
  // A missing key reads as an empty string, the same as a key left blank. Trimming comes before
  // the checks, so spaces around a value are no problem.
  s.backendUrl = ini.value(QStringLiteral("backend/url")).toString().trimmed();
  s.backendAnonKey = ini.value(QStringLiteral("backend/anonKey")).toString().trimmed();
  s.updateManifestUrl = ini.value(QStringLiteral("update/manifestUrl")).toString().trimmed();
  s.updatePublicKey = ini.value(QStringLiteral("update/publicKey")).toString().trimmed();
  s.webDomain = ini.value(QStringLiteral("app/webDomain")).toString().trimmed();
  return s;
}

QStringList AppSettings::problems() const {
  QStringList out;
  if (const QString problem = urlProblem(backendUrl); !problem.isEmpty())
    out << QStringLiteral("backend/url: ") + problem;
  if (const QString problem = keyProblem(backendAnonKey); !problem.isEmpty())
    out << QStringLiteral("backend/anonKey: ") + problem;
  // A file read only in part explains a missing value; on its own it keeps
  // nothing from working.
  if (!out.isEmpty() && !readProblem.isEmpty())
    out.prepend(readProblem);
  return out;
}

QString AppSettings::problemReport() const {
  const QStringList found = problems();
  if (found.isEmpty())
    return {};
  QStringList lines;
  if (!path.isEmpty()) {
    lines << QStringLiteral("Nie można uruchomić programu: popraw plik ustawień")
          << QDir::toNativeSeparators(path);
  } else {
    lines << QStringLiteral("Nie można uruchomić programu: nie znaleziono pliku ustawień. "
                            "Szukano:");
    for (const QString &place : searchPaths())
      lines << QDir::toNativeSeparators(place);
  }
  // After the join this empty entry is a blank line between the heading and the problems.
  lines << QString();
  for (const QString &problem : found)
    lines << QStringLiteral("• ") + problem;
  return lines.join(QLatin1Char('\n'));
}

const AppSettings &AppSettings::current() {
  auto &settings = currentSettings();
  // A failed load also counts as loaded: later calls do not look for the file again.
  if (!settings)
    settings = load(locate());
  return *settings;
}

void AppSettings::setCurrent(const AppSettings &settings) {
  currentSettings() = settings;
}

} // namespace vantrel
