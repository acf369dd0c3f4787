// Column type-word mapping for CREATE TABLE / ALTER TABLE texts.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "rt/sql/SQLConnection.h"

namespace rt {

namespace {

// Only Word tokens can match a keyword or type name, so a column called "string" in quotes, or a
// literal 'int', is left alone. Quoted covers the identifier forms with double quotes, backticks
// or brackets; Literal is the single-quoted form.
enum class Tok { Word, Quoted, Literal, Punct };

// Holds byte offsets into the tokenized text, end being one past the last byte. The token keeps no
// text, so it has meaning only together with the same string.
struct Token {
    Tok kind;
    size_t begin;
    size_t end;
};

// Bytes from 0x80 up count as word characters, so a UTF-8 name stays one token. The unsigned
// parameter matters: isalnum is undefined for negative char values.
bool isWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// Splits SQL into tokens, skipping blanks and comments. Unterminated quotes
// or comments run to the end (SQLite reports them when it compiles the text).
std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            size_t e = s.find("*/", i + 2);
            i = e == std::string_view::npos ? n : e + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            char close = c == '[' ? ']' : static_cast<char>(c);
            size_t j = i + 1;
            while (j < n) {
                if (s[j] == close) {
                    // A doubled quote is an escaped quote (not for brackets).
                    if (close != ']' && j + 1 < n && s[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // The closing quote belongs to the token; with no closing quote, j has reached n and
            // the token ends there.
            size_t e = j < n ? j + 1 : n;
            out.push_back({c == '\'' ? Tok::Literal : Tok::Quoted, i, e});
            i = e;
        } else if (isWordChar(c)) {
            size_t j = i;
            while (j < n && isWordChar(static_cast<unsigned char>(s[j]))) ++j;
            out.push_back({Tok::Word, i, j});
            i = j;
        } else {
            out.push_back({Tok::Punct, i, i + 1});
            ++i;
        }
    }
    return out;
}

// Ignores case on the text side only, so w must be given in lower case. The length test comes
// first and keeps the index inside the token; it also stops "integer" from matching "int".
bool wordIs(std::string_view s, const Token& t, std::string_view w) {
    if (t.kind != Tok::Word || t.end - t.begin != w.size()) return false;
    for (size_t k = 0; k < w.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(s[t.begin + k])) != w[k]) return false;
    }
    return true;
}

// The kind test keeps a parenthesis or comma inside a literal, such as DEFAULT '(', from being
// taken for structure.
bool punctIs(std::string_view s, const Token& t, char c) { return t.kind == Tok::Punct && s[t.begin] == c; }

const char* mappedType(std::string_view s, const Token& t) {
    if (wordIs(s, t, "string")) return "TEXT";
    if (wordIs(s, t, "object")) return "BLOB";
    if (wordIs(s, t, "number")) return "REAL";
    if (wordIs(s, t, "int")) return "INTEGER";
    if (wordIs(s, t, "boolean")) return "BOOLEAN";
    return nullptr;
}

// Offsets refer to the original text. The replacement word is a string literal, so nothing has to
// be freed.
struct Replacement {
    size_t begin, end;
    const char* with;
};

// A column definition starting at token index i: name, then the type word.
void mapColumnDef(std::string_view s, const std::vector<Token>& t, size_t i, size_t end,
                  std::vector<Replacement>& out) {
    if (i >= end) return;
    static constexpr std::string_view kConstraints[] = {"constraint", "primary", "unique", "check", "foreign"};
    // Table constraints share the list with columns. Without this test, CONSTRAINT number CHECK
    // (...) would have its constraint name turned into REAL. A quoted column name such as "check"
    // is not a Word and still counts as a column.
    for (auto kw : kConstraints) {
        if (wordIs(s, t[i], kw)) return;
    }
    // Only the token right after the name is looked at; a column without a type word is left
    // unchanged.
    if (i + 1 >= end || t[i + 1].kind != Tok::Word) return;
    if (const char* m = mappedType(s, t[i + 1])) out.push_back({t[i + 1].begin, t[i + 1].end, m});
}

}  // namespace

// Returns the text with only the type words exchanged: "CREATE TABLE t (id int, name string)"
// becomes "CREATE TABLE t (id INTEGER, name TEXT)". Spacing, comments and other statements come
// back byte for byte.
std::string mapColumnTypeWords(std::string_view sql) {
    std::vector<Token> t = tokenize(sql);
    std::vector<Replacement> reps;
    size_t i = 0;
    if (!t.empty() && wordIs(sql, t[0], "create")) {
        i = 1;
        if (i < t.size() && (wordIs(sql, t[i], "temp") || wordIs(sql, t[i], "temporary"))) ++i;
        if (i < t.size() && wordIs(sql, t[i], "table")) {
            // Find the opening parenthesis of the column list; "AS SELECT"
            // forms have none before AS.
            size_t open = i + 1;
            while (open < t.size() && !punctIs(sql, t[open], '(')) {
                if (wordIs(sql, t[open], "as")) return std::string(sql);
                ++open;
            }
            if (open < t.size()) {
                int depth = 0;
                size_t defStart = open + 1;
                // Starts on the opening parenthesis itself, so depth is 1 within the list. In
                // "price number(10,2), n int" the comma at depth 2 does not split, and the result
                // is "price REAL(10,2), n INTEGER".
                for (size_t k = open; k < t.size(); ++k) {
                    if (punctIs(sql, t[k], '(')) {
                        ++depth;
                    } else if (punctIs(sql, t[k], ')')) {
                        if (--depth == 0) {
                            // The last definition has no comma after it, so the matching
                            // parenthesis closes it. Tokens beyond it, such as table options, are
                            // not examined.
                            mapColumnDef(sql, t, defStart, k, reps);
                            break;
                        }
                    } else if (depth == 1 && punctIs(sql, t[k], ',')) {
                        mapColumnDef(sql, t, defStart, k, reps);
                        defStart = k + 1;
                    }
                }
            }
        }
    } else if (t.size() > 3 && wordIs(sql, t[0], "alter") && wordIs(sql, t[1], "table")) {
        // ALTER TABLE [schema.]name ADD [COLUMN] def
        i = 3;
        // Tokens 0 to 2 are ALTER, TABLE and a name; a dot means that name was the schema, so the
        // dot and the real table name are skipped.
        if (i + 1 < t.size() && punctIs(sql, t[i], '.')) i += 2;
        if (i < t.size() && wordIs(sql, t[i], "add")) {
            ++i;
            if (i < t.size() && wordIs(sql, t[i], "column")) ++i;
            mapColumnDef(sql, t, i, t.size(), reps);
        }
    }
    if (reps.empty()) return std::string(sql);
    std::string out;
    out.reserve(sql.size() + 16);
    size_t pos = 0;
    for (const auto& r : reps) {
        // Relies on replacements being in ascending order without overlap, which the left-to-right
        // scan ensures; otherwise the subtraction would wrap around.
        out.append(sql.substr(pos, r.begin - pos));
        out.append(r.with);
        pos = r.end;
    }
    // When the last type word ends the text, pos equals the size, which substr accepts and answers
    // with an empty tail.
    out.append(sql.substr(pos));
    return out;
}

}  // namespace rt
