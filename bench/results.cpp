/*
 * The JSON reader behind read_json_results: a small recursive descent over
 * the whole grammar (objects, arrays, strings with escapes, numbers, true,
 * false, null), building a tree from which the benchmarks are picked.
 */
#include "results.h"

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace bench {

// A median replaces the whole entry, any earlier error included, and marks it; a single run sets
// seconds only while no median is there, so with repetitions the median wins in either order:
// singles 1.2e-6 then median 1.0e-6 leave 1.0e-6. Other aggregates are dropped unless they carry
// an error.
void record(Results &results, const std::string &name, RunKind kind, double seconds,
            const std::string &error) {
    if (kind == RunKind::OtherAggregate && error.empty())
        return;
    // Every run that gets this far creates its entry, error or not.
    Result &result = results[name];
    if (!error.empty()) {
        result.error = error;
        return;
    }
    if (kind == RunKind::Median)
        result = {seconds, true, {}};
    else if (kind == RunKind::Single && !result.median)
        result.seconds = seconds;
}

namespace {

// A parsed JSON node; only the fields for its kind are filled, and a default Value is Null.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool flag = false;
    double number = 0;
    std::string text;
    std::vector<Value> items;                           // an array's elements
    std::vector<std::pair<std::string, Value>> members; // an object's, in file order

    // Linear search; with duplicate keys the first in file order wins, and a missing key gives
    // null.
    const Value *member(const std::string &key) const {
        for (const auto &[name, value] : members)
            if (name == key)
                return &value;
        return nullptr;
    }
};

// Holds a reference to the text, which must outlive the parser; pos_ is the byte offset reached so
// far.
class Parser {
  public:
    explicit Parser(const std::string &text) : text_(text) {}

    // The whole text as one value, with nothing but white space after it.
    bool parse(Value &value) {
        if (!parse_value(value, 0))
            return false;
        skip_space();
        return pos_ == text_.size() || fail("text after the end");
    }

    const std::string &error() const { return error_; }

  private:
    // Deeper than any benchmark file nests; a bound keeps a hostile file from
    // exhausting the stack.
    static constexpr int kMaxDepth = 64;

    // Keeps only the first message, since every caller up the recursion also fails; returns false
    // for use as "return fail(...)".
    bool fail(const char *what) {
        if (error_.empty())
            error_ = std::string(what) + " at byte " + std::to_string(pos_);
        return false;
    }

    void skip_space() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }

    bool take(char c) {
        skip_space();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Matches without skipping space or checking what follows, so "truex" takes "true" and fails
    // later at "x".
    bool take_word(const char *word) {
        const std::string w(word);
        if (text_.compare(pos_, w.size(), w) != 0)
            return false;
        pos_ += w.size();
        return true;
    }

    bool parse_value(Value &value, int depth) {
        // The root is depth 0, so values may sit at depths 0 to 64 and a 65th level fails.
        if (depth > kMaxDepth)
            return fail("nesting too deep");
        skip_space();
        if (pos_ == text_.size())
            return fail("unexpected end");
        const char c = text_[pos_];
        if (c == '{')
            return parse_object(value, depth);
        if (c == '[')
            return parse_array(value, depth);
        if (c == '"') {
            value.kind = Value::Kind::String;
            return parse_string(value.text);
        }
        if (take_word("true") || take_word("false")) {
            value.kind = Value::Kind::Bool;
            // c was read before take_word moved pos_, so its first letter tells true from false.
            value.flag = c == 't';
            return true;
        }
        // null leaves the kind at its default Null; each caller passes a freshly made Value.
        if (take_word("null"))
            return true;
        return parse_number(value);
    }

    bool parse_object(Value &value, int depth) {
        value.kind = Value::Kind::Object;
        // Steps over the '{' that parse_value already saw.
        ++pos_;
        if (take('}'))
            return true;
        do {
            std::string key;
            skip_space();
            // Member names must be strings, so a trailing comma as in {"a":1,} fails here.
            if (pos_ == text_.size() || text_[pos_] != '"')
                return fail("expected a member name");
            if (!parse_string(key))
                return false;
            if (!take(':'))
                return fail("expected ':'");
            Value member;
            if (!parse_value(member, depth + 1))
                return false;
            value.members.emplace_back(std::move(key), std::move(member));
        } while (take(','));
        return take('}') || fail("expected ',' or '}'");
    }

    bool parse_array(Value &value, int depth) {
        value.kind = Value::Kind::Array;
        ++pos_;
        if (take(']'))
            return true;
        do {
            // The element is appended first and parsed in place.
            value.items.emplace_back();
            if (!parse_value(value.items.back(), depth + 1))
                return false;
        } while (take(','));
        return take(']') || fail("expected ',' or ']'");
    }

    // Escapes other than \uXXXX stand for one byte; \uXXXX is kept as a '?'
    // outside ASCII, which no benchmark name of ours contains.
    bool parse_string(std::string &out) {
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c == '\\') {
                // A backslash as the last byte breaks out and fails as unterminated.
                if (pos_ == text_.size())
                    break;
                c = text_[pos_++];
                switch (c) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 'b':
                    c = '\b';
                    break;
                case 'f':
                    c = '\f';
                    break;
                case 'u': {
                    if (text_.size() - pos_ < 4)
                        return fail("short \\u escape");
                    const long code = std::strtol(text_.substr(pos_, 4).c_str(), nullptr, 16);
                    pos_ += 4;
                    c = code < 0x80 ? static_cast<char>(code) : '?';
                    break;
                }
                default:
                    break; // '"', '\\' and '/' stand for themselves
                }
            }
            out += c;
        }
        if (pos_ == text_.size())
            return fail("unterminated string");
        ++pos_;
        return true;
    }

    // strtod also takes the "inf" and "nan" that some writers put in.
    bool parse_number(Value &value) {
        const char *start = text_.c_str() + pos_;
        char *end = nullptr;
        value.number = std::strtod(start, &end);
        // No characters consumed means nothing here starts a number, e.g. a stray '}'.
        if (end == start)
            return fail("unexpected character");
        value.kind = Value::Kind::Number;
        pos_ += static_cast<std::size_t>(end - start);
        return true;
    }

    const std::string &text_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Missing and non-string members both give "", so callers treat an empty name as absent.
