#include "model/field.h"

#include <algorithm>

namespace vantor {

int applyLimit(LimitKind kind, int lo, int hi, int value) {
  switch (kind) {
    case LimitKind::Upper: return std::min(value, hi);
    case LimitKind::Clamp: return std::clamp(value, lo, hi);
    case LimitKind::ZeroAbove: return value > hi ? 0 : value;
    default: return value;  // None, and the wave numbers, which need the name tables
  }
}

}  // namespace vantor
