// Masks forbidden words in names the player types. The words come from a
// text file beside the program, one word per line; every occurrence of a
// word becomes one copy of the mask text. Words are matched literally (a
// line of the file is never turned into a pattern), surrounding white space
// of a line (a Windows line end included) is ignored and empty lines are
// skipped. Words apply in file order, each to the result of the one before.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Handler.h"

namespace rt {
class Event;
class URLLoader;
}  // namespace rt

namespace tw {

// Its listener on the loader goes with it.
class SensitiveWordsFilter : public rt::ListenerOwner {
public:
    explicit SensitiveWordsFilter(std::string replaceChar);
    // Made and told to load its word file at once.
    SensitiveWordsFilter(std::string replaceChar, const std::string& url);
    virtual ~SensitiveWordsFilter();
    SensitiveWordsFilter(const SensitiveWordsFilter&) = delete;
    SensitiveWordsFilter& operator=(const SensitiveWordsFilter&) = delete;

    // Starts reading the word file (relative addresses are beside the
    // program); the words are in place when it has been read. A file that
    // cannot be read leaves the filter empty.
    virtual void loadWordsFile(const std::string& url);
    virtual void onWordsFileLoaded(rt::Event& event);
    // Adds the words of a word-file text (what onWordsFileLoaded does with
    // the file's content).
    void addWords(std::string_view text);
    // The text with every word masked; unchanged before the words are in.
    virtual std::string filter(std::string_view text) const;

    const std::vector<std::string>& sensitiveWords() const { return sensitiveWords_; }
    const std::string& replaceChar() const { return replaceChar_; }

private:
    std::vector<std::string> sensitiveWords_;
    std::string replaceChar_;
    std::shared_ptr<rt::URLLoader> loader_;
};

}  // namespace tw
