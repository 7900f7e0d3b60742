// A bounded JSON reader: nlohmann's parser feeding a document builder of our own, which stops at
// kMaxJsonDepth and keeps the parser's position of a refused number, so every problem is located.
#include "engine/scene/json_reader.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// Builds the document like the library's own builder, but refuses to nest past the bound and
// remembers where the parser gave up.
class BoundedBuilder final : public nlohmann::json_sax<json> {
  public:
    explicit BoundedBuilder(json& root) : root_(root) {}

    bool too_deep = false;
    bool failed = false;
    bool out_of_range = false;
    std::size_t position = 0;  // bytes read when the parser gave up
    std::string token;         // the token it gave up on

    bool null() override { return put(json(nullptr)); }
    bool boolean(bool v) override { return put(json(v)); }
    bool number_integer(number_integer_t v) override { return put(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(json(v)); }
    bool string(string_t& v) override { return put(json(std::move(v))); }
    bool binary(binary_t& v) override { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(json::value_t::object); }
    bool key(string_t& k) override {
        slot_ = &(*open_.back())[k];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::value_t::array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t at, const std::string& last_token,
                     const nlohmann::detail::exception& ex) override {
        failed = true;
        position = at;
        token = last_token;
        out_of_range = ex.id >= 400 && ex.id < 500;
        return false;
    }

  private:
    // Where the next value goes: the root, the end of the open array, or the key just read.
    // Pointers into open containers stay valid: only the innermost one grows.
    json* place(json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool put(json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(json::value_t t) {
        if (open_.size() >= kMaxJsonDepth) {
            too_deep = true;
            return false;
        }
        open_.push_back(place(json(t)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    std::vector<json*> open_;
    json* slot_ = nullptr;
};

// The byte of the bracket that opens one level too many. The parser accepted everything before
// it, so a plain scan that skips strings finds exactly that bracket.
std::size_t too_deep_at(std::string_view s) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return s.size();
}

void locate(std::string_view s, std::size_t at, JsonProblem& p) {
    at = std::min(at, s.size());
    p.line = 1;
    p.column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (s[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
}

}  // namespace

bool read_json(std::string_view text, json& out, JsonProblem& problem) {
    json doc;
    BoundedBuilder builder(doc);
    if (json::sax_parse(text, &builder)) {
        out = std::move(doc);
        return true;
    }
    problem = JsonProblem();
    if (builder.too_deep) {
        locate(text, too_deep_at(text), problem);
        problem.reason = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else if (builder.out_of_range) {
        // The parser stands just after the number: point at its first character.
        locate(text, builder.position - std::min(builder.position, builder.token.size()), problem);
        problem.reason = "the number " + builder.token + " is out of range";
    } else {
        locate(text, builder.position > 0 ? builder.position - 1 : 0, problem);
        problem.reason = "not valid JSON";
        problem.syntax = true;
    }
    return false;
}

bool parse_json_text(const std::string& text, const std::string& shown_name, json& out,
                     std::string& error) {
    JsonProblem p;
    if (read_json(text, out, p)) return true;
    error = shown_name + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
            p.reason;
    return false;
}

bool json_to_value(const json& j, Value& out, std::string& error) {
    switch (j.type()) {
        case json::value_t::null:
            out = Value();
            return true;
        case json::value_t::boolean:
            out = Value(j.get<bool>());
            return true;
        case json::value_t::number_integer:
            out = Value(j.get<int64_t>());
            return true;
        case json::value_t::number_unsigned:
            if (j.get<uint64_t>() > uint64_t(INT64_MAX)) {
                error = "integer too large";
                return false;
            }
            out = Value(int64_t(j.get<uint64_t>()));
            return true;
        case json::value_t::number_float:
            // Fields are single precision: a number past the float range would read back as
            // null (and put a pet at infinity).
            if (!std::isfinite(float(j.get<double>()))) {
                error = j.dump() + " is outside the float range";
                return false;
            }
            out = Value(j.get<double>());
            return true;
        case json::value_t::string:
            out = Value(j.get<std::string>());
            return true;
        case json::value_t::array: {
            Value::List l;
            l.reserve(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                Value v;
                if (!json_to_value(j[i], v, error)) {
                    error = "[" + std::to_string(i) + "]: " + error;
                    return false;
                }
                l.push_back(std::move(v));
            }
            out = Value(std::move(l));
            return true;
        }
        default:
            error = "a JSON object is not a field value";
            return false;
    }
}

}  // namespace engine
