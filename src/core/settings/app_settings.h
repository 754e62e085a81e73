#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// The program's settings file (INI). Looked up beside the executable first, so
// a portable installation carries its own, else in the user's configuration
// folder. Read once at start-up; the program never writes it.
struct AppSettings {
  QString path;              // the file these were read from; empty when none was found
  QString readProblem;       // why the file could not be read in full, if so
  QString backendUrl;        // backend/url
  QString backendAnonKey;    // backend/anonKey
  QString updateManifestUrl; // update/manifestUrl
  QString updatePublicKey;   // update/publicKey (minisign public key, base64 line)
  QString webDomain;         // app/webDomain

  static QString fileName() { return QStringLiteral("vantrel_coach.ini"); }
  // What keeps the backend from being configured with these settings, one
  // Polish line per problem beginning with its key; empty when usable.
  QStringList problems() const;
  // The start-up page's text for problems(): the file that was read (or the
  // places looked at) and each problem on a line of its own.
  QString problemReport() const;
  // Where the file is looked for, in order: beside the executable, then in
  // the user's configuration folder (on Windows %LOCALAPPDATA%).
  static QStringList searchPaths();
  static QStringList searchPaths(const QString &executableDir, const QString &configDir);
  // The first of searchPaths() that exists, else the last.
  static QString locate();
  static AppSettings load(const QString &path);
  // The settings of this run: load(locate()) the first time, then kept.
  static const AppSettings &current();
  // Replaces the settings of this run (tests and start-up use this).
  static void setCurrent(const AppSettings &settings);
};

} // namespace vantrel
