// Message maps: a constant table per class from (message, notification code,
// control or command number) to a member handler, with the base class's
// table behind it. Entries are built by the function templates in `on::`,
// which check each handler's signature at compile time; a lookup walks the
// tables derived-first and takes the first entry that matches.
#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

#include "platform/win_defs.h"

namespace ampliq::platform {

class CCmdTarget;

struct MessageEntry {
    enum class Kind {
        Message,  // any message; matches on `message` alone
        Command,  // WM_COMMAND with notification `code` from a number in [firstId, lastId]
    };
    Kind kind;
    UINT message;
    UINT code;
    UINT firstId;
    UINT lastId;
    // Calls the handler on the target (whose dynamic type is the class that
    // owns the table, or one derived from it) and returns the result.
    LRESULT (*invoke)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
    const MessageMap* base;  // null for the root
    std::span<const MessageEntry> entries;
};

// Finds the first entry for a message (not WM_COMMAND routing) or for a
// command in a chain of tables, derived-first; null when none matches.
const MessageEntry* FindMessageEntry(const MessageMap* map, UINT message);
const MessageEntry* FindCommandEntry(const MessageMap* map, UINT id, UINT code);

// Anything that has a message map: windows and the application object.
class CCmdTarget {
  public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget();

    // Routes a command (id, notification code) through this object's map
    // chain; TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

    virtual const MessageMap* GetMessageMap() const;
    static const MessageMap messageMap;  // the empty root
};

namespace detail {

template <class M>
struct MemberOf;
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
    using Function = R(A...);
};

template <auto Handler>
using HandlerClass = typename MemberOf<decltype(Handler)>::Class;

template <auto Handler, class Signature>
constexpr void RequireHandler() {
    static_assert(std::is_member_function_pointer_v<decltype(Handler)>,
                  "a message-map handler is a member function");
    static_assert(std::is_base_of_v<CCmdTarget, HandlerClass<Handler>>,
                  "a message-map handler belongs to a CCmdTarget");
    static_assert(std::is_same_v<typename MemberOf<decltype(Handler)>::Function, Signature>,
                  "this map entry needs a handler of another signature");
}

template <auto Handler>
HandlerClass<Handler>& Target(CCmdTarget& target) {
    return static_cast<HandlerClass<Handler>&>(target);
}

template <UINT Msg, auto Handler>
constexpr MessageEntry VoidMessage() {
    RequireHandler<Handler, void()>();
    return {
        MessageEntry::Kind::Message, Msg, 0, 0, 0, [](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT {
            (Target<Handler>(t).*Handler)();
            return 0;
        }};
}

}  // namespace detail

// Entry builders, in the manner of the classic map macros. Usage:
// `on::BnClicked<IDC_CLEAR, &CMyDlg::OnClear>()`.
namespace on {

// Any message: LRESULT Handler(WPARAM, LPARAM).
template <UINT Msg, auto Handler>
constexpr MessageEntry Message() {
    detail::RequireHandler<Handler, LRESULT(WPARAM, LPARAM)>();
    return {MessageEntry::Kind::Message,
            Msg,
            0,
            0,
            0,
            [](CCmdTarget& t, WPARAM w, LPARAM l) -> LRESULT {
                return (detail::Target<Handler>(t).*Handler)(w, l);
            }};
}

// WM_SYSCOMMAND: void Handler(UINT nID, LPARAM lParam).
template <auto Handler>
constexpr MessageEntry WmSysCommand() {
    detail::RequireHandler<Handler, void(UINT, LPARAM)>();
    return {MessageEntry::Kind::Message,
            WM_SYSCOMMAND,
            0,
            0,
            0,
            [](CCmdTarget& t, WPARAM w, LPARAM l) -> LRESULT {
                (detail::Target<Handler>(t).*Handler)(static_cast<UINT>(w), l);
                return 0;
            }};
}

// WM_PAINT: void Handler().
template <auto Handler>
constexpr MessageEntry WmPaint() {
    return detail::VoidMessage<WM_PAINT, Handler>();
}

// WM_CLOSE: void Handler().
template <auto Handler>
constexpr MessageEntry WmClose() {
    return detail::VoidMessage<WM_CLOSE, Handler>();
}

// WM_DESTROY: void Handler().
template <auto Handler>
constexpr MessageEntry WmDestroy() {
    return detail::VoidMessage<WM_DESTROY, Handler>();
}

// WM_QUERYDRAGICON: HCURSOR Handler().
template <auto Handler>
constexpr MessageEntry WmQueryDragIcon() {
    detail::RequireHandler<Handler, HCURSOR()>();
    return {MessageEntry::Kind::Message,
            WM_QUERYDRAGICON,
            0,
            0,
            0,
            [](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT {
                return reinterpret_cast<LRESULT>((detail::Target<Handler>(t).*Handler)());
            }};
}

// WM_COMMAND with notification Code from control Id: void Handler().
template <UINT Code, UINT Id, auto Handler>
constexpr MessageEntry Notify() {
    detail::RequireHandler<Handler, void()>();
    return {MessageEntry::Kind::Command,
            WM_COMMAND,
            Code,
            Id,
            Id,
            [](CCmdTarget& t, WPARAM, LPARAM) -> LRESULT {
                (detail::Target<Handler>(t).*Handler)();
                return 0;
            }};
}

// A click on push button Id: void Handler().
template <UINT Id, auto Handler>
constexpr MessageEntry BnClicked() {
    return Notify<BN_CLICKED, Id, Handler>();
}

// Command Id (from a menu, the keyboard or a button): void Handler().
template <UINT Id, auto Handler>
constexpr MessageEntry Command() {
    return Notify<CN_COMMAND, Id, Handler>();
}

// Commands First..Last: void Handler(UINT nID).
template <UINT First, UINT Last, auto Handler>
constexpr MessageEntry CommandRange() {
    static_assert(First <= Last);
    detail::RequireHandler<Handler, void(UINT)>();
    return {MessageEntry::Kind::Command,
            WM_COMMAND,
            CN_COMMAND,
            First,
            Last,
            [](CCmdTarget& t, WPARAM w, LPARAM) -> LRESULT {
                (detail::Target<Handler>(t).*Handler)(LOWORD(w));
                return 0;
            }};
}

}  // namespace on

}  // namespace ampliq::platform
