// Field texts typed beyond ASCII, in UTF-8, with the eight texts the window
// then holds (shown here in UTF-8): its fields are ISO 8859-1, so a letter
// such as "é" is one character and each character outside that set one "?".
// The Qt window (typed as key events), the Win32 one (as the WM_CHAR of each
// UTF-16 unit) and ampliq-cli (as arguments) all run this table.
#pragma once

#include <vector>

#include "worked_examples.h"

namespace ampliq::testing {

inline const WorkedExample kBeyondAsciiExamples[] = {
    // The suffix stands within the first 19 characters, not bytes.
    {"LatinLettersAreOneCharacterEach",
     {"Rin=1\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9K", "Pin=0", "go-pin"},
     {"1.0000E+003", "0", "2.8284E+000", "", "", "", "", ""}},
    {"PastThe19thCharacterTheSuffixIsNotRead",
     {"Rin=1\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
      "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9K",
      "Pin=0", "go-pin"},
     {"1.0000E+000", "0", "8.9443E-002", "", "", "", "", ""}},
    {"MicroSign",
     {"Rin=50", "Vin=5\u00b5V", "go-vin"},
     {"5.0000E+001", "18.0", "5.0000E+000", "", "", "", "", ""}},
    {"CyrillicKeptAsQuestionMarks",
     {"Pout=\u0434\u0411\u043c", "Rin=50", "Pin=0", "go-pin"},
     {"5.0000E+001", "0", "6.3246E-001", "", "???", "", "", ""}},
    {"MinusSignIsNoHyphen",
     {"Rin=50", "Pin=\u221210", "go-pin"},
     {"5.0000E+001", "?10", "6.3246E-001", "", "", "", "", ""}},
    {"CharacterBeyondTheBasicPlaneIsOneQuestionMark",
     {"Rin=50", "Pin=-3\U0001f600", "go-pin", "PowerGain=\U0001f600!"},
     {"5.0000E+001", "-3.0", "4.4774E-001", "", "", "", "?!", ""}},
    // Its two UTF-16 units count as one character towards the 19.
    {"SurrogatePairsCountAsOneCharacterEach",
     {"Rin=1\U0001f600\U0001f600\U0001f600\U0001f600\U0001f600\U0001f600"
      "\U0001f600\U0001f600\U0001f600\U0001f600\U0001f600\U0001f600"
      "\U0001f600\U0001f600\U0001f600\U0001f600\U0001f600K",
      "Pin=0", "go-pin"},
     {"1.0000E+003", "0", "2.8284E+000", "", "", "", "", ""}},
    {"CombiningMarkIsACharacterOfItsOwn",
     {"Rout=2e\u0301k", "Vout=1", "go-vout", "VoltageGain=\u00e9\u0301\u00b5\u20ac"},
     {"", "", "", "2.0000E+003", "-12.0", "1.0000E+000", "", "\u00e9?\u00b5?"}},
    {"NoBreakSpaceAndYWithDiaeresis",
     {"Rout=2\u00ff\u00a0k", "Vout=1", "go-vout"},
     {"", "", "", "2.0000E+003", "-12.0", "1.0000E+000", "", ""}},
};

}  // namespace ampliq::testing
