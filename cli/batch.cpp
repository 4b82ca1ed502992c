#include "cli/batch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "cli/json_text.h"
#include "cli/long_tokens.h"
#include "cli/message_quote.h"
#include "cli/stream_io.h"
#include "cli/strict_text.h"
#include "cli/tokens.h"
#include "core/memory_panel.h"

namespace ampliq::cli {

namespace {

using Json = nlohmann::json;

// "U+20AC"
std::string CodePointName(char32_t character) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    for (; character != 0 || digits.size() < 4; character >>= 4) {
        digits.insert(digits.begin(), kHex[character & 0xf]);
    }
    return "U+" + digits;
}

// The description in a parser message, without its "[json.exception...]"
// and position prefix and without the raw text it last read, which may be
// any bytes at all: the column says where.
std::string DescribeSyntaxError(const std::string& lastToken, const std::string& message) {
    std::string description = message;
    if (const std::size_t id = description.find("] "); id != std::string::npos) {
        description.erase(0, id + 2);
    }
    if (description.starts_with("parse error")) {
        const std::size_t colon = description.find(": ");
        if (colon != std::string::npos) description.erase(0, colon + 2);
    }
    const std::string lastRead = "; last read: '" + lastToken + "'";
    if (const std::size_t at = description.find(lastRead); at != std::string::npos) {
        description.erase(at, lastRead.size());
    }
    // Some messages quote the input themselves ("number overflow parsing
    // '999...'"), all of it.
    return CutQuotedParts(description);
}

// Takes one case from the parser's events: types each field text into the
// panel as it arrives and collects the actions, stopping at the first thing
// that does not belong in a case.
class CaseReader {
  public:
    // `shortened`: what the parser reads in place of the line, if anything
    // (long_tokens.h).
    CaseReader(MemoryPanel& panel, std::vector<const ActionInfo*>& actions, bool strict,
               const ShortenedLine* shortened)
        : panel_(panel), actions_(actions), strict_(strict), shortened_(shortened) {}

    const std::string& Error() const { return error_; }

    // The event interface of nlohmann::json::sax_parse.
    bool null() { return Unexpected(); }
    bool boolean(bool) { return Unexpected(); }
    bool number_integer(Json::number_integer_t) { return Unexpected(); }
    bool number_unsigned(Json::number_unsigned_t) { return Unexpected(); }
    bool number_float(Json::number_float_t, const std::string&) { return Unexpected(); }
    bool binary(Json::binary_t&) { return Unexpected(); }

    bool string(std::string& value) {
        if (expect_ == Expect::FieldText) return TypeField(value);
        if (expect_ == Expect::ActionName) return AddAction(value);
        return Unexpected();
    }

    bool start_object(std::size_t) {
        if (expect_ == Expect::Case) {
            expect_ = Expect::CaseKey;
        } else if (expect_ == Expect::Fields) {
            expect_ = Expect::FieldName;
        } else {
            return Unexpected();
        }
        return true;
    }

    bool key(std::string& name) {
        if (expect_ == Expect::FieldName) {
            field_ = FindField(name);
            if (field_ == nullptr) {
                return Fail("unknown field " + QuoteUtf8ForMessage(name) + "; fields are " +
                            FieldNameList());
            }
            expect_ = Expect::FieldText;
            return true;
        }
        if (name == "fields") return StartPart(seenFields_, Expect::Fields, name);
        if (name == "actions") return StartPart(seenActions_, Expect::Actions, name);
        return Fail("unknown key " + QuoteUtf8ForMessage(name) +
                    "; a case has \"fields\" and \"actions\"");
    }

    bool end_object() {
        expect_ = expect_ == Expect::FieldName ? Expect::CaseKey : Expect::Nothing;
        return true;
    }

    bool start_array(std::size_t) {
        if (expect_ != Expect::Actions) return Unexpected();
        expect_ = Expect::ActionName;
        return true;
    }

    bool end_array() {
        expect_ = Expect::CaseKey;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& exception) {
        if (shortened_ != nullptr && position > shortened_->at) position += shortened_->removed;
        return Fail("invalid JSON at column " + std::to_string(position) + ": " +
                    DescribeSyntaxError(lastToken, exception.what()));
    }

  private:
    // What the parser may deliver next.
    enum class Expect { Case, CaseKey, Fields, FieldName, FieldText, Actions, ActionName, Nothing };

    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool Unexpected() {
        switch (expect_) {
            case Expect::Case:
                return Fail(
                    "a case must be a JSON object such as "
                    "{\"fields\": {\"Rin\": \"50\", \"Pin\": \"0\"}, \"actions\": [\"go-pin\"]}");
            case Expect::Fields:
                return Fail("\"fields\" must be an object of field texts");
            case Expect::FieldText:
                return Fail("the text of field " + QuoteUtf8ForMessage(field_->name) +
                            " must be a string");
            case Expect::Actions:
            case Expect::ActionName:
                return Fail("\"actions\" must be an array of action names");
            case Expect::CaseKey:
            case Expect::FieldName:
            case Expect::Nothing:
                break;
        }
        return Fail("unexpected value");
    }

