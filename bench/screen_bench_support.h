#pragma once

// The calendar screen in a 1440×900 window for the screen benchmarks, and the
// look-ups they make in its item tree.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace bench {

enum class Seen { VisibleOnly, Any };

inline void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &found,
                    Seen seen = Seen::VisibleOnly) {
  if (item->objectName() == name && (seen == Seen::Any || item->isVisible()))
    found.append(item);
  for (QQuickItem *child : item->childItems())
    collect(child, name, found, seen);
}

inline QList<QQuickItem *> findAll(QQuickItem *root, const QString &name,
                                   Seen seen = Seen::VisibleOnly) {
  QList<QQuickItem *> found;
  if (root)
    collect(root, name, found, seen);
  return found;
}

inline QQuickItem *find(QQuickItem *root, const QString &name, Seen seen = Seen::VisibleOnly) {
  return findAll(root, name, seen).value(0);
}

// The calendar screen as the first page of a stack, shown and exposed.
class CalendarWindow {
public:
  explicit CalendarWindow(const char *name)
      : m_component(&m_engine) {
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    m_component.setData(
        "import QtQuick\nimport QtQuick.Controls\nimport Vantrel\nimport Vantrel.Calendar\n"
        "ApplicationWindow { width: 1440; height: 900; visible: true\n"
        "  StackView { anchors.fill: parent; initialItem: CalendarScreen {} } }\n",
        QUrl(QStringLiteral("qrc:/bench_%1.qml").arg(QLatin1String(name))));
    m_root.reset(m_component.create());
    m_window = qobject_cast<QQuickWindow *>(m_root.get());
    if (!m_window)
      throw std::runtime_error(m_component.errorString().toStdString());
    if (!QTest::qWaitForWindowExposed(m_window))
      throw std::runtime_error("the window was never exposed");
  }

  QQuickWindow *window() const { return m_window; }
  QQuickItem *content() const { return m_window->contentItem(); }
  // Clicks the middle of `item`.
  void click(QQuickItem *item) const {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
  }

private:
  QQmlEngine m_engine;
  QQmlComponent m_component;
  std::unique_ptr<QObject> m_root;
  QQuickWindow *m_window = nullptr;
};

// A screen benchmark's main: offscreen unless a platform is set, in the
// Material style; a run that throws ends in a verdict line without a figure.
inline int screenBenchMain(const char *name, int argc, char *argv[], int (*run)(int, char *[])) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
  QGuiApplication app(argc, argv);
  try {
    return run(argc, argv);
  } catch (const std::exception &e) {
    std::printf("verdict %s: no figure: %s\n", name, e.what());
    return 1;
  }
}

} // namespace bench
