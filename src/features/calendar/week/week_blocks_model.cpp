/*
 * Keys the week's blocks by their position in the list, numbered afresh each time entries are set.
 */
#include "features/calendar/week/week_blocks_model.h"

namespace vantrel {

WeekBlocksModel::WeekBlocksModel(QObject *parent)
    : RecordListModel<WeekBlockEntry>(
          QByteArrayLiteral("block"),
          [](const WeekBlockEntry &entry) { return QString::number(entry.place); }, parent) {}

void WeekBlocksModel::setEntries(QList<WeekBlockEntry> entries) {
  // The numbering replaces any place already set; entries left at the default 0 would otherwise
  // share one key.
  for (qsizetype i = 0; i < entries.size(); ++i)
    entries[i].place = int(i);
  setRows(entries);
}

} // namespace vantrel

#include "moc_week_blocks_model.cpp"
