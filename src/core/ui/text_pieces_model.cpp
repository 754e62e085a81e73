/*
 * Splits a long text into bounded pieces and serves them as the rows of a flat list. setText()
 * keeps the raw text for comparison and rebuilds all pieces inside a model reset; data() then only
 * looks them up.
 */
#include "core/ui/text_pieces_model.h"

#include "core/ui/display_text.h"

namespace vantrel {

namespace {
constexpr int kPieceRole = Qt::UserRole + 1;
} // namespace

TextPiecesModel::TextPiecesModel(QObject *parent)
    : QAbstractListModel(parent) {}

void TextPiecesModel::setText(const QString &text) {
  if (text == m_text)
    return;
  beginResetModel();
  m_text = text;
  m_pieces = pieces(text);
  endResetModel();
  emit textChanged();
}

QStringList TextPiecesModel::pieces(QStringView text, qsizetype limit) {
  limit = qMax<qsizetype>(limit, 2); // room for a surrogate pair
  // Never shorter than the text: nothing is cut.
  const QString shown = DisplayText::excerpt(text, DisplayText::Breaks::Kept, text.size()).text;
  const QStringView all(shown);
  QStringList pieces;
  qsizetype start = 0;
  while (start < all.size()) {
    const QStringView rest = all.mid(start);
    if (rest.size() <= limit) {
      pieces << rest.toString();
      break;
    }
    const QStringView head = rest.left(limit);
    // With a limit of 2000 this is 1500: a break or space before that index is passed over, as it
    // would make a short piece.
    const qsizetype lastQuarter = limit - limit / 4;
    qsizetype end = head.lastIndexOf(u'\n');
    if (end >= lastQuarter) {
      pieces << head.left(end).toString();
      // Skips the line break itself, which belongs to neither piece.
      start += end + 1;
      continue;
    }
    end = head.lastIndexOf(u' ');
    if (end < lastQuarter) {
      end = DisplayText::cutPosition(rest, limit);
      // A high surrogate in the last place moves to the next piece with its partner. As the limit
      // is at least 2, the end is at least 1 and the loop advances.
      if (end <= 0) // one cluster longer than a piece: between its characters
        end = rest[limit - 1].isHighSurrogate() ? limit - 1 : limit;
    } else {
      ++end; // the space stays at the line's end
    }
    pieces << head.left(end).toString();
    start += end;
  }
  return pieces;
}

int TextPiecesModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant TextPiecesModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  if (role == kPieceRole || role == Qt::DisplayRole)
    return m_pieces.at(index.row());
  return {};
}

QHash<int, QByteArray> TextPiecesModel::roleNames() const {
  return {{kPieceRole, "piece"}};
}

} // namespace vantrel

#include "moc_text_pieces_model.cpp"