std::string string_member(const Value &object, const char *key) {
    const Value *v = object.member(key);
    return v && v->kind == Value::Kind::String ? v->text : std::string();
}

bool bool_member(const Value &object, const char *key) {
    const Value *v = object.member(key);
    return v && v->kind == Value::Kind::Bool && v->flag;
}

// Seconds per unit of Google Benchmark's time_unit names.
bool unit_seconds(const std::string &unit, double &seconds) {
    static const std::pair<const char *, double> kUnits[] = {
        {"ns", 1e-9}, {"us", 1e-6}, {"ms", 1e-3}, {"s", 1.0}};
    for (const auto &[name, value] : kUnits)
        if (unit == name) {
            seconds = value;
            return true;
        }
    return false;
}

// A non-object has no members, so the name check rejects it as well.
bool read_benchmark(const Value &run, Results &results, std::string &error) {
    const std::string name = string_member(run, "run_name");
    if (run.kind != Value::Kind::Object || name.empty()) {
        error = "a benchmark without a run_name";
        return false;
    }
    // Skipped runs carry their reason under either pair of names, depending
    // on the Google Benchmark release that wrote the file.
    if (bool_member(run, "error_occurred") || bool_member(run, "skipped")) {
        std::string why = string_member(run, "error_message");
        if (why.empty())
            why = string_member(run, "skip_message");
        // The message is stored as the entry's error, with "skipped" when neither name carries
        // one.
        record(results, name, RunKind::Single, 0, why.empty() ? "skipped" : why);
        return true;
    }
    const Value *time = run.member("real_time");
    double unit = 0;
    if (!time || time->kind != Value::Kind::Number ||
        !unit_seconds(string_member(run, "time_unit"), unit)) {
        error = name + ": no real_time in a known time_unit";
        return false;
    }
    // Iteration runs count as single; among aggregates only the median is kept, while mean and the
    // others fall to OtherAggregate and record drops them.
    RunKind kind = RunKind::Single;
    if (string_member(run, "run_type") == "aggregate")
        kind = string_member(run, "aggregate_name") == "median" ? RunKind::Median
                                                                : RunKind::OtherAggregate;
    record(results, name, kind, time->number * unit, {});
    return true;
}

} // namespace

// Parses the whole text into a tree before reading any run; a syntax error returns the parser's
// message, such as "expected ':' at byte 120".
bool read_json_results(const std::string &text, Results &results, std::string &error) {
    Value root;
    Parser parser(text);
    if (!parser.parse(root)) {
        error = parser.error();
        return false;
    }
    // The root must be an object with a "benchmarks" array; its other members are ignored.
    const Value *runs = root.kind == Value::Kind::Object ? root.member("benchmarks") : nullptr;
    if (!runs || runs->kind != Value::Kind::Array) {
        error = "no \"benchmarks\" array";
        return false;
    }
    // Stops at the first unreadable run; entries recorded before it stay in results.
    for (const Value &run : runs->items)
        if (!read_benchmark(run, results, error))
            return false;
    return true;
}

} // namespace bench
