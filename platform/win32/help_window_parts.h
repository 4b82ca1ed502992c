// The help window's parts, shared by its files: its children's ids, its
// state, and what each part offers the others (help_window.cpp the window,
// its layout and history; help_keys.cpp its keys and focus; help_find.cpp
// its find bar). Private to platform/win32/.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "platform/help/history.h"
#include "platform/win32/help_rich_text.h"
#include "platform/win32/windows_api.h"

namespace ampliq::platform::help_window {

enum : int {
    kTextId = 1,
    kContentsId,
    kBackId,
    kForwardId,
    kFindId,
    kPrintId,
    kFindLabelId,
    kFindBoxId,
    kPreviousId,
    kNextId,
    kFindStatusId,
};

struct Button {
    int id;
    const wchar_t* text;
    bool onBar;  // else on the find bar
};
inline constexpr Button kButtons[] = {
    {kContentsId, L"&Contents", true}, {kBackId, L"&Back", true},
    {kForwardId, L"F&orward", true},   {kFindId, L"&Find", true},
    {kPrintId, L"&Print", true},       {kPreviousId, L"Pre&vious", false},
    {kNextId, L"&Next", false}};
inline constexpr int kBarButtonCount = static_cast<int>(std::count_if(
    std::begin(kButtons), std::end(kButtons), [](const Button& button) { return button.onBar; }));

// Tab's round after the text's links, those hidden or disabled left out.
inline constexpr int kTabOrder[] = {kTextId,  kContentsId, kBackId,     kForwardId, kFindId,
                                    kPrintId, kFindBoxId,  kPreviousId, kNextId};

// Where the reader was: the exact scroll offset while the text keeps its
// width, else the character at the top of the view.
struct Place {
    ::POINT scroll;
    std::size_t position;
    int width;
};

struct Help {
    HWND window = nullptr;
    HFONT font = nullptr;
    WNDPROC textProc = nullptr;
    WNDPROC findProc = nullptr;
    WNDPROC buttonProc = nullptr;
    HelpRtf rtf;
    bool shown = false;  // whether rtf is in the control
    HelpHistory<Place> history;
    bool findBar = false;
};
extern Help help;

HWND Child(int id);
void Layout();
void Command(int id);
void FollowLink(std::size_t position);
void Print();

// Keys and focus (help_keys.cpp).
bool Reachable(int id);
bool Down(int key);
bool Mnemonic(::WPARAM key);
// The window's keys, wherever in it the focus is; true when `key` is one.
bool WindowKey(UINT message, ::WPARAM key);
void FocusNext(int from, bool backward);
::LRESULT CALLBACK TextProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam);
::LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam);

// The find bar (help_find.cpp).
void ShowFindBar(bool shown);
void OpenFind();
void CloseFind();
// Moves the match of the find bar's text after (or before) the selection
// into view and selects it; says "Not found" when there is none. `refine`:
// from the start of the selection, as typing in the find bar does.
void FindNext(bool backward, bool refine = false);
::LRESULT CALLBACK FindBoxProc(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam);

}  // namespace ampliq::platform::help_window
