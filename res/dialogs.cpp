/*
 * Holds the program's two dialogs, the calculator and the About box, as compile-time tables. Style
 * constants and the field data feed the control tables, those feed the dialog templates, and
 * ProgramDialogs hands the templates out. Labels, units and edit numbers of the calculator come
 * from the field definitions, so a change there reaches the dialog without an edit here; positions
 * and sizes are fixed by hand and have to be checked against longer texts.
 */
#include "res/dialogs.h"

#include <ampliq/version.h>

#include <array>

#include "core/field_values.h"
#include "res/resource.h"

namespace ampliq::res {
namespace {

using namespace platform;

// The framework's command number of an "OK"/"Close" button.
constexpr int kIdOk = 1;

constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr std::uint32_t kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
// ES_AUTOHSCROLL lets an entry grow longer than its box; without it typing would stop at the right
// edge.
constexpr std::uint32_t kFieldEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// The gains are written by the calculator only, but stay editable and out of
// the Tab cycle.
constexpr std::uint32_t kGainEdit = kChild | WS_BORDER | ES_AUTOHSCROLL;
// WS_GROUP on a text starts a new group and so ends the one before it. Arrow keys move within a
// group, so the order of texts and buttons in the tables matters: the four "Go" buttons follow the
// last unit text and form one group, while "Clear" sits between two texts and stays apart from
// them.
constexpr std::uint32_t kText = kChild | SS_LEFT | WS_GROUP;
// SS_NOTIFY makes the picture report clicks to the dialog, which a plain static control does not
// do.
constexpr std::uint32_t kPicture =
    kChild | SS_BITMAP | SS_NOTIFY | SS_CENTERIMAGE | SS_RIGHTJUST | SS_REALSIZEIMAGE;

// Evaluated while the constexpr tables are built, so Field must stay usable in constant
// expressions. The result is a view, so the label's characters must outlive the tables.
constexpr std::string_view LabelOf(FieldId field) {
    return Field(field).label;
}
constexpr std::string_view UnitOf(FieldId field) {
    return Field(field).unit;
}

// An edit control's number is its field's enum value, so renumbering FieldId renumbers the
// controls too. The values must stay distinct from kIdOk and the IDC_ numbers used in the same
// dialog, since controls are looked up by number.
constexpr int IdOf(FieldId field) {
    return static_cast<int>(field);
}

using Kind = ControlKind;

// Template order is the Tab order: "Close", the six side fields, "Clear",
// then the Go buttons.
constexpr std::array kCalcControls{
    ControlTemplate{Kind::PushButton, kIdOk, "Close", 231, 7, 50, 14, kButton},
    ControlTemplate{Kind::StaticBitmap, IDC_STAGE_PICTURE, "", 67, 16, 125, 39, kPicture,
                    IDB_STAGE},
    ControlTemplate{Kind::Edit, IdOf(FieldId::Rin), "", 35, 66, 56, 14, kFieldEdit},
    ControlTemplate{Kind::Edit, IdOf(FieldId::Pin), "", 35, 85, 55, 14, kFieldEdit},
    ControlTemplate{Kind::Edit, IdOf(FieldId::Vin), "", 35, 104, 55, 14, kFieldEdit},
    ControlTemplate{Kind::Edit, IdOf(FieldId::Rout), "", 171, 66, 61, 14, kFieldEdit},
    ControlTemplate{Kind::Edit, IdOf(FieldId::Pout), "", 171, 85, 61, 14, kFieldEdit},
    ControlTemplate{Kind::Edit, IdOf(FieldId::Vout), "", 171, 104, 61, 14, kFieldEdit},
    ControlTemplate{Kind::Edit, IdOf(FieldId::PowerGain), "", 100, 129, 67, 14, kGainEdit},
    ControlTemplate{Kind::Edit, IdOf(FieldId::VoltageGain), "", 100, 148, 67, 14, kGainEdit},
    ControlTemplate{Kind::StaticText, kNoId, LabelOf(FieldId::Rin), 7, 69, 18, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, LabelOf(FieldId::Pin), 7, 88, 17, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, LabelOf(FieldId::Vin), 7, 108, 17, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, LabelOf(FieldId::Rout), 144, 69, 22, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, LabelOf(FieldId::Pout), 144, 88, 22, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, LabelOf(FieldId::Vout), 144, 108, 22, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, LabelOf(FieldId::PowerGain), 54, 132, 44, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, LabelOf(FieldId::VoltageGain), 50, 151, 48, 8, kText},
    ControlTemplate{Kind::PushButton, IDC_CLEAR, "Clear", 231, 38, 50, 14, kButton},
    ControlTemplate{Kind::StaticText, kNoId, UnitOf(FieldId::Rin), 94, 69, 18, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, UnitOf(FieldId::Pin), 94, 88, 15, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, UnitOf(FieldId::Vin), 94, 108, 11, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, UnitOf(FieldId::Rout), 236, 69, 18, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, UnitOf(FieldId::Pout), 236, 88, 15, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, UnitOf(FieldId::Vout), 236, 108, 11, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, UnitOf(FieldId::PowerGain), 168, 132, 10, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, UnitOf(FieldId::VoltageGain), 168, 152, 10, 8, kText},
    ControlTemplate{Kind::PushButton, IDC_GO_PIN, "Go", 111, 85, 20, 14, kButton},
    ControlTemplate{Kind::PushButton, IDC_GO_VIN, "Go", 111, 105, 20, 14, kButton},
    ControlTemplate{Kind::PushButton, IDC_GO_VOUT, "Go", 255, 104, 20, 14, kButton},
    ControlTemplate{Kind::PushButton, IDC_GO_POUT, "Go", 255, 84, 20, 14, kButton},
};

// The # operator does not expand its argument, so the outer macro expands it first. With a major
// version of 3, the pair gives "3", where this one alone would give "AMPLIQ_VERSION_MAJOR".
#define AMPLIQ_STRINGIFY_(x) #x
#define AMPLIQ_STRINGIFY(x) AMPLIQ_STRINGIFY_(x)

// The About box's own lines. They must fit their controls: about 19
// average characters for the licence line, 36 to 43 for the others.
constexpr std::string_view kAboutVersion = "Ampliq Version " AMPLIQ_STRINGIFY(
    AMPLIQ_VERSION_MAJOR) "." AMPLIQ_STRINGIFY(AMPLIQ_VERSION_MINOR);
constexpr std::string_view kAboutNotice = "(c) 2026 The Ampliq developers";
// A horizontal dialog unit is a quarter of an average character, so the 77 units of this line's
// control hold about 19 characters; this text uses 11.
constexpr std::string_view kAboutLicence = "MIT License";
constexpr std::string_view kAboutContact1 = "A calculator for amplifier stages.";
// The project has no public home yet: no line points to one.
constexpr std::string_view kAboutContact2 = "You may use, copy, change and share";
// Continues the sentence begun in kAboutContact2. Their controls lie at y 58 and 70, one under the
// other, so reword the two together.
constexpr std::string_view kAboutContact3 = "it under the terms of the MIT License.";

// Rows follow template order, not screen order: the licence comes last but is shown at y 34,
// between the notice and the first contact line. SS_NOPREFIX shows an "&" in the version line as
// it is instead of taking it as a mnemonic mark.
constexpr std::array kAboutControls{
    ControlTemplate{Kind::StaticIcon, IDC_ABOUT_ICON, "", 13, 14, 21, 20, kChild | SS_ICON,
                    IDI_APP},
    ControlTemplate{Kind::StaticText, kNoId, kAboutVersion, 39, 10, 119, 8, kText | SS_NOPREFIX},
    ControlTemplate{Kind::StaticText, kNoId, kAboutNotice, 39, 22, 156, 8, kText},
    ControlTemplate{Kind::PushButton, kIdOk, "OK", 202, 7, 32, 14,
                    kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    ControlTemplate{Kind::StaticText, kNoId, kAboutContact1, 39, 46, 148, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, kAboutContact2, 39, 58, 146, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, kAboutContact3, 39, 70, 175, 8, kText},
    ControlTemplate{Kind::StaticText, kNoId, kAboutLicence, 39, 34, 77, 8, kText},
};

// DS_SETFONT goes with the font name and size given in each template. Dialog units scale with that
// font, so changing it resizes the whole layout.
constexpr std::uint32_t kDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// WS_VISIBLE is added for the calculator only. Its width of 288 leaves 7 units beside "Close",
// which ends at 231 + 50 = 281.
constexpr std::array kDialogs{
    DialogTemplate{IDD_ABOUT, "About Ampliq", "MS Sans Serif", 8, 0, 0, 234, 93, kDialogStyle,
                   kAboutControls},
    DialogTemplate{IDD_CALC, "Ampliq", "MS Sans Serif", 8, 0, 0, 288, 182,
                   kDialogStyle | WS_VISIBLE, kCalcControls},
};

}  // namespace

// The span points into a constant with static storage, so callers may keep it for the life of the
// program.
std::span<const platform::DialogTemplate> ProgramDialogs() {
    return kDialogs;
}

}  // namespace ampliq::res
