// Linked into every test as an object file so the static QML module registers.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)
