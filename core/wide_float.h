// Arithmetic inside one formula: 53 significant bits, as a double has, but an
// exponent range far wider, so that V * V or Vout / Vin may leave the double
// range for a moment without becoming infinite or zero. Only the result is
// brought into the double range. A value is a double significand in
// [0.5, 1) (or 0, inf, NaN) and a separate exponent, so *, / and sqrt round
// exactly once, to the bit, on every machine; no x87, no long double.
#pragma once

#include <cstdint>

namespace ampliq {

class WideFloat {
  public:
    explicit WideFloat(double value);

    friend WideFloat operator*(WideFloat a, WideFloat b);
    friend WideFloat operator/(WideFloat a, WideFloat b);
    friend WideFloat Sqrt(WideFloat a);

    // Natural logarithm, within one unit in the last place of the result.
    // Zero gives -inf, a negative value NaN.
    friend double Log(WideFloat a);

    // Rounds to the nearest double once: subnormal, infinite or zero if the
    // value lies outside the double range.
    double ToDouble() const;

  private:
    WideFloat(double significand, std::int64_t exponent);
    static WideFloat Normalized(double significand, std::int64_t exponent);

    double significand_;     // 0.5 <= |significand_| < 1, or 0, inf, NaN
    std::int64_t exponent_;  // value = significand_ * 2^exponent_
};

}  // namespace ampliq
