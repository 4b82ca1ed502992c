#include "core/wide_float.h"

#include <cfloat>
#include <cmath>
#include <limits>

// Each operation on doubles must round once, to a double: the x87's wider
// registers round twice, and the texts would differ from machine to machine.
static_assert(FLT_EVAL_METHOD == 0,
              "double arithmetic must round to double at every step (SSE2, not the x87)");

namespace ampliq {

namespace {

// ln 2 split so that exponent * kLn2Hi is exact for any exponent this
// program can reach (|exponent| < 2^20): kLn2Hi has its low 32 bits clear.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kSqrtHalf = 0.70710678118654752440;

}  // namespace

WideFloat::WideFloat(double significand, std::int64_t exponent)
    : significand_(significand), exponent_(exponent) {}

WideFloat WideFloat::Normalized(double significand, std::int64_t exponent) {
    if (significand == 0 || !std::isfinite(significand)) return WideFloat(significand, 0);
    int shift = 0;
    const double m = std::frexp(significand, &shift);
    return WideFloat(m, exponent + shift);
}

WideFloat::WideFloat(double value) : WideFloat(Normalized(value, 0)) {}

// Both significands lie in [0.5, 1), so their product and quotient are
// normal doubles: the one rounding of the hardware is the right one.
WideFloat operator*(WideFloat a, WideFloat b) {
    return WideFloat::Normalized(a.significand_ * b.significand_, a.exponent_ + b.exponent_);
}

WideFloat operator/(WideFloat a, WideFloat b) {
    if (b.significand_ == 0 || !std::isfinite(b.significand_) || a.significand_ == 0 ||
        !std::isfinite(a.significand_)) {
        return WideFloat(a.significand_ / b.significand_, 0);
    }
    return WideFloat::Normalized(a.significand_ / b.significand_, a.exponent_ - b.exponent_);
}

WideFloat Sqrt(WideFloat a) {
    double m = a.significand_;
    std::int64_t e = a.exponent_;
    if (m == 0 || !std::isfinite(m) || m < 0) return WideFloat(std::sqrt(m), 0);
    if (e % 2 != 0) {  // make the exponent even; doubling m is exact
        m *= 2;
        e -= 1;
    }
    return WideFloat::Normalized(std::sqrt(m), e / 2);
}

double Log(WideFloat a) {
    double m = a.significand_;
    std::int64_t e = a.exponent_;
    if (m == 0 || !std::isfinite(m) || m < 0) return std::log(m);
    if (m < kSqrtHalf) {  // keep |log(m)| small so the sum below stays within an ulp
        m *= 2;
        e -= 1;
    }
    const double k = static_cast<double>(e);
    return k * kLn2Hi + (std::log(m) + k * kLn2Lo);
}

double WideFloat::ToDouble() const {
    if (significand_ == 0 || !std::isfinite(significand_)) return significand_;
    // Far outside the double range the answer is decided; clamping keeps the
    // exponent an int for ldexp, which rounds subnormals correctly.
    constexpr std::int64_t kFar = 4000;
    if (exponent_ > kFar)
        return std::copysign(std::numeric_limits<double>::infinity(), significand_);
    if (exponent_ < -kFar) return std::copysign(0.0, significand_);
    return std::ldexp(significand_, static_cast<int>(exponent_));
}

}  // namespace ampliq
