// The developer console (App.log): a hidden overlay on top of the stage that
// collects coloured log lines and shows them on Ctrl+L, with a word filter,
// an auto-scroll switch, a clear button and a copy button. The toolkit's
// loaders and the asset manager write their warnings and errors here.
//
// Lines are HTML. Argument texts are escaped before they enter the markup
// and web addresses in them lose their query part (it may carry tokens).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "rt/core/Value.h"
#include "rt/display/Sprite.h"

namespace rt {
class Event;
class KeyboardEvent;
class TextField;
}  // namespace rt

namespace tw {

// True for a single argument that already is an argument list.
template <class... P>
concept OneArgs = sizeof...(P) == 1 && (std::is_same_v<std::remove_cvref_t<P>, rt::Args> && ...);

class LogManager : public rt::Sprite {
public:
    // The most lines kept; one more clears the store first.
    static constexpr size_t kMaxLines = 500;

    LogManager();
    ~LogManager() override;
    std::string className() const override { return "LogManager"; }

    void info(const rt::Args& args);
    void echo(const rt::Args& args);
    void debug(const rt::Args& args);
    void error(const rt::Args& args);
    void warn(const rt::Args& args);
    template <class... P>
        requires(!OneArgs<P...>)
    void info(P&&... p) { info(rt::Args{rt::Value(std::forward<P>(p))...}); }
    template <class... P>
        requires(!OneArgs<P...>)
    void echo(P&&... p) { echo(rt::Args{rt::Value(std::forward<P>(p))...}); }
    template <class... P>
        requires(!OneArgs<P...>)
    void debug(P&&... p) { debug(rt::Args{rt::Value(std::forward<P>(p))...}); }
    template <class... P>
        requires(!OneArgs<P...>)
    void error(P&&... p) { error(rt::Args{rt::Value(std::forward<P>(p))...}); }
    template <class... P>
        requires(!OneArgs<P...>)
    void warn(P&&... p) { warn(rt::Args{rt::Value(std::forward<P>(p))...}); }

    // Adds one line of any type and colour.
    void print(const std::string& type, const rt::Args& args, uint32_t color);
    // Shows or hides the panel.
    void toggle();
    // Forgets every line and empties the display.
    void clear();
    // Null: rebuild the display from the stored lines that pass the filter;
    // a line: append it when it passes.
    void refresh(const std::string* newMsg);
    // Whether a line passes the filter words.
    bool isFilter(const std::string& msg) const;

    // --- the panel's reactions ---
    void onAddedToStage(rt::Event& e);
    void onCopyClick(rt::Event& e);
    void onScrollClick(rt::Event& e);
    void onClearClick(rt::Event& e);
    void onFilterKeyDown(rt::KeyboardEvent& e);
    void onFilterFocusOut(rt::Event& e);
    void onStageKeyDown(rt::KeyboardEvent& e);

    // --- inspection ---
    const std::vector<std::string>& lines() const { return _msgs; }
    bool panelVisible() const;
    bool canScroll() const { return _canScroll; }
    const std::vector<std::string>& filters() const { return _filters; }
    rt::TextField& display() { return *_textField; }
    rt::TextField& filterField() { return *_filter; }
    rt::TextField& scrollButton() { return *_scroll; }
    // The HTML shown in the display.
    const std::string& shownHtml() const { return _shown; }

    // Where "Copy" puts the text: the system clipboard when the platform
    // layer installs one; by default a buffer of this process.
    static void setClipboardWriter(std::function<void(const std::string&)> writer);
    static const std::string& lastCopiedText();

    // A text with the query (and fragment) of every web address removed.
    static std::string stripUrlQueries(const std::string& text);
    // The line for a type, its arguments and its colour.
    static std::string formatLine(const std::string& type, const rt::Args& args, uint32_t color);

private:
    std::shared_ptr<rt::TextField> createLinkButton(const std::string& text, double x);
    void showHtml(const std::string& html);

    std::vector<std::string> _msgs;
    std::shared_ptr<rt::Sprite> _box;
    std::shared_ptr<rt::TextField> _textField;
    std::shared_ptr<rt::TextField> _filter;
    std::vector<std::string> _filters;
    bool _canScroll = true;
    std::shared_ptr<rt::TextField> _scroll;
    std::string _shown;
    bool _listeningStage = false;
};

}  // namespace tw
