#pragma once

#include <cstdio>

namespace bench {

// The one line every benchmark ends with: the figure, the reference measured
// in the same run, their ratio, the target and whether it was met. A target
// is either a ratio to the reference or a limit on the figure itself.
struct Target {
  enum Kind { Ratio, Absolute } kind;
  double limit;
};

inline bool printVerdict(const char *name, double figure, double reference, const char *unit,
                         Target target) {
  const double ratio = reference > 0 ? figure / reference : 0;
  const bool met = target.kind == Target::Ratio ? ratio <= target.limit : figure <= target.limit;
  if (target.kind == Target::Ratio)
    std::printf("verdict %s: %.2f %s against %.2f %s, ratio %.2f, target ratio <= %.2f: %s\n", name,
                figure, unit, reference, unit, ratio, target.limit, met ? "met" : "missed");
  else
    std::printf("verdict %s: %.2f %s against %.2f %s, ratio %.2f, target <= %.2f %s: %s\n", name,
                figure, unit, reference, unit, ratio, target.limit, unit, met ? "met" : "missed");
  std::fflush(stdout);
  return met;
}

} // namespace bench
