/*
 * Computes voltages, levels and gains from the field texts of a panel and writes the results back
 * into it. Each Go action picks a side, and LevelToVoltage or VoltageToLevel works out the
 * quantity wanted there, then writes the whole side before calling RefreshGains. That order
 * matters: RefreshGains reads all six fields again, so the gains follow from the texts just
 * written.
 */
#include "core/panel_actions.h"

#include <cmath>

#include "core/format.h"
#include "core/wide_float.h"

namespace ampliq {

namespace {

// The stored constants. They are not the exact values they stand for, and
// the results users compare against were made with these.
constexpr double kLevelExponentFactor = 0.11512924985234672;  // 1 / 8.68589, for ln 10 / 20
constexpr double kPeakToPeakFactor = 0.08944272;              // for sqrt(0.008)
constexpr double kMilliwattsPerVppSquaredOhm = 125.0;         // 1000 / 8, exact
constexpr double kLevelLogFactor = 4.342945;                  // 8.68589 / 2, for 10 / ln 10
constexpr double kGainLogFactor = 8.68589;                    // for 20 / ln 10

struct Side {
    FieldId resistance;
    FieldId level;
    FieldId voltage;
};

constexpr Side kInput{FieldId::Rin, FieldId::Pin, FieldId::Vin};
constexpr Side kOutput{FieldId::Rout, FieldId::Pout, FieldId::Vout};

// A zero is never written back: a field that reads as zero (empty, a
// non-number, or a typed 0) keeps its text, so nothing the user typed is
// replaced by a result that carries no information.
void WriteIfNonzero(FieldPanel& panel, FieldId field, double value) {
    if (IsZeroValue(value)) return;
    panel.SetFieldResult(field, value, FormatFieldValue(value, KindOf(field)).c_str());
}

void WriteSide(FieldPanel& panel, const Side& side, double r, double l, double v) {
    WriteIfNonzero(panel, side.resistance, r);
    WriteIfNonzero(panel, side.level, l);
    WriteIfNonzero(panel, side.voltage, v);
}

// With R = 50 and L = -10, sqrt(R) is 7.0711 and the exponential 0.3162, so v is 0.2000. A zero R
// leaves v at 0, which WriteSide skips: the voltage field keeps its old text.
void LevelToVoltage(FieldPanel& panel, const Side& side) {
    const double r = ReadFieldValue(panel, side.resistance);
    const double l = ReadFieldValue(panel, side.level);
    double v = 0.0;
    if (!IsZeroValue(r)) {
        const double t = std::exp(l * kLevelExponentFactor);
        v = (Sqrt(WideFloat(r)) * WideFloat(t) * WideFloat(kPeakToPeakFactor)).ToDouble();
    }
    WriteSide(panel, side, r, l, v);
    RefreshGains(panel);
}

// With R = 1000 and V = 2 the power is 4 / 1000 * 125 = 0.5, and ln 0.5 * 4.342945 gives -3.0103.
// A zero V with a nonzero R gives -inf, which shows as "-1.$".
void VoltageToLevel(FieldPanel& panel, const Side& side) {
    const double r = ReadFieldValue(panel, side.resistance);
    const double v = ReadFieldValue(panel, side.voltage);
    double l = 0.0;
    if (!IsZeroValue(r)) {
        // V * V leaves the double range from about 1.34E+154 even where the quotient fits, so the
        // product stays wide and Log takes it without a conversion.
        const WideFloat power =
            WideFloat(v) * WideFloat(v) / WideFloat(r) * WideFloat(kMilliwattsPerVppSquaredOhm);
        l = Log(power) * kLevelLogFactor;
    }
    WriteSide(panel, side, r, l, v);
    RefreshGains(panel);
}

}  // namespace

void OnGoPin(FieldPanel& panel) {
    LevelToVoltage(panel, kInput);
}
void OnGoPout(FieldPanel& panel) {
    LevelToVoltage(panel, kOutput);
}
void OnGoVin(FieldPanel& panel) {
    VoltageToLevel(panel, kInput);
}
void OnGoVout(FieldPanel& panel) {
    VoltageToLevel(panel, kOutput);
}

void RefreshGains(FieldPanel& panel) {
    const double rin = ReadFieldValue(panel, FieldId::Rin);
    const double rout = ReadFieldValue(panel, FieldId::Rout);
    const double pin = ReadFieldValue(panel, FieldId::Pin);
    const double pout = ReadFieldValue(panel, FieldId::Pout);
    const double vin = ReadFieldValue(panel, FieldId::Vin);
    const double vout = ReadFieldValue(panel, FieldId::Vout);

    // Emptied first, so that the return below leaves no gain from earlier values on show.
    panel.SetFieldText(FieldId::PowerGain, "");
    panel.SetFieldText(FieldId::VoltageGain, "");
    if (IsZeroValue(rin) || IsZeroValue(rout)) return;

    const double powerGain = pout - pin;
    double voltageGain = 0.0;
    if (!IsZeroValue(vin) && !IsZeroValue(vout)) {
        voltageGain = Log(WideFloat(vout) / WideFloat(vin)) * kGainLogFactor;
    }
    // Written without WriteIfNonzero: a gain of 0 is a result and shows as "0.0".
    panel.SetFieldResult(FieldId::PowerGain, powerGain,
                         FormatFieldValue(powerGain, FieldKind::Gain).c_str());
    panel.SetFieldResult(FieldId::VoltageGain, voltageGain,
                         FormatFieldValue(voltageGain, FieldKind::Gain).c_str());
}

// The gain fields are emptied here directly, so no RefreshGains has to follow.
void OnClear(FieldPanel& panel) {
    constexpr FieldId kClearOrder[] = {FieldId::Rin,       FieldId::Rout,       FieldId::Pin,
                                       FieldId::Pout,      FieldId::Vin,        FieldId::Vout,
                                       FieldId::PowerGain, FieldId::VoltageGain};
    for (const FieldId field : kClearOrder) panel.SetFieldText(field, "");
}

}  // namespace ampliq
