/*
 * Finds the handler for a message or command by searching a class's own entries before those of
 * its bases, so a derived class's entry hides a base entry for the same number. Within one map the
 * first match wins.
 */
#include "platform/message_map.h"

namespace ampliq::platform {

const MessageEntry* FindMessageEntry(const MessageMap* map, UINT message) {
    for (; map != nullptr; map = map->base) {
        for (const MessageEntry& entry : map->entries) {
            if (entry.kind == MessageEntry::Kind::Message && entry.message == message) {
                return &entry;
            }
        }
    }
    return nullptr;
}

const MessageEntry* FindCommandEntry(const MessageMap* map, UINT id, UINT code) {
    for (; map != nullptr; map = map->base) {
        for (const MessageEntry& entry : map->entries) {
            if (entry.kind == MessageEntry::Kind::Command && entry.code == code &&
                entry.firstId <= id && id <= entry.lastId) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// The null base ends the search that climbs from derived maps.
constinit const MessageMap CCmdTarget::messageMap{nullptr, {}};

CCmdTarget::~CCmdTarget() = default;

const MessageMap* CCmdTarget::GetMessageMap() const {
    return &messageMap;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    const MessageEntry* entry = FindCommandEntry(GetMessageMap(), nID, static_cast<UINT>(nCode));
    if (entry == nullptr) return FALSE;
    // The lookup used the full numbers; the handler receives only their low 16 bits, packed into
    // wParam, and no control handle in lParam.
    entry->invoke(*this, MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(nCode)), 0);
    return TRUE;
}

}  // namespace ampliq::platform
