/*
 * Connects the C++ side to the page's script object Module.ampliqDom. The EM_JS functions hold
 * script that reads and writes the program's memory, and the dom functions below wrap them in C++
 * types. Windows are named by handle and controls by index within the window. Only
 * ampliq_wait_event suspends the program; the other calls return at once, so the browser gets its
 * turn when NextEvent finds nothing to take. Results come back through small int arrays whose slot
 * order both sides must share.
 */
#include "platform/web/dom.h"

#include <emscripten.h>

#include <cstdlib>

#include "text/latin1.h"

// clang-format off
EM_ASYNC_JS(void, ampliq_wait_event, (), {
    await Module.ampliqDom.wait();
});

// Fills eight ints in the order in which NextEvent reads them, so change both together. HEAP32 is
// indexed by int, hence the address divided by four. With no event waiting only the first slot is
// written, as 0. The code slot takes the event's code or else its id, and the modifiers share one
// slot: shift with alt is 1 | 4 = 5.
EM_JS(void, ampliq_take_event, (int* out), {
    const e = Module.ampliqDom.next();
    const at = out >> 2;
    HEAP32[at] = e ? Module.ampliqDom.number('event', e.type) : 0;
    if (!e) return;
    HEAP32[at + 1] = e.handle;
    HEAP32[at + 2] = e.index === undefined ? -1 : e.index;
    HEAP32[at + 3] = e.code !== undefined ? e.code : (e.id !== undefined ? e.id : 0);
    HEAP32[at + 4] = e.character || 0;
    HEAP32[at + 5] = (e.shift ? 1 : 0) | (e.control ? 2 : 0) | (e.alt ? 4 : 0);
    HEAP32[at + 6] = e.x === undefined ? -1 : Math.round(e.x);
    HEAP32[at + 7] = e.y === undefined ? -1 : Math.round(e.y);
});

EM_JS(void, ampliq_screen, (int* out), {
    const size = Module.ampliqDom.screen();
    HEAP32[out >> 2] = size[0];
    HEAP32[(out >> 2) + 1] = size[1];
});

EM_JS(void, ampliq_font_units, (const char* font, int* out), {
    const units = Module.ampliqDom.units(UTF8ToString(font));
    HEAP32[out >> 2] = units[0];
    HEAP32[(out >> 2) + 1] = units[1];
});

EM_JS(void, ampliq_create_window, (int handle, int owner, const char* caption, int width, int height, const char* font), {
    Module.ampliqDom.createWindow(handle, owner, UTF8ToString(caption), width, height, UTF8ToString(font));
});

EM_JS(int, ampliq_add_control, (int handle, int kind, const char* text, unsigned style, int x, int y, int width, int height), {
    return Module.ampliqDom.addControl(handle, kind, UTF8ToString(text), style, x, y, width, height);
});

// The slices copy the bytes, so the page's picture does not depend on the program's memory after
// the call. A size of 0 for the second picture passes null, meaning there is no double-size one.
EM_JS(void, ampliq_set_image, (int handle, int index, const unsigned char* png, int size, const unsigned char* png2x, int size2x), {
    Module.ampliqDom.setImage(handle, index, HEAPU8.slice(png, png + size),
                              size2x ? HEAPU8.slice(png2x, png2x + size2x) : null);
});

EM_JS(void, ampliq_set_icon, (int handle, const unsigned char* png, int size), {
    Module.ampliqDom.setIcon(handle, HEAPU8.slice(png, png + size));
});

EM_JS(void, ampliq_place, (int handle, int left, int top), {
    Module.ampliqDom.place(handle, left, top);
});

// Each control takes three ints (row, column, span), so control 2 begins at at + 6. With nothing
// to pass the counts are 0 and the pointers are not read.
EM_JS(void, ampliq_set_stacked, (int handle, const int* places, int count, int rows, const int* starts, int startCount), {
    const at = places >> 2;
    const list = [];
    for (let i = 0; i < count; ++i) list.push(HEAP32.slice(at + 3 * i, at + 3 * i + 3));
    const sections = Array.from(HEAP32.slice(starts >> 2, (starts >> 2) + startCount));
    Module.ampliqDom.setStacked(handle, list, rows, sections);
});

