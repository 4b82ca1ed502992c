/*
 * Supplies a fixed set of dialog templates, strings and single-colour images as one ResourceSet.
 * The dialogs and strings are constexpr tables: style constants feed control arrays, and those
 * feed the dialog table. The images are encoded as PNG in memory the first time TestResources
 * runs, so no image file is needed. Everything it gathers has static storage, so the returned
 * reference stays valid between calls.
 */
#include "test_resources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ampliq::testing {
namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

constexpr std::uint32_t kChild = platform::WS_CHILD | platform::WS_VISIBLE;
constexpr std::uint32_t kButton = kChild | platform::BS_PUSHBUTTON | platform::WS_TABSTOP;
constexpr std::uint32_t kEdit =
    kChild | platform::WS_BORDER | platform::WS_TABSTOP | platform::ES_AUTOHSCROLL;
constexpr std::uint32_t kText = kChild | platform::SS_LEFT | platform::WS_GROUP;
constexpr std::uint32_t kDialogStyle = platform::WS_POPUP | platform::WS_CAPTION |
                                       platform::WS_SYSMENU | platform::DS_MODALFRAME |
                                       platform::DS_SETFONT;

// Two edits spell out their styles instead of using kEdit: kOffTabEdit to leave out WS_TABSTOP,
// kHiddenEdit to leave out WS_VISIBLE, which kChild would bring in.
constexpr std::array kProbeControls{
    ControlTemplate{ControlKind::PushButton, kClose, "Close", 131, 7, 50, 14, kButton},
    ControlTemplate{ControlKind::StaticBitmap, kPicture, "", 7, 7, 100, 30,
                    kChild | platform::SS_BITMAP | platform::SS_NOTIFY | platform::SS_CENTERIMAGE,
                    kBitmap},
    ControlTemplate{ControlKind::Edit, kFirstEdit, "", 35, 46, 56, 14, kEdit},
    ControlTemplate{ControlKind::Edit, kSecondEdit, "", 35, 65, 56, 14, kEdit},
    ControlTemplate{ControlKind::Edit, kOffTabEdit, "", 35, 84, 56, 14,
                    kChild | platform::WS_BORDER | platform::ES_AUTOHSCROLL},
    ControlTemplate{ControlKind::StaticText, platform::kNoId, "Rin =", 7, 49, 18, 8, kText},
    ControlTemplate{ControlKind::PushButton, kClear, "Clear", 131, 38, 50, 14, kButton},
    ControlTemplate{ControlKind::Edit, kHiddenEdit, "", 100, 84, 20, 14,
                    platform::WS_CHILD | platform::WS_BORDER | platform::WS_TABSTOP},
    ControlTemplate{ControlKind::PushButton, kGo, "Go", 100, 65, 20, 14, kButton},
};

// The default button stands after kOtherButton, so code that took the first push button for the
// default would pick the wrong one. Of the two labels, SS_NOPREFIX keeps "Fish & Chips" as
// written, while "&Name && number" reads "Name & number" with N as its mnemonic.
constexpr std::array kDefaultControls{
    ControlTemplate{ControlKind::StaticIcon, platform::kNoId, "", 8, 8, 21, 20,
                    kChild | platform::SS_ICON, kIcon},
    ControlTemplate{ControlKind::StaticText, platform::kNoId, "Fish & Chips", 40, 8, 80, 8,
                    kText | platform::SS_NOPREFIX},
    ControlTemplate{ControlKind::StaticText, platform::kNoId, "&Name && number", 40, 20, 80, 8,
                    kText},
    ControlTemplate{ControlKind::Edit, kDefaultEdit, "preset", 40, 32, 60, 14, kEdit},
    ControlTemplate{ControlKind::PushButton, kOtherButton, "Other", 130, 26, 40, 14, kButton},
    ControlTemplate{ControlKind::PushButton, kDefaultButton, "OK", 130, 8, 40, 14,
                    kButton | platform::BS_DEFPUSHBUTTON | platform::WS_GROUP},
};

// No control carries WS_DISABLED here; a test that needs one disabled has to do so at run time.
constexpr std::array kDisabledControls{
    ControlTemplate{ControlKind::Edit, kDisabledEdit, "", 8, 8, 60, 14, kEdit},
    ControlTemplate{ControlKind::PushButton, kClose, "OK", 80, 8, 40, 14,
                    kButton | platform::BS_DEFPUSHBUTTON},
    ControlTemplate{ControlKind::PushButton, kCancelButton, "Cancel", 80, 26, 40, 14, kButton},
};

// The valid button comes first, so a reader going in order has already met a good control when it
// reaches kind 99.
constexpr std::array kBrokenControls{
    ControlTemplate{ControlKind::PushButton, kClose, "OK", 8, 8, 40, 14, kButton},
    ControlTemplate{static_cast<ControlKind>(99), 1060, "?", 8, 26, 40, 14, kChild},
};

// kMissingDialog has no entry, which makes it the id for a lookup that fails.
constexpr std::array kDialogs{
    DialogTemplate{kProbeDialog, "Probe", "MS Sans Serif", 8, 0, 0, 188, 110,
                   kDialogStyle | platform::WS_VISIBLE, kProbeControls},
    DialogTemplate{kDefaultDialog, "Defaults", "MS Sans Serif", 8, 0, 0, 180, 60, kDialogStyle,
                   kDefaultControls},
    DialogTemplate{kDisabledDialog, "Disabled", "MS Sans Serif", 8, 0, 0, 130, 50, kDialogStyle,
                   kDisabledControls},
    DialogTemplate{kEmptyDialog, "Empty", "MS Sans Serif", 8, 0, 0, 60, 40, kDialogStyle, {}},
    DialogTemplate{kBrokenDialog, "Broken", "MS Sans Serif", 8, 0, 0, 60, 40, kDialogStyle,
                   kBrokenControls},
};

