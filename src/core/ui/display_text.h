#pragma once

#include "core/providers/app_singleton.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// Small text rules shared by screens, and outside text (what clients typed,
// read from the store) made fit to show: without the characters that would
// change how the rest is drawn, and no longer than a screen can lay out at
// once. Screens draw it as plain text.
class DisplayText : public QObject, public AppSingleton<DisplayText> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // The longest name, e-mail or phone shown: no real one comes near.
  static constexpr qsizetype lineLimit = 200;
  // The most of a note or an answer shown at once; the rest on demand.
  static constexpr qsizetype blockLimit = 2000;

  enum class Breaks { ToSpace, Kept };
  struct Excerpt {
    QString text;
    bool cut = false; // something was left out
  };

  // An avatar's letter: the name's first character upper-cased, "?" when
  // the name is empty. A character outside the basic plane stays whole;
  // direction and control characters are passed over.
  Q_INVOKABLE static QString initial(const QString &name);
  // How a screen shows a failed provider: "Error: " + the error's text, a
  // common failure in Polish (shownFailureText).
  Q_INVOKABLE static QString providerError(const QString &error);
  // "Błąd: " + a failure already in its shown form.
  Q_INVOKABLE static QString errorLine(const QString &shownFailure);
  // A failed read with no room for its failure: "Błąd" on a sidebar list,
  // "Błąd ładowania kalendarza" on a calendar view.
  Q_INVOKABLE static QString failedList();
  Q_INVOKABLE static QString failedCalendar();

  // A name, e-mail or phone as shown: neutralised with its line breaks and
  // tabs as spaces, at most lineLimit.
  Q_INVOKABLE static QString line(const QString &text);
  // A note or an answer as shown: neutralised with its line breaks kept (as
  // "\n"), at most blockLimit.
  static Excerpt block(const QString &text);

  // `text` without bidirectional controls (U+202A-U+202E, U+2066-U+2069,
  // U+200E, U+200F, U+061C) and other control characters (C0, DEL, C1);
  // line breaks (CR LF, CR, LF, VT, FF, NEL, U+2028, U+2029) become one "\n"
  // or one space, a tab a space. At most `limit` UTF-16 units of it, cut as
  // bounded() does; only as much of `text` is read as that needs.
  static Excerpt excerpt(QStringView text, Breaks breaks, qsizetype limit);
  // `text` when it has at most `limit` UTF-16 units; otherwise its start up
  // to the last grapheme boundary within `limit`, and "…".
  static QString bounded(const QString &text, qsizetype limit);
  // Where a text longer than `limit` is cut: the last grapheme boundary at
  // or before `limit`, never inside a surrogate pair. Inside a cluster
  // longer than a few dozen units it is cut between its characters.
  static qsizetype cutPosition(QStringView text, qsizetype limit);

private:
  // Stateless: QML shares the one instance.
  friend AppSingleton;
  using QObject::QObject;
};

} // namespace vantrel
