#include "rt/io/Json.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <vector>

#include "rt/core/Number.h"
#include "rt/io/Date.h"

namespace rt::json {

namespace {

// Builds Values straight from the parser's events, counting depth so deep
// input is refused before it costs anything.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Builder(size_t maxDepth) : maxDepth_(maxDepth) {}

    bool null() override { return put(Value(nullptr)); }
    bool boolean(bool b) override { return put(Value(b)); }
    bool number_integer(number_integer_t v) override { return put(Value(static_cast<double>(v))); }
    bool number_unsigned(number_unsigned_t v) override { return put(Value(static_cast<double>(v))); }
    bool number_float(number_float_t v, const string_t&) override { return put(Value(static_cast<double>(v))); }
    bool string(string_t& s) override { return put(Value(std::move(s))); }
    bool binary(binary_t&) override { return fail("binary values are not JSON"); }

    bool start_object(std::size_t) override { return open(Value::object()); }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (auto p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos)
            what = what.substr(p + 2);
        if (error_.empty()) error_ = what + " (byte " + std::to_string(position) + ")";
        return false;
    }

    Value result;
    std::string error_;

private:
    bool put(Value v) {
        if (stack_.empty()) {
            result = std::move(v);
        } else if (stack_.back().isArray()) {
            stack_.back().push(std::move(v));
        } else {
            stack_.back().set(key_, std::move(v));
        }
        return true;
    }
    bool open(Value container) {
        if (stack_.size() >= maxDepth_) return fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
        put(container);
        stack_.push_back(std::move(container));
        return true;
    }
    bool fail(const std::string& msg) {
        if (error_.empty()) error_ = msg;
        return false;
    }

    size_t maxDepth_;
    std::vector<Value> stack_;
    std::string key_;
};

void quote(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

std::string isoDate(double ms) {
    // Beyond 8.64e15 ms a date is invalid, as in the original (and its
    // seconds would not fit time_t's conversion).
    if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15) return "null";
    double secsD = std::floor(ms / 1000.0);
    std::time_t secs = static_cast<std::time_t>(secsD);
    int millis = static_cast<int>(ms - secsD * 1000.0);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "\"%04d-%02d-%02dT%02d:%02d:%02d.%03dZ\"", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

class Writer {
public:
    explicit Writer(size_t maxDepth) : maxDepth_(maxDepth) {}

    // False when the value writes nothing (undefined, functions).
    bool write(std::string& out, const Value& v) {
        switch (v.type()) {
            case Value::Type::Undefined:
            case Value::Type::Function: return false;
            case Value::Type::Null: out += "null"; return true;
            case Value::Type::Bool: out += v.asBool() ? "true" : "false"; return true;
            case Value::Type::Number:
                out += std::isfinite(v.asNumber()) ? numberToString(v.asNumber()) : "null";
                return true;
            case Value::Type::String: quote(out, v.asString()); return true;
            case Value::Type::Native:
                if (auto d = v.native<Date>()) out += isoDate(d->time);
                else out += "{}";
                return true;
            case Value::Type::Array: {
                enter(v.asArray().get());
                out += '[';
                bool first = true;
                for (const auto& e : *v.asArray()) {
                    if (!first) out += ',';
                    first = false;
                    if (!write(out, e)) out += "null";
                }
                out += ']';
                leave();
                return true;
            }
            case Value::Type::Object: {
                enter(v.asObject().get());
                out += '{';
                bool first = true;
                for (const auto& [k, e] : v.asObject()->entries()) {
                    if (e.isUndefined() || e.isFunction()) continue;
                    if (!first) out += ',';
                    first = false;
                    quote(out, k);
                    out += ':';
                    write(out, e);
                }
                out += '}';
                leave();
                return true;
            }
        }
        return false;
    }

private:
    void enter(const void* p) {
        for (const void* q : stack_) {
            if (q == p) throw TypeError("Error #1129: Cyclic structure cannot be converted to JSON string.", 1129);
        }
        if (stack_.size() >= maxDepth_) throw TypeError("JSON.stringify: the value is nested too deeply");
        stack_.push_back(p);
    }
    void leave() { stack_.pop_back(); }

    size_t maxDepth_;
    std::vector<const void*> stack_;
};

}  // namespace

Value parse(std::string_view text, const Limits& limits) {
    if (text.size() > limits.maxBytes)
        throw JSONError("JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                        std::to_string(limits.maxBytes) + " bytes");
    Builder b(limits.maxDepth);
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &b, nlohmann::json::input_format_t::json, true);
    if (!ok || !b.error_.empty())
        throw JSONError("JSON parse error: " + (b.error_.empty() ? std::string("malformed input") : b.error_));
    return b.result;
}

std::string stringify(const Value& v, size_t maxDepth) {
    std::string out;
    Writer w(maxDepth);
    w.write(out, v);
    return out;
}

}  // namespace rt::json
