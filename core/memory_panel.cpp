/*
 * Keeps a text and an optional unrounded number per field, in two arrays indexed by FieldIndex.
 * Each writer updates both, so a number never outlives the text it was shown as.
 */
#include "core/memory_panel.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ampliq {

void MemoryPanel::GetFieldText(FieldId field, char* buffer, std::size_t capacity) {
    // Capacity 0 leaves no room even for the NUL, and capacity - 1 below would wrap around.
    if (capacity == 0) return;
    const std::string& text = texts_[FieldIndex(field)];
    const std::size_t count = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

void MemoryPanel::SetFieldText(FieldId field, const char* text) {
    texts_[FieldIndex(field)].assign(text);
    results_[FieldIndex(field)].reset();
}

void MemoryPanel::SetFieldResult(FieldId field, double value, const char* text) {
    texts_[FieldIndex(field)].assign(text);
    results_[FieldIndex(field)] = value;
}

void MemoryPanel::Type(FieldId field, std::string_view text) {
    texts_[FieldIndex(field)].assign(text.substr(0, text.find('\0')));
    results_[FieldIndex(field)].reset();
}

void MemoryPanel::TypeOwned(FieldId field, std::string&& text) {
    // Cut before the move, so the stored text ends at the first NUL.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    texts_[FieldIndex(field)] = std::move(text);
    results_[FieldIndex(field)].reset();
}

}  // namespace ampliq