// Writes four whole numbers, each rounded by itself. An edge added up from them can therefore lie
// a pixel off: left 10.5 and width 20.5 become 11 and 21, so the right edge is 32 instead of 31.
EM_JS(void, ampliq_frame, (int which, int handle, int index, int* out), {
    const d = Module.ampliqDom;
    const r = which === 0 ? d.frame(handle) : d.controlFrame(handle, index);
    for (let i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = Math.round(r[i]);
});

EM_JS(int, ampliq_caption_height, (int handle), {
    return Module.ampliqDom.captionHeight(handle);
});

// The first argument picks the action; its numbers are repeated in the wrappers below and must
// match them. A number without a branch, such as 6, does nothing. The value is an index, a flag or
// an exit code, depending on the action.
EM_JS(void, ampliq_window_call, (int what, int handle, int value), {
    const d = Module.ampliqDom;
    if (what === 0) d.hide(handle);
    else if (what === 1) d.destroy(handle);
    else if (what === 2) d.setEnabled(handle, value !== 0);
    else if (what === 3) d.activate(handle);
    else if (what === 4) d.focus(handle, value);
    else if (what === 5) d.setDefaultLook(handle, value);
    else if (what === 7) d.ended(value);
    else if (what === 8) d.show(handle);
});

// Numbered separately from ampliq_window_call: 0 hides a window there and asks for the active one
// here. An unassigned number answers 0, which the wrappers read as false.
EM_JS(int, ampliq_window_query, (int what, int handle, int index), {
    const d = Module.ampliqDom;
    if (what === 0) return d.activeWindow();
    if (what === 1) return d.visible(handle, index) ? 1 : 0;
    if (what === 2) return d.enabled(handle, index) ? 1 : 0;
    if (what === 3) return d.focusedControl(handle);
    if (what === 4) return d.shown(handle) ? 1 : 0;
    if (what === 5) return d.movedByUser(handle) ? 1 : 0;
    return 0;
});

EM_JS(void, ampliq_set_caption, (int handle, const char* text), {
    Module.ampliqDom.setCaption(handle, UTF8ToString(text));
});

// The caller owns the returned block and must free it, as Text does. lengthBytesUTF8 leaves out
// the terminator, hence the added one: a single 'é' needs 2 + 1 bytes.
EM_JS(char*, ampliq_text, (int handle, int index), {
    const text = Module.ampliqDom.text(handle, index);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, ampliq_set_text, (int handle, int index, const char* text), {
    Module.ampliqDom.setText(handle, index, UTF8ToString(text));
});

EM_JS(void, ampliq_set_hints, (int handle, int index, const char* name, const char* description, const char* tip), {
    Module.ampliqDom.setHints(handle, index, UTF8ToString(name), UTF8ToString(description), UTF8ToString(tip));
});

EM_JS(void, ampliq_set_label, (int handle, int index, const char* label), {
    Module.ampliqDom.setLabel(handle, index, UTF8ToString(label));
});

// Items end with character 30 and their fields are parted by character 31, so a text must contain
// neither. The last item's end leaves an empty piece after splitting, which the filter removes. An
// item whose first field is '-' becomes a separator; otherwise that field is the command's number.
EM_JS(void, ampliq_open_menu, (int handle, const char* items, int x, int y), {
    const list = UTF8ToString(items).split(String.fromCharCode(30)).filter((s) => s.length).map((s) => {
        const parts = s.split(String.fromCharCode(31));
        return parts[0] === '-' ? {separator: true} : {id: Number(parts[0]), text: parts[1]};
    });
    Module.ampliqDom.openMenu(handle, list, x, y);
});

// Buttons use the same two separators as the menu items, but each becomes a pair of number and
// text, as in [1, "OK"].
EM_JS(void, ampliq_message_box, (int handle, int owner, const char* caption, const char* text, const char* buttons), {
    const list = UTF8ToString(buttons).split(String.fromCharCode(30)).filter((s) => s.length).map((s) => {
        const parts = s.split(String.fromCharCode(31));
        return [Number(parts[0]), parts[1]];
    });
    Module.ampliqDom.messageBox(handle, owner, UTF8ToString(caption), UTF8ToString(text), list);
});

// clang-format on

namespace ampliq::platform::dom {
namespace {

// The page's script reads strings as UTF-8, so Latin-1 text from the program has to pass through
// here first; otherwise letters above 0x7F would arrive as malformed sequences.
std::string Utf8(std::string_view latin1) {
    return text::Utf8FromLatin1(latin1);
}

Rect FrameOf(int which, int handle, int index) {
    int r[4] = {};
    ampliq_frame(which, handle, index, r);
    return {r[0], r[1], r[2], r[3]};
}

}  // namespace

// Takes before it waits, so events already queued are handed out without suspending. The wait
// itself returns no event; the loop goes round and takes again, and waits once more if there is
// still none. The whole call stack stands still during the wait.
Event NextEvent() {
    int raw[8] = {};
    for (;;) {
        ampliq_take_event(raw);
        if (raw[0] != Event::kNone) break;
        ampliq_wait_event();
    }
    Event e;
    e.type = static_cast<Event::Type>(raw[0]);
    e.handle = raw[1];
    e.index = raw[2];
    e.code = raw[3];
    e.character = raw[4];
    e.shift = raw[5] & 1;
    e.control = raw[5] & 2;
    e.alt = raw[5] & 4;
    e.x = raw[6];
    e.y = raw[7];
    return e;
}

namespace {
// Handles start at 1, which leaves 0 to mean no window, as for a dialog without an owner. They are
// not reused, so a loop from 1 to LastHandle also meets windows that are no longer shown and has
// to check each with Shown.
int lastHandle = 0;
}

int NewHandle() {
    return ++lastHandle;
}

int LastHandle() {
    return lastHandle;
}

Rect Screen() {
    int r[2] = {};
    ampliq_screen(r);
    return {0, 0, r[0], r[1]};
}

void FontUnits(const std::string& cssFont, int& averageWidth, int& height) {
    int r[2] = {};
    ampliq_font_units(cssFont.c_str(), r);
    averageWidth = r[0];
    height = r[1];
}

// The caption goes over unconverted and is read as UTF-8, unlike in SetCaption, which converts
// from Latin-1. The copy into a string adds the terminator that a view may lack; it lives until
// the call ends, by which time the script has made its own string.
void CreateWindow(int handle, int owner, std::string_view caption, int width, int height,
                  const std::string& cssFont) {
    ampliq_create_window(handle, owner, std::string(caption).c_str(), width, height,
                         cssFont.c_str());
}

// Here too the text must already be UTF-8. The result is the index by which later calls name the
// control.
int AddControl(int handle, int kind, std::string_view text, std::uint32_t style, int x, int y,
               int width, int height) {
    return ampliq_add_control(handle, kind, std::string(text).c_str(), style, x, y, width, height);
}

void SetImage(int handle, int index, std::span<const unsigned char> png,
              std::span<const unsigned char> png2x) {
    ampliq_set_image(handle, index, png.data(), static_cast<int>(png.size()), png2x.data(),
                     static_cast<int>(png2x.size()));
}

void SetIcon(int handle, std::span<const unsigned char> png) {
    ampliq_set_icon(handle, png.data(), static_cast<int>(png.size()));
}

void Place(int handle, int left, int top) {
    ampliq_place(handle, left, top);
}

// Flattens the places into one run of ints for the script: {0,0,1} and {-1,0,1} become 0, 0, 1,
// -1, 0, 1. The count passed is that of the controls, 2 here, not of the ints. A control that is
// not placed is sent along with row -1, so the positions still match the control indexes.
void SetStacked(int handle, const StackedLayout& layout) {
    std::vector<int> places;
    for (const StackedPlace& p : layout.places)
        places.insert(places.end(), {p.row, p.column, p.span});
    ampliq_set_stacked(handle, places.data(), static_cast<int>(layout.places.size()), layout.rows,
                       layout.sectionStarts.data(), static_cast<int>(layout.sectionStarts.size()));
}

bool MovedByUser(int handle) {
    return ampliq_window_query(5, handle, 0) != 0;
}

void Show(int handle) {
    ampliq_window_call(8, handle, 0);
}

bool Shown(int handle) {
    return ampliq_window_query(4, handle, 0) != 0;
}

Rect Frame(int handle) {
    return FrameOf(0, handle, 0);
}

int CaptionHeight(int handle) {
    return ampliq_caption_height(handle);
}

Rect ControlFrame(int handle, int index) {
    return FrameOf(1, handle, index);
}

void Hide(int handle) {
    ampliq_window_call(0, handle, 0);
}

void Destroy(int handle) {
    ampliq_window_call(1, handle, 0);
}

void SetEnabled(int handle, bool enabled) {
    ampliq_window_call(2, handle, enabled);
}

void Activate(int handle) {
    ampliq_window_call(3, handle, 0);
}

int ActiveWindow() {
    return ampliq_window_query(0, 0, 0);
}

void SetCaption(int handle, std::string_view text) {
    ampliq_set_caption(handle, Utf8(text).c_str());
}

// The page's text is copied into a string before the block is freed, so nothing returned points
// into it. Characters outside Latin-1 cannot come back as they were typed.
std::string Text(int handle, int index) {
    char* text = ampliq_text(handle, index);
    std::string latin1 = text::Latin1FromUtf8(text);
    std::free(text);
    return latin1;
}

void SetText(int handle, int index, std::string_view text) {
    ampliq_set_text(handle, index, Utf8(text).c_str());
}

bool Visible(int handle, int index) {
    return ampliq_window_query(1, handle, index) != 0;
}

bool Enabled(int handle, int index) {
    return ampliq_window_query(2, handle, index) != 0;
}

void Focus(int handle, int index) {
    ampliq_window_call(4, handle, index);
}

// A negative answer stands for no focused control; callers test for it before they use the number
// as an index.
int FocusedControl(int handle) {
    return ampliq_window_query(3, handle, 0);
}

void SetDefaultLook(int handle, int index) {
    ampliq_window_call(5, handle, index);
}

void SetHints(int handle, int index, std::string_view name, std::string_view description,
              std::string_view tip) {
    ampliq_set_hints(handle, index, Utf8(name).c_str(), Utf8(description).c_str(),
                     Utf8(tip).c_str());
}

void SetLabel(int handle, int index, std::string_view label) {
    ampliq_set_label(handle, index, Utf8(label).c_str());
}

// Writes the format that ampliq_open_menu splits again. Item 5 with the text Close becomes 5,
// character 31, Close, character 30; a separator is a '-' with an empty text. Only the text needs
// converting, since the numbers and marks are plain ASCII.
void OpenMenu(int handle, const std::vector<CMenu::Item>& items, int x, int y) {
    std::string list;
    for (const CMenu::Item& item : items) {
        if (item.flags & MF_SEPARATOR) {
            list += "-\x1f\x1e";
        } else {
            list += std::to_string(item.id) + "\x1f" + Utf8(item.text) + "\x1e";
        }
    }
    ampliq_open_menu(handle, list.c_str(), x, y);
}

void MessageBox(int handle, int owner, std::string_view caption, std::string_view text, UINT type) {
    std::string buttons;
    // The low four bits of the type choose the buttons; the remaining flags are not passed on to
    // the page. A choice other than these two shows OK alone.
    switch (type & 0xF) {
        case MB_OKCANCEL:
            // The numbers are the Win32 results IDOK and IDCANCEL. The literal is broken before
            // Cancel because a hex escape takes in every hex digit that follows, and C and a are
            // such digits; joined, they would be read as part of the separator.
            buttons =
                "1\x1fOK\x1e"
                "2\x1f"
                "Cancel\x1e";
            break;
        case MB_YESNO:
            buttons =
                "6\x1fYes\x1e"
                "7\x1fNo\x1e";
            break;
        default:
            buttons = "1\x1fOK\x1e";
            break;
    }
    ampliq_message_box(handle, owner, Utf8(caption).c_str(), Utf8(text).c_str(), buttons.c_str());
}

// The exit code travels in the value slot; the handle is 0 because the call concerns the whole
// program and no single window.
void Ended(int exitCode) {
    ampliq_window_call(7, 0, exitCode);
}

}  // namespace ampliq::platform::dom