    // A second "fields" or "actions" could mean "as well" or "instead".
    bool StartPart(bool& seen, Expect next, const std::string& name) {
        if (seen) return Fail("duplicate key " + QuoteUtf8ForMessage(name));
        seen = true;
        expect_ = next;
        return true;
    }

    // Takes the text over: a long one is typed without a copy.
    bool TypeField(std::string& text) {
        expect_ = Expect::FieldName;
        const bool ascii = std::all_of(text.begin(), text.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        char32_t rejected = 0;
        if (!ascii && !BytesFromJsonText(text, bytes_, rejected)) {
            return Fail("the text of field " + QuoteUtf8ForMessage(field_->name) +
                        " has the character " + CodePointName(rejected) +
                        "; field texts take U+0000 to U+00FF only");
        }
        const std::string_view typed = ascii ? std::string_view(text) : std::string_view(bytes_);
        if (strict_) {
            if (std::string error = StrictTextError(*field_, typed); !error.empty()) {
                return Fail(error);
            }
        }
        panel_.TypeOwned(field_->id, ascii ? std::move(text) : std::move(bytes_));
        return true;
    }

    bool AddAction(const std::string& name) {
        const ActionInfo* action = FindAction(name);
        if (action == nullptr) {
            return Fail("unknown action " + QuoteUtf8ForMessage(name) + "; actions are " +
                        ActionNameList());
        }
        actions_.push_back(action);
        return true;
    }

    MemoryPanel& panel_;
    std::vector<const ActionInfo*>& actions_;
    bool strict_;
    const ShortenedLine* shortened_;
    Expect expect_ = Expect::Case;
    const FieldInfo* field_ = nullptr;
    bool seenFields_ = false;
    bool seenActions_ = false;
    std::string bytes_;
    std::string error_;
};

void AppendError(std::string& out, std::size_t lineNumber, const std::string& message) {
    out += "{\"error\": ";
    AppendJsonUtf8(out, "line " + std::to_string(lineNumber) + ": " + message);
    out += "}\n";
}

std::string SystemError(const char* what) {
    return std::string("ampliq-cli: cannot ") + what + ": " + std::strerror(errno) + "\n";
}

}  // namespace

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool LooksLikeUtf16(std::string_view firstLine) {
    if (firstLine.starts_with("\xFF\xFE") || firstLine.starts_with("\xFE\xFF")) return true;
    // ASCII in UTF-16: every other byte NUL, little- or big-endian.
    const auto pair = [firstLine](std::size_t i) {
        return i + 1 >= firstLine.size() || ((firstLine[i] == '\0') != (firstLine[i + 1] == '\0') &&
                                             (firstLine[i] == '\0') == (firstLine[0] == '\0'));
    };
    return firstLine.size() >= 2 && pair(0) && pair(2);
}

bool AppendBatchAnswer(std::string& out, std::string_view line, std::size_t lineNumber,
                       bool strict) {
    if (lineNumber == 1 && LooksLikeUtf16(line)) {
        AppendError(out, lineNumber,
                    "the input is UTF-16; --batch reads UTF-8, one JSON case a line");
        return false;
    }
    // The parser takes a NUL for the end of its input and would answer the
    // line's start alone.
    if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
        AppendError(out, lineNumber,
                    "invalid JSON at column " + std::to_string(nul + 1) +
                        ": NUL byte; inside a string write it as \\u0000");
        return false;
    }
    MemoryPanel panel;
    std::vector<const ActionInfo*> actions;
    const auto parse = [&](std::string_view text, const ShortenedLine* shortened) {
        CaseReader reader(panel, actions, strict, shortened);
        if (Json::sax_parse(text.data(), text.data() + text.size(), &reader)) return true;
        AppendError(out, lineNumber, reader.Error());
        return false;
    };
    if (const std::optional<ShortenedLine> shortened = ShortenLongTokens(line)) {
        const std::size_t answered = out.size();
        if (!parse(shortened->text, &*shortened)) return false;
        // The shortened form stops at a fault; should it not, the line
        // itself is answered.
        out.resize(answered);
        panel = MemoryPanel();
        actions.clear();
    }
    if (!parse(line, nullptr)) return false;
    for (const ActionInfo* action : actions) action->run(panel);
    AppendPanelJson(out, panel);
    out += '\n';
    return true;
}

