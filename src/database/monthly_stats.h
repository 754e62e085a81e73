#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace vantrel {

// The dashboard's map of counters, kept in the order the store writes them.
using MonthlyStats = QList<std::pair<QString, int>>;

// The count under key, or none when the map has no such entry.
std::optional<int> monthlyStat(const MonthlyStats &stats, QStringView key);

} // namespace vantrel
