/*
 * Keeps one message on show and a queue behind it, moved along by a single-shot timer. The post
 * and show variants all end in showFrom, which replaces, merges, queues or starts the message;
 * start puts one on show, and next moves on when the timer fires or the message is ended early.
 * Apart from the queue, the bar tracks the hosts that can draw it and names the latest living one
 * as active.
 */
#include "core/ui/message_bar.h"

#include "core/ui/display_text.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace vantrel {

namespace {

// Characters drawn as a coloured picture by default (Emoji_Presentation):
// the few in the basic plane, and the pictographs above it.
bool drawnAsEmoji(char32_t c) {
  // Both ends of a range count; a single character is a range with equal ends.
  static constexpr std::pair<char32_t, char32_t> basicPlane[] = {
      {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
      {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
      {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
      {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
      {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
      {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
      {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}};
  // From here up the block is taken whole up to 0x1FAFF, so the table is searched only for lower
  // characters.
  if (c >= 0x1F000)
    return c <= 0x1FAFF;
  return std::any_of(std::begin(basicPlane), std::end(basicPlane),
                     [c](const auto &range) { return c >= range.first && c <= range.second; });
}

} // namespace

// "❌ Błąd" gives the badge "❌" and the body "Błąd". Empty text returns early because the code
// below reads its first character.
BadgedText splitLeadingEmoji(const QString &text) {
  if (text.isEmpty())
    return {{}, text};
  // A character above the basic plane takes two UTF-16 units, which must be joined before its
  // value can be compared with the ranges.
  const char32_t first = text.at(0).isHighSurrogate() && text.size() > 1
                             ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                             : char32_t(text.at(0).unicode());
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  // The finder starts at 0, so this is the end of the first whole grapheme. Cutting there keeps a
  // selector or skin tone with its emoji.
  const qsizetype end = graphemes.toNextBoundary();
  const QString cluster = text.left(end);
  // A text-style symbol followed by the emoji selector is drawn as one too.
  if (!drawnAsEmoji(first) && !cluster.contains(QChar(0xFE0F)))
    return {{}, text};
  qsizetype rest = end;
  // The spaces between emoji and text belong to neither part; text that is only an emoji leaves an
  // empty body.
  while (rest < text.size() && text.at(rest).isSpace())
    ++rest;
  return {cluster, text.mid(rest)};
}

MessageBar::MessageBar() {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &MessageBar::next);
}

void MessageBar::post(MessageKind kind, const QString &text, int durationMs, const QColor &color) {
  postFrom(QString(), kind, text, durationMs, color);
}

void MessageBar::postFrom(const QString &source, MessageKind kind, const QString &text,
                          int durationMs, const QColor &color) {
  const MessageStyle style = messageStyle(kind);
  // A note's style has no valid colour, so unless the caller gives one an invalid colour travels
  // on to the hosts.
  showFrom(source, text, color.isValid() ? color : style.color,
           durationMs > 0 ? durationMs : style.durationMs);
}

void MessageBar::note(const QString &text, int durationMs) {
  post(MessageKind::Note, text, durationMs);
}

void MessageBar::success(const QString &text, int durationMs, const QColor &color) {
  post(MessageKind::Success, text, durationMs, color);
}

void MessageBar::error(const QString &text, int durationMs, const QColor &color) {
  post(MessageKind::Error, text, durationMs, color);
}

void MessageBar::warning(const QString &text, int durationMs, const QColor &color) {
  post(MessageKind::Warning, text, durationMs, color);
}

void MessageBar::info(const QString &text, int durationMs, const QColor &color) {
  post(MessageKind::Info, text, durationMs, color);
}

void MessageBar::show(const QString &text, const QColor &color, int durationMs) {
  showFrom(QString(), text, color, durationMs);
}

void MessageBar::showFrom(const QString &source, const QString &text, const QColor &color,
                          int durationMs) {
  const Message message{source, text, color, durationMs > 0 ? durationMs : defaultDuration};
  if (!source.isEmpty()) {
    const auto first = std::find_if(m_waiting.begin(), m_waiting.end(),
                                    [&](const Message &m) { return m.source == source; });
    // The source's message is on show: its waiting ones go and the new one starts at once with its
    // full time. Other sources' messages keep their places. removeIf may invalidate `first`, which
    // this branch does not use.
    if (m_shown && m_current.source == source) {
      m_waiting.removeIf([&](const Message &m) { return m.source == source; });
      start(message);
      return;
    }
    if (first != m_waiting.end()) {
      // The newest word takes the place of the earliest one still waiting.
      *first = message;
      // The position is kept as an index because removing items may invalidate iterators. Going
      // from the back leaves the indices still to visit unchanged: with the source at 1, 3 and 4,
      // items 4 and 3 go and 1 holds the new message.
      const qsizetype at = first - m_waiting.begin();
      for (qsizetype i = m_waiting.size() - 1; i > at; --i)
        if (m_waiting.at(i).source == source)
          m_waiting.removeAt(i);
      return;
    }
  }
  // Messages with a source get here too when none of that source is shown or waiting. The same
  // text in another colour counts as a different message.
  const auto same = [&](const Message &m) { return m.text == text && m.color == color; };
  if (m_shown && same(m_current)) {
    // The longer time wins: with 1000 ms left a 4000 ms repeat gives 4000, with 5000 ms left it
    // stays 5000.
    m_timer.start(std::max(m_timer.remainingTime(), message.duration));
    return;
  }
  const auto twin = std::find_if(m_waiting.begin(), m_waiting.end(), same);
  if (twin != m_waiting.end()) {
    twin->duration = std::max(twin->duration, message.duration);
    return;
  }
  if (m_shown)
    m_waiting.append(message);
  else
    start(message);
}

void MessageBar::hide() {
  if (m_shown)
    next();
}

void MessageBar::clear() {
  // The queue must be emptied first, or next would start the message at its head.
  m_waiting.clear();
  next();
}

// The full text stays in m_current, while only the body meant for drawing is shortened. All state
// is set before the signals go out, so their handlers read the new message.
void MessageBar::start(const Message &message) {
  m_current = message;
  m_badged = splitLeadingEmoji(message.text);
  // A message may carry outside text (names of skipped rows, any number).
  m_badged.body = DisplayText::bounded(m_badged.body, DisplayText::blockLimit);
  m_shown = true;
  ++m_serial;
  m_timer.start(message.duration);
  emit changed();
  emit messageShown(message.text, message.color, message.duration);
}

void MessageBar::next() {
  if (!m_waiting.isEmpty()) {
    start(m_waiting.takeFirst());
    return;
  }
  // The timer may still be running when hide or clear leads here. m_current is left as it is, so
  // the getters still give the last message after `shown` turns false.
  m_timer.stop();
  if (!m_shown)
    return;
  m_shown = false;
  emit changed();
}

void MessageBar::setDark(bool dark) {
  if (m_dark == dark)
    return;
  m_dark = dark;
  emit darkChanged();
}

// Searches from the newest host back, skipping those already destroyed.
QObject *MessageBar::activeHost() const {
  for (auto it = m_hosts.crbegin(); it != m_hosts.crend(); ++it) {
    if (*it)
      return *it;
  }
  return nullptr;
}

void MessageBar::attachHost(QObject *host) {
  if (!host)
    return;
  pruneHosts();
  // Removing before appending keeps one entry per host and makes a host that attaches again the
  // newest, and so the active one.
  m_hosts.removeAll(host);
  m_hosts.append(host);
  // A host may go without detaching (its window torn down first).
  connect(host, &QObject::destroyed, this, &MessageBar::onHostDestroyed, Qt::UniqueConnection);
  emit activeHostChanged();
}

void MessageBar::detachHost(QObject *host) {
  if (m_hosts.removeAll(host) > 0)
    emit activeHostChanged();
}

// QPointers are already cleared when QObject emits destroyed, so pruning finds the lost host's
// entry null.
void MessageBar::onHostDestroyed() {
  pruneHosts();
  emit activeHostChanged();
}

void MessageBar::pruneHosts() {
  m_hosts.removeIf([](const QPointer<QObject> &h) { return h.isNull(); });
}

} // namespace vantrel

#include "moc_message_bar.cpp"