namespace {

// RunBatch without its last resort; `answers` holds what is answered but not
// yet written.
int AnswerLines(int input, int output, int errors, bool strict, std::string& answers) {
    constexpr std::size_t kReadSize = 64 * 1024;
    constexpr std::size_t kWriteSize = 64 * 1024;

    std::string pending;    // input read but not yet answered: part of a line
    bool overlong = false;  // the line being read is past the limit: drop its bytes
    bool starved = false;   // no memory to hold the line being read: drop its bytes
    std::size_t lineNumber = 0;
    bool allGood = true;
    bool askForWholeRoom = true;

    // Every line of a UTF-16 input would be wrong the same way: the answer
    // to its first says so, and the rest is left unread.
    bool utf16 = false;
    const auto answer = [&](std::string_view line) {
        ++lineNumber;
        utf16 = lineNumber == 1 && LooksLikeUtf16(line);
        if (starved) {
            AppendError(answers, lineNumber, "not enough memory to answer this line");
            starved = false;
            allGood = false;
        } else if (overlong || line.size() > kMaxBatchLineSize) {
            AppendError(answers, lineNumber,
                        "longer than " + std::to_string(kMaxBatchLineSize >> 20) + " MiB (" +
                            std::to_string(kMaxBatchLineSize) +
                            " bytes), the most a line may hold");
            overlong = false;
            allGood = false;
        } else if (!IsBlankLine(line)) {
            const std::size_t answered = answers.size();
            try {
                allGood = AppendBatchAnswer(answers, line, lineNumber, strict) && allGood;
            } catch (const std::bad_alloc&) {
                // What the line had built is freed by now, so there is room
                // to say so, and the next lines may well fit.
                answers.resize(answered);
                AppendError(answers, lineNumber, "not enough memory to answer this line");
                allGood = false;
            }
        }
    };
    const auto writeAnswers = [&] {
        const bool written = WriteAll(output, answers);
        answers.clear();
        // The answer to one long line must not keep its room from the next.
        if (answers.capacity() > 4 * kWriteSize) std::string().swap(answers);
        return written;
    };

    for (;;) {
        // Answer nothing ahead of time: a program that sent one case and
        // now waits for its answer must get it before we wait for more.
        if (!answers.empty() && !InputWaiting(input) && !writeAnswers()) {
            WriteAll(errors, SystemError("write standard output"));
            return 1;
        }
        std::size_t kept = pending.size();
        try {
            if (askForWholeRoom && pending.capacity() < kept + kReadSize) {
                askForWholeRoom = false;
                try {
                    // Room for the longest line at once: growing by copies
                    // would hold two such lines for a moment. Pages that no
                    // line reaches stay untouched.
                    pending.reserve(kMaxBatchLineSize + kReadSize);
                } catch (const std::bad_alloc&) {
                    // A tight limit on memory: the room grows as lines need
                    // it, and small lines are answered.
                }
            }
            pending.resize(kept + kReadSize);
        } catch (const std::bad_alloc&) {
            // The line so far takes the memory there is: it gets an error,
            // and the lines after it may well fit.
            std::string().swap(pending);
            starved = true;
            kept = 0;
            pending.resize(kReadSize);
        }
        const std::ptrdiff_t count = ReadSome(input, pending.data() + kept, kReadSize);
        pending.resize(kept + static_cast<std::size_t>(std::max<std::ptrdiff_t>(count, 0)));
        if (count < 0) {
            const std::string message = SystemError("read standard input");
            writeAnswers();
            WriteAll(errors, message);
            return 1;
        }
        if (count == 0) break;

        // The kept bytes hold no newline: search only what this read brought,
        // or one long line would cost time in the square of its length.
        std::size_t start = 0;
        for (std::size_t end;
             (end = pending.find('\n', std::max(start, kept))) != std::string::npos;
             start = end + 1) {
            // Out go the answers so far before a long line, which may take
            // the memory there is.
            if (end - start > kWriteSize && !answers.empty() && !writeAnswers()) {
                WriteAll(errors, SystemError("write standard output"));
                return 1;
            }
            answer(std::string_view(pending).substr(start, end - start));
            if (utf16) break;
            if (answers.size() >= kWriteSize && !writeAnswers()) {
                WriteAll(errors, SystemError("write standard output"));
                return 1;
            }
        }
        if (utf16) {
            pending.clear();
            break;
        }
        if (starved || overlong || pending.size() - start > kMaxBatchLineSize) {
            overlong = !starved;
            pending.clear();
        } else {
            pending.erase(0, start);
        }
    }
    if (!pending.empty() && !answers.empty() && !writeAnswers()) {
        WriteAll(errors, SystemError("write standard output"));
        return 1;
    }
    if (starved || overlong || !pending.empty()) answer(pending);
    if (!writeAnswers()) {
        WriteAll(errors, SystemError("write standard output"));
        return 1;
    }
    return allGood ? 0 : 1;
}

}  // namespace

int RunBatch(int input, int output, int errors, bool strict) {
    std::string answers;
    try {
        return AnswerLines(input, output, errors, strict, answers);
    } catch (const std::bad_alloc&) {
        // Each line's own shortage is that line's error: this is the rest
        // (no room even to start). The whole answers go out, then the news.
        const std::size_t whole = answers.rfind('\n');
        WriteAll(output,
                 std::string_view(answers).substr(0, whole == std::string::npos ? 0 : whole + 1));
        WriteAll(errors, "ampliq-cli: out of memory\n");
        return 1;
    }
}

}  // namespace ampliq::cli
