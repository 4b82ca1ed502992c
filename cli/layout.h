// The panel for people: the fields laid out as the window shows them, the
// input side on the left, the output side on the right and the two gains
// centred below, each field between its label and its unit from kFields.
#pragma once

#include <string>

#include "core/memory_panel.h"

namespace ampliq::cli {

// UTF-8, rows end in "\n" and carry no trailing blanks; an empty field is
// blank space. A text wider than the usual field widens its column; widths
// count characters. Field texts are shown as AppendShownLatin1 does
// (json_text.h): control characters escaped, so a text cannot drive the
// terminal.
//
//   Rin = 5.0000E+001 ohms    Rout = 1.0000E+003 ohms
//   Pin = -10.0       dBm     Pout = -3.0        dBm
//   Vin = 2.0000E-001 p-p     Vout = 2.0000E+000 p-p
//
//             Power Gain = 7.0         dB
//           Voltage Gain = 20.0        dB
std::string FormatPanelForPeople(const MemoryPanel& panel);

}  // namespace ampliq::cli
