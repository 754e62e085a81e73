#pragma once

#include <QString>

namespace vantrel {

// Whose conventions a path or a command follows. The program passes
// hostPlatform(); tests pass either, so that the Windows choices are checked
// on Linux too.
enum class Platform { Windows, Posix };

constexpr Platform hostPlatform() {
#ifdef Q_OS_WIN
  return Platform::Windows;
#else
  return Platform::Posix;
#endif
}

// `path` with the platform's separators: backslashes on Windows, where cmd
// and xcopy read "/" as the start of a switch and the coach reads paths so.
inline QString nativePath(const QString &path, Platform platform) {
  if (platform == Platform::Posix)
    return path;
  QString native = path;
  return native.replace(u'/', u'\\');
}

} // namespace vantrel
