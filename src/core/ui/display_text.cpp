/*
 * Prepares outside text for display and words the failure messages screens show. Text passes
 * through excerpt(), which filters it one UTF-16 unit at a time, and on through bounded() to
 * cutPosition() when the result is too long. line(), block() and initial() differ in the limit and
 * the treatment of breaks they ask for. Nothing is stored between calls.
 */
#include "core/ui/display_text.h"

#include "core/failure_text.h"
#include "core/ui/message_kind.h"

#include <QTextBoundaryFinder>

namespace vantrel {

namespace {

// How far around a cut a grapheme boundary is looked for: a cluster (a
// family emoji, a letter with its marks) is far shorter.
constexpr qsizetype kLookBack = 64;
constexpr qsizetype kLookAhead = 16;

bool isDirectionControl(char16_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
         c == 0x200F || c == 0x061C;
}

bool isLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 ||
         c == 0x2029;
}

bool isControl(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

QString DisplayText::initial(const QString &name) {
  // Two units have room for a surrogate pair. "Anna" comes back as "An…", of which the "A" is
  // used.
  const QString shown = excerpt(name, Breaks::ToSpace, 2).text;
  if (shown.isEmpty())
    return QStringLiteral("?");
  const int length = shown.at(0).isHighSurrogate() && shown.size() > 1 ? 2 : 1;
  return shown.left(length).toUpper();
}

QString DisplayText::errorLine(const QString &shownFailure) {
  return failureLine(FailureForm::Error, shownFailure);
}

QString DisplayText::failedList() {
  return failedReadText(FailedRead::List);
}

QString DisplayText::failedCalendar() {
  return failedReadText(FailedRead::Calendar);
}

QString DisplayText::providerError(const QString &error) {
  return failureLine(FailureForm::Provider, shownFailureText(error));
}

QString DisplayText::line(const QString &text) {
  return excerpt(text, Breaks::ToSpace, lineLimit).text;
}

DisplayText::Excerpt DisplayText::block(const QString &text) {
  return excerpt(text, Breaks::Kept, blockLimit);
}

DisplayText::Excerpt DisplayText::excerpt(QStringView text, Breaks breaks, qsizetype limit) {
  // Enough past the limit for the cut to see where the last grapheme ends.
  const qsizetype enough = limit + kLookAhead;
  QString shown;
  shown.reserve(qMin(text.size(), enough + 1));
  // The output is counted, not the input, so dropped characters use up none of the limit. With a
  // limit of 200 the loop stops at 217 units.
  for (qsizetype i = 0; i < text.size() && shown.size() <= enough; ++i) {
    const char16_t c = text[i].unicode();
    // Tested before isControl(), whose ranges also take in LF, CR and NEL: in the other order they
    // would vanish and join the words around them.
    if (isLineBreak(c)) {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        continue; // one break, written by the "\n"
      shown += breaks == Breaks::Kept ? u'\n' : u' ';
    } else if (c == u'\t') {
      shown += u' ';
    } else if (!isDirectionControl(c) && !isControl(c)) {
      shown += QChar(c);
    }
  }
  // The loop stops early only above the limit, so a result within it means that the whole text was
  // read.
  if (shown.size() <= limit)
    return {shown, false};
  return {bounded(shown, limit), true};
}

QString DisplayText::bounded(const QString &text, qsizetype limit) {
  if (text.size() <= limit)
    return text;
  // The ellipsis comes on top of the limit: a line cut at 200 units is 201 long.
  return text.left(cutPosition(text, limit)) + QChar(0x2026);
}

qsizetype DisplayText::cutPosition(QStringView text, qsizetype limit) {
  if (limit <= 0)
    return 0;
  if (limit >= text.size())
    return text.size();
  // The finder sees a window, not the whole text: for a limit of 200 in a long text, units 136 to
  // 215, with the limit at position 64.
  const qsizetype from = qMax<qsizetype>(0, limit - kLookBack);
  const qsizetype to = qMin(text.size(), limit + kLookAhead);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data() + from, to - from);
  finder.setPosition(limit - from);
  qsizetype cut = limit;
  if (!finder.isAtBoundary()) {
    const qsizetype previous = finder.toPreviousBoundary();
    // A boundary at the window's start is only the window's, unless the
    // window starts the text.
    if (previous > 0 || (previous == 0 && from == 0))
      cut = from + previous;
  }
  // The cut may still be at the limit, inside a long cluster. Reading text[cut] is in range
  // because limit is below the size here.
  if (cut > 0 && text[cut - 1].isHighSurrogate() && text[cut].isLowSurrogate())
    --cut;
  return cut;
}

} // namespace vantrel

#include "moc_display_text.cpp"
