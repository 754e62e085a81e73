#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The part of the version manifest the program uses. Made only for a manifest
// whose version is newer than the running program.
struct UpdateInfo {
  Q_GADGET
  QML_VALUE_TYPE(updateInfo)
  Q_PROPERTY(QString version MEMBER version)
  Q_PROPERTY(QString downloadUrl MEMBER downloadUrl)
  Q_PROPERTY(QStringList changelog MEMBER changelog)

public:
  QString version;
  QString downloadUrl;
  QStringList changelog;

  friend bool operator==(const UpdateInfo &, const UpdateInfo &) = default;
};

// The manifest's "version", which must be a string. Throws vantrel::Error.
QString manifestVersion(const QJsonObject &manifest);

// Checks every key of the manifest against its declared type and builds the
// UpdateInfo. Throws vantrel::Error naming the first key that does not fit.
UpdateInfo updateInfoFromManifest(const QJsonObject &manifest);

} // namespace vantrel
