// A FieldPanel of eight strings: the calculator without a window, for the
// command-line front end, the tests and the benchmarks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "field_values.h"

namespace ampliq {

class MemoryPanel final : public FieldPanel {
  public:
    void GetFieldText(FieldId field, char* buffer, std::size_t capacity) override;
    void SetFieldText(FieldId field, const char* text) override;
    void SetFieldResult(FieldId field, double value, const char* text) override;

    // The whole text, as a window would show it.
    const std::string& Text(FieldId field) const { return texts_[FieldIndex(field)]; }

    // The unrounded value behind the text when the core wrote it as a
    // result; nullopt once the field is typed into or set as a text.
    std::optional<double> Result(FieldId field) const { return results_[FieldIndex(field)]; }

    // What a user typing into the field leaves there: the text up to any NUL.
    // TypeOwned takes over the text's room: a long text is not copied.
    void Type(FieldId field, std::string_view text);
    void TypeOwned(FieldId field, std::string&& text);

  private:
    std::array<std::string, kFields.size()> texts_;
    std::array<std::optional<double>, kFields.size()> results_;
};

}  // namespace ampliq
