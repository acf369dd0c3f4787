/*
 * Loads a word list through a URLLoader and replaces its words in given texts. loadWordsFile
 * starts the read, and its completion event leads through onWordsFileLoaded to addWords, which
 * fills the list that filter walks.
 */
#include "x2mod/SensitiveWordsFilter.h"

#include "dragon/core/DgString.h"
#include "rt/core/Str.h"
#include "rt/net/NetEvents.h"
#include "rt/net/URLLoader.h"

namespace tw {

SensitiveWordsFilter::SensitiveWordsFilter(std::string replaceChar) : replaceChar_(std::move(replaceChar)) {}

SensitiveWordsFilter::SensitiveWordsFilter(std::string replaceChar, const std::string& url)
    : SensitiveWordsFilter(std::move(replaceChar)) {
    // During construction this call reaches this class's own loadWordsFile, even when a derived
    // class overrides it.
    loadWordsFile(url);
}

SensitiveWordsFilter::~SensitiveWordsFilter() {
    if (loader_) loader_->close();
}

void SensitiveWordsFilter::loadWordsFile(const std::string& url) {
    // A read still under way is dropped in favour of the new one; words already added stay, since
    // addWords only appends.
    if (loader_) loader_->close();
    loader_ = rt::URLLoader::make();
    loader_->addEventListener(rt::Event::COMPLETE, rt::Handler(this, &SensitiveWordsFilter::onWordsFileLoaded));
    // A missing or unreadable file leaves the filter empty.
    loader_->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Handler::fn([] {}));
    loader_->load(rt::URLRequest(url));
}

void SensitiveWordsFilter::onWordsFileLoaded(rt::Event&) {
    if (loader_ && loader_->data.isString()) addWords(loader_->data.toString());
}

void SensitiveWordsFilter::addWords(std::string_view text) {
    for (const std::string& line : rt::split(text, "\n")) {
        std::string word = DgString::trim(line);
        if (!word.empty()) sensitiveWords_.push_back(std::move(word));
    }
}

std::string SensitiveWordsFilter::filter(std::string_view text) const {
    std::string out(text);
    // With words "ab" and "b" and mask "*", "ab b" becomes "* b" and then "* *". A later word can
    // also match inside mask text put in earlier.
    for (const std::string& word : sensitiveWords_) out = rt::replaceAll(out, word, replaceChar_);
    return out;
}

}  // namespace tw