// The accented text mixes a character Latin-1 has (U+00E9) with two it lacks (U+2192 and U+20AC).
constexpr std::array kStrings{
    res::StringResource{kMenuText, "&About Probe..."},
    res::StringResource{kAccentedText, "Caf\u00e9 \u2192 \u20ac"},
};

struct Rgb {
    unsigned char r, g, b;
};
// A different colour for each image lets a single pixel tell which one was drawn.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kCyan{0, 255, 255};

// A PNG of one opaque colour, written here rather than by an image library so
// that both windowing backends' tests share these resources. The image data
// goes in stored (uncompressed) deflate blocks, which every decoder reads.
class PngWriter {
  public:
    // Both sizes must be above zero, as PNG allows no empty image. The chunks have to go out in
    // this order: header, data, end.
    std::vector<unsigned char> Write(int width, int height, Rgb color) {
        m_out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<unsigned char> header;
        Be32(header, static_cast<std::uint32_t>(width));
        Be32(header, static_cast<std::uint32_t>(height));
        header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
        Chunk("IHDR", header);

        std::vector<unsigned char> rows;
        for (int y = 0; y < height; ++y) {
            rows.push_back(0);  // no filter
            for (int x = 0; x < width; ++x)
                rows.insert(rows.end(), {color.r, color.g, color.b, 255});
        }
        // The zlib header: deflate with a 32K window and no preset dictionary. Read as one number,
        // the two bytes must divide by 31: 0x7801 is 31 * 991.
        std::vector<unsigned char> zlib{0x78, 0x01};
        std::size_t at = 0;
        do {
            // A stored block gives its length in 16 bits, so longer data is split.
            const std::size_t length = std::min<std::size_t>(rows.size() - at, 0xFFFF);
            // Bit 0 marks the last block and the two bits above it, zero, mean stored. The 32 x 32
            // icon has 32 * (1 + 128) = 4128 bytes of rows, so its only block starts 01 20 10 DF
            // EF.
            zlib.push_back(at + length == rows.size() ? 1 : 0);
            // The length and its complement go low byte first, unlike the other numbers in the
            // file.
            for (std::size_t value : {length, length ^ 0xFFFF}) {
                zlib.push_back(static_cast<unsigned char>(value & 0xFF));
                zlib.push_back(static_cast<unsigned char>(value >> 8 & 0xFF));
            }
            zlib.insert(zlib.end(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                        rows.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
        } while (at < rows.size());
        // Adler-32 of the uncompressed rows, filter bytes included; the block headers don't count.
        std::uint32_t a = 1, b = 0;
        for (unsigned char c : rows) {
            a = (a + c) % 65521;
            b = (b + a) % 65521;
        }
        Be32(zlib, b << 16 | a);
        Chunk("IDAT", zlib);
        Chunk("IEND", {});
        // A member is not moved from implicitly on return, so without the move the bytes would be
        // copied.
        return std::move(m_out);
    }

  private:
    static void Be32(std::vector<unsigned char>& out, std::uint32_t value) {
        for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<unsigned char>(value >> shift));
    }

    // Appends one chunk: data length, type, data, CRC. The length counts the data alone, while the
    // CRC covers type and data, hence the start taken after the length is written.
    void Chunk(std::string_view type, const std::vector<unsigned char>& data) {
        Be32(m_out, static_cast<std::uint32_t>(data.size()));
        const std::size_t start = m_out.size();
        m_out.insert(m_out.end(), type.begin(), type.end());
        m_out.insert(m_out.end(), data.begin(), data.end());
        std::uint32_t crc = 0xFFFFFFFF;
        for (std::size_t i = start; i < m_out.size(); ++i) {
            crc ^= m_out[i];
            // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only for a set bit.
            for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        Be32(m_out, ~crc);
    }

    std::vector<unsigned char> m_out;
};

std::vector<unsigned char> Png(int width, int height, Rgb color) {
    return PngWriter().Write(width, height, color);
}

}  // namespace

const res::ResourceSet& TestResources() {
    static const std::vector<unsigned char> icon32 = Png(32, 32, kRed);
    static const std::vector<unsigned char> icon16 = Png(16, 16, kGreen);
    static const std::vector<unsigned char> bitmap = Png(kBitmapWidth, kBitmapHeight, kBlue);
    static const std::vector<unsigned char> bitmap2x =
        Png(2 * kBitmapWidth, 2 * kBitmapHeight, kCyan);
    // Both entries share one id, so only the image itself tells the sizes apart; the same holds
    // for the bitmaps.
    static const std::array icons{res::ImageResource{kIcon, icon16},
                                  res::ImageResource{kIcon, icon32}};
    static const std::array bitmaps{res::ImageResource{kBitmap, bitmap},
                                    res::ImageResource{kBitmap, bitmap2x}};
    static const res::ResourceSet resources{kDialogs, kStrings, icons, bitmaps, nullptr};
    return resources;
}

}  // namespace ampliq::testing
