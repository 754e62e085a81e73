#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

namespace vantrel {

// The whole of a long outside text as a list of pieces (role `piece`), so a
// view lays out only the pieces in sight: laying out a megabyte as one text
// item takes minutes. The text is neutralised as DisplayText::block does.
class TextPiecesModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(int count READ count NOTIFY textChanged)

public:
  static constexpr qsizetype pieceLimit = 2000;

  explicit TextPiecesModel(QObject *parent = nullptr);

  QString text() const { return m_text; }
  void setText(const QString &text);
  int count() const { return int(m_pieces.size()); }

  // `text` (neutralised) in pieces of at most `limit` UTF-16 units. A piece
  // ends after a line break (which it leaves out: the next piece starts on
  // a line of its own) or else after a space, when one lies in its last
  // quarter; otherwise at a grapheme boundary. The pieces joined, with the
  // line breaks they end at, give the neutralised text.
  static QStringList pieces(QStringView text, qsizetype limit = pieceLimit);

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

signals:
  void textChanged();

private:
  QString m_text;
  QStringList m_pieces;
};

} // namespace vantrel
