#include "test_support.h"

#include <QDir>
#include <QStandardPaths>

namespace vantrel::test {

IsolatedHome::IsolatedHome() {
  const QString home = m_dir.path();
  for (const char *sub : {"Documents", ".config", ".local/share", ".cache"})
    QDir(home).mkpath(QString::fromLatin1(sub));
  qputenv("HOME", home.toUtf8());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
  qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
  QStandardPaths::setTestModeEnabled(true);
}

QQuickItem *findItem(QQuickItem *root, const QString &name) {
  if (!root)
    return nullptr;
  if (root->objectName() == name)
    return root;
  for (QQuickItem *child : root->childItems())
    if (QQuickItem *found = findItem(child, name))
      return found;
  return nullptr;
}

BackendEnv backendEnv() {
  return {qEnvironmentVariable("VANTREL_BACKEND_URL"), qEnvironmentVariable("VANTREL_ANON_KEY"),
          qEnvironmentVariable("VANTREL_SERVICE_KEY")};
}

} // namespace vantrel::test
