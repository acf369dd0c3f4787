// App.lang: turns a text code into display text and fills its numbered
// placeholders "{0}", "{1}", ... The table is empty in this game, so callers
// pass the text itself as the code and getLang works as a formatter.
#pragma once

#include <string>
#include <utility>

#include "rt/core/Value.h"

namespace tw {

class LangManager {
public:
    LangManager();

    // The code-to-text table (a plain object).
    const rt::Value& data() const { return _data; }
    void setData(const rt::Value& v) { _data = v; }

    // The text of the code (the code itself when the table has no non-empty
    // entry), with the first "{i}" of each i below the argument count
    // replaced by the text of argument i. The template is read once from
    // left to right: text coming from an argument is never searched for
    // placeholders again. A placeholder without an argument stays.
    std::string getLang(const std::string& code, const rt::Args& args = {}) const;
    template <class... P>
    std::string format(const std::string& code, P&&... p) const {
        return getLang(code, rt::Args{rt::Value(std::forward<P>(p))...});
    }
    // getLang's filling of `text` alone, without the table.
    static std::string fill(const std::string& text, const rt::Args& args);

private:
    rt::Value _data;
};

// The one way the game formats a text: through App.lang (its table, then
// getLang's one-pass fill), or, where the UI services do not run (tools,
// tests of the rules alone), the same fill of the text itself.
std::string langText(const std::string& code, const rt::Args& args = {});
template <class... P>
std::string langFormat(const std::string& code, P&&... p) {
    return langText(code, rt::Args{rt::Value(std::forward<P>(p))...});
}

}  // namespace tw
