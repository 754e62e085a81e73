#pragma once

#include <QString>

namespace vantrel {

// The program's settings file (INI). Looked up beside the executable first, so
// a portable installation carries its own, else in the user's configuration
// folder. Read once at start-up; the program never writes it.
struct AppSettings {
  QString backendUrl;        // backend/url
  QString backendAnonKey;    // backend/anonKey
  QString updateManifestUrl; // update/manifestUrl
  QString updatePublicKey;   // update/publicKey (minisign public key, base64 line)
  QString webDomain;         // app/webDomain

  static QString fileName() { return QStringLiteral("vantrel_coach.ini"); }
  // Why the backend cannot be reached with these settings, naming exactly
  // the keys that are missing or empty (or an address that is no address);
  // empty when both are usable.
  QString backendProblem() const;
  // Beside the executable, then <config>/vantrel_coach/vantrel_coach.ini.
  static QString locate();
  static AppSettings load(const QString &path);
  // The settings of this run: load(locate()) the first time, then kept.
  static const AppSettings &current();
  // Replaces the settings of this run (tests and start-up use this).
  static void setCurrent(const AppSettings &settings);
};

} // namespace vantrel
