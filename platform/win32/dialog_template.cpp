/*
 * Serialises a dialog description into the packed layout of an extended dialog template. A first
 * pass over the controls returns an empty result if one has no system class, before anything is
 * written. The writer then appends header, font and controls in a fixed order. The order matters,
 * as a reader finds each field only by the sizes of those before it.
 */
#include "platform/win32/dialog_template.h"

#include <cstring>
#include <string>

#include "platform/win32/text.h"
#include "platform/win32/windows_api.h"

namespace ampliq::platform {
namespace {

// The system's predefined class of each kind; 0 for a kind it has none of.
WORD ClassAtom(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
            return 0x0080;
        case ControlKind::Edit:
            return 0x0081;
        case ControlKind::StaticText:
        case ControlKind::StaticIcon:
        case ControlKind::StaticBitmap:
            return 0x0082;
    }
    return 0;
}

class Writer {
  public:
    void Word(WORD value) { m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void Dword(DWORD value) { m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    // Keeps the low 16 bits, so a negative coordinate survives: -1 is written as 0xFFFF.
    void Short(int value) { Word(static_cast<WORD>(static_cast<short>(value))); }
    void Byte(BYTE value) { m_bytes.push_back(static_cast<char>(value)); }
    void Text(std::string_view utf8) {
        for (wchar_t c : WideFromUtf8(utf8)) Word(static_cast<WORD>(c));
        Word(0);
    }
    // Pads by the offset from the buffer's start: 70 bytes become 72, and 72 stay as they are.
    void AlignDword() {
        while (m_bytes.size() % 4 != 0) m_bytes.push_back('\0');
    }
    // Padding first makes the division exact, so the last bytes are not cut off.
    std::vector<std::uint32_t> Take() {
        AlignDword();
        std::vector<std::uint32_t> out(m_bytes.size() / 4);
        std::memcpy(out.data(), m_bytes.data(), m_bytes.size());
        return out;
    }

  private:
    std::string m_bytes;
};

}  // namespace

std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialog) {
    // As a template naming a class that does not exist makes no dialog.
    for (const ControlTemplate& control : dialog.controls) {
        if (ClassAtom(control.kind) == 0) return {};
    }
    Writer out;
    out.Word(1);       // dlgVer
    out.Word(0xFFFF);  // signature: extended template
    out.Dword(0);      // helpID
    out.Dword(0);      // exStyle
    // DS_SETFONT goes with the font fields written below; without it the system would read them as
    // the first control.
    out.Dword((dialog.style & ~static_cast<DWORD>(WS_VISIBLE)) | DS_SETFONT);
    out.Word(static_cast<WORD>(dialog.controls.size()));
    out.Short(dialog.x);
    out.Short(dialog.y);
    out.Short(dialog.cx);
    out.Short(dialog.cy);
    out.Word(0);  // no menu
    out.Word(0);  // the dialog class
    out.Text(dialog.caption);
    out.Word(static_cast<WORD>(dialog.fontPointSize));
    out.Word(FW_NORMAL);
    out.Byte(FALSE);  // italic
    out.Byte(DEFAULT_CHARSET);
    out.Text(dialog.fontName);

    for (const ControlTemplate& control : dialog.controls) {
        // The text before may end halfway through a dword, and each control's record must start on
        // a whole one.
        out.AlignDword();
        out.Dword(0);  // helpID
        out.Dword(0);  // exStyle
        out.Dword(control.style);
        out.Short(control.x);
        out.Short(control.y);
        out.Short(control.cx);
        out.Short(control.cy);
        out.Dword(static_cast<DWORD>(control.id == kNoId ? -1 : control.id));
        // Marks the next word as a class atom rather than the start of a class name.
        out.Word(0xFFFF);
        out.Word(ClassAtom(control.kind));
        const bool image =
            control.kind == ControlKind::StaticIcon || control.kind == ControlKind::StaticBitmap;
        out.Text(image ? std::string_view() : control.text);
        out.Word(0);  // no creation data
    }
    return out.Take();
}

}  // namespace ampliq::platform
