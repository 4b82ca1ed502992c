// What the calculator's buttons do, as plain operations on a FieldPanel. No
// action keeps state or reports anything: values pass from one action to the
// next only as the field texts, rounded to their display formats.
#pragma once

#include "field_values.h"

namespace ampliq {

// Level to voltage on one side (the "Go" beside Pin / Pout): reads R and L,
// computes Vpp = (sqrt(R) * e^(L * 0.11512924985234672)) * 0.08944272 when R
// is nonzero, writes R, L and V back where nonzero, then RefreshGains.
void OnGoPin(FieldPanel& panel);
void OnGoPout(FieldPanel& panel);

// Voltage to level (the "Go" beside Vin / Vout): reads R and V, computes
// L = ln(((V * V) / R) * 125) * 4.342945 when R is nonzero, writes R, L and V
// back where nonzero, then RefreshGains.
void OnGoVin(FieldPanel& panel);
void OnGoVout(FieldPanel& panel);

// Empties both gain fields, then, unless Rin or Rout is zero, writes
// Pout - Pin and ln(Vout / Vin) * 8.68589 (0 when either voltage is zero).
void RefreshGains(FieldPanel& panel);

// Empties all eight fields.
void OnClear(FieldPanel& panel);

// Worked example, as typed and clicked in the window:
//   Rin "50", Pin "-10", OnGoPin
//     -> Rin "5.0000E+001", Pin "-10.0", Vin "2.0000E-001"    (0.2 V p-p)
//   then Rout "1k", Vout "2", OnGoVout
//     -> Rout "1.0000E+003", Pout "-3.0", Vout "2.0000E+000",
//        PowerGain "7.0", VoltageGain "20.0"

}  // namespace ampliq
