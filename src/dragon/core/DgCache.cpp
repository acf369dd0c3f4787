#include "dragon/core/DgCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Number.h"
#include "rt/core/Uncaught.h"
#include "rt/io/File.h"
#include "rt/io/SharedObject.h"

namespace tw {

namespace {

// The runtime's local shared objects.
class SharedObjectStore : public DgCacheStore {
public:
    explicit SharedObjectStore(std::shared_ptr<rt::SharedObject> so) : so_(std::move(so)) {}
    rt::Value data() override { return so_->data; }
    void flush() override { so_->flush(); }
    void clear() override { so_->clear(); }
    size_t size() override { return so_->data.isObject() ? so_->data.asObject()->size() : 0; }
    bool damagedAtOpen() override { return so_->damagedAtLoad(); }

private:
    std::shared_ptr<rt::SharedObject> so_;
};

std::shared_ptr<DgCacheStore> openShared(const std::string& name) { return DgCache::openSharedObject(name); }

struct State {
    DgCache::Opener opener = openShared;
    // Unset: beside the shared objects in the data directory. Empty: memory.
    std::optional<std::string> credentialDir;
    std::shared_ptr<DgCacheStore> share;
    std::shared_ptr<DgCacheStore> so;
    int32_t tick = 0;
    bool dirty = false;
    rt::Value memoryCredential;  // when no credential folder is set
    // The shared object's last write failed: its values wait in memory.
    bool shareUnwritten = false;
    // A credential value (text, or null for none) that could not be written
    // yet; it is what the store holds until a write succeeds.
    std::optional<rt::Value> pendingCredential;
};

State& st() {
    static State* s = new State();
    return *s;
}

std::string slotKey(int32_t index) { return rt::numberToString(index); }

bool credentialInMemory() { return st().credentialDir && st().credentialDir->empty(); }

std::string credentialDirectory() {
    return st().credentialDir ? *st().credentialDir : rt::dataDirectory() + "/settings";
}

std::string credentialPath() { return credentialDirectory() + "/" + DgCache::CREDENTIAL_KEY + ".cred"; }

// A store that cannot be written keeps its values in memory; the next
// write tries again.
bool tryFlush(DgCacheStore& store) {
    try {
        store.flush();
        return true;
    } catch (const rt::Error& e) {
        rt::storageWarning(std::string("settings not written (") + e.what() +
                           "); the values are kept in memory and written again at the next write");
        return false;
    }
}

// The credential file: "TWCR", a format byte, the text's length and CRC-32
// (big-endian), then the text. A file that fails the check (cut short,
// altered, or of another form) is set aside and reads as no password, so the
// player is asked for it again.
constexpr char kDgCacheCredMagic[4] = {'T', 'W', 'C', 'R'};
constexpr uint8_t kDgCacheCredFormat = 1;
constexpr size_t kDgCacheCredHeader = 4 + 1 + 4 + 4;

uint32_t dgCacheBigEndian(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

std::string encodeCredential(const std::string& text) {
    std::string out(kDgCacheCredMagic, 4);
    out += static_cast<char>(kDgCacheCredFormat);
    for (uint32_t v : {static_cast<uint32_t>(text.size()), rt::checksum(text)})
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    return out + text;
}

std::optional<std::string> decodeCredential(const std::string& bytes) {
    if (bytes.size() < kDgCacheCredHeader || bytes.compare(0, 4, kDgCacheCredMagic, 4) != 0 ||
        static_cast<uint8_t>(bytes[4]) != kDgCacheCredFormat)
        return std::nullopt;
    std::string text = bytes.substr(kDgCacheCredHeader);
    if (dgCacheBigEndian(bytes, 5) != text.size() || dgCacheBigEndian(bytes, 9) != rt::checksum(text))
        return std::nullopt;
    return text;
}

rt::Value readCredential() {
    if (credentialInMemory()) return st().memoryCredential;
    if (st().pendingCredential) return *st().pendingCredential;
    std::error_code ec;
    std::string path = credentialPath();
    if (!std::filesystem::is_regular_file(path, ec)) return rt::Value(nullptr);
    std::string bytes;
    try {
        bytes = rt::readAll(path);
    } catch (const rt::Error& e) {
        rt::storageWarning(std::string("the credential file cannot be read (") + e.what() + ")");
        return rt::Value(nullptr);
    }
    if (auto text = decodeCredential(bytes)) return rt::Value(*text);
    std::string aside = path + ".damaged-" + rt::numberToString(std::floor(rt::dateNow()));
    std::filesystem::rename(path, aside, ec);
    rt::storageWarning("the credential file is damaged" +
                       (ec ? " and could not be set aside (" + ec.message() + ")" : "; it was moved to " + aside) +
                       "; the password will be asked for again");
    return rt::Value(nullptr);
}

// Written to a temporary file created with mode 0600, then renamed over the
// old one, so the secret is never readable by others, not even briefly.
// Returns an empty text on success, else what went wrong.
std::string writeCredentialFile(const rt::Value& value) {
    std::string path = credentialPath();
    if (value.isNullish()) {
        if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
        return "cannot remove " + path + ": " + std::strerror(errno);
    }
    std::string text = encodeCredential(value.toString());
    // A fixed temporary name: the start's clean-up (removeCredentialLeftover)
    // looks for exactly this file, which holds the password.
    try {
        rt::ensureDirectory(credentialDirectory());
        rt::writeDurably(path, text, rt::DurableWrite{path + ".tmp"});
    } catch (const rt::Error& e) {
        return e.what();
    }
    return {};
}

// What a credential write killed before its rename left: its temporary
// file, which holds the password. The credential file itself holds the
// last write that finished.
void removeCredentialLeftover() {
    if (credentialInMemory()) return;
    const std::string name = std::string(DgCache::CREDENTIAL_KEY) + ".cred.tmp";
    for (const std::string& n :
         rt::removeLeftoverTemporaries(credentialDirectory(), [&name](std::string_view f) { return f == name; }))
        rt::recordHandledNote("settings", "the temporary file " + n + " of a write that did not finish removed");
}

// Writes the pending credential, if any. When the file cannot be written the
// value stays pending in memory (and is what cGetData answers), a storage
// warning is logged, and the next write of the store tries again.
void retryCredential() {
    if (!st().pendingCredential) return;
    std::string failure = writeCredentialFile(*st().pendingCredential);
    if (failure.empty()) {
        st().pendingCredential.reset();
        // A plain value left behind by a migration that had to wait goes now.
        if (st().share && st().share->data().has(DgCache::CREDENTIAL_KEY)) {
            st().share->data().asObject()->remove(DgCache::CREDENTIAL_KEY);
            st().shareUnwritten = !tryFlush(*st().share);
        }
        return;
    }
    rt::storageWarning("the credential file was not written (" + failure +
                       "); the value is kept in memory and written again at the next write");
}

void writeCredential(const rt::Value& value) {
    if (credentialInMemory()) {
        st().memoryCredential = value.isNullish() ? rt::Value(nullptr) : rt::Value(value.toString());
        return;
    }
    st().pendingCredential = value.isNullish() ? rt::Value(nullptr) : rt::Value(value.toString());
    retryCredential();
}

// The shared object's write; a credential that is still waiting goes with it.
void flushShare() {
    if (st().share) st().shareUnwritten = !tryFlush(*st().share);
    retryCredential();
}

}  // namespace

std::shared_ptr<DgCacheStore> DgCache::openSharedObject(const std::string& name) {
    return std::make_shared<SharedObjectStore>(rt::SharedObject::getLocal(name));
}

void DgCache::setOpener(Opener opener) { st().opener = opener ? std::move(opener) : Opener(openShared); }

void DgCache::setCredentialDir(std::optional<std::string> dir) { st().credentialDir = std::move(dir); }

void DgCache::shutdown() {
    st().share.reset();
    st().so.reset();
    st().tick = 0;
    st().dirty = false;
    st().shareUnwritten = false;
    st().pendingCredential.reset();
    using_index = 0;
    is_new = false;
}



void DgCache::init() {
    if (st().share) return;
    // Nothing is written yet: what killed writes left goes first.
    rt::SharedObject::removeLeftovers();
    removeCredentialLeftover();
    st().share = st().opener(STORE_NAME);
    is_new = st().share->size() == 0;
    // A password stored in the clear by an older build moves to the
    // credential file and leaves the shared object.
    // When the credential file cannot be written yet, the plain value stays
    // where it was until a later try succeeds (it is not lost meanwhile).
    rt::Value data = st().share->data();
    if (data.has(CREDENTIAL_KEY)) {
        rt::Value plain = data[CREDENTIAL_KEY];
        if (!plain.isNullish()) writeCredential(plain);
        if (!st().pendingCredential) {
            data.asObject()->remove(CREDENTIAL_KEY);
            flushShare();
        }
    }
}

bool DgCache::sharedStoreDamaged() { return st().share && st().share->damagedAtOpen(); }

rt::Value DgCache::cGetData(const std::string& key) {
    if (key == CREDENTIAL_KEY) return readCredential();
    if (!st().share) return rt::Value(nullptr);
    rt::Value data = st().share->data();
    return data.has(key) ? data[key] : rt::Value(nullptr);
}

void DgCache::cSetData(const std::string& key, const rt::Value& value) {
    if (key == CREDENTIAL_KEY) {
        writeCredential(value);
        return;
    }
    if (!st().share) return;
    st().share->data().set(key, value);
    flushShare();
}

rt::Value DgCache::getUid(int32_t index) {
    if (!st().share) return rt::Value(nullptr);
    rt::Value data = st().share->data();
    std::string k = slotKey(index);
    return data.has(k) ? data[k] : rt::Value(nullptr);
}

void DgCache::setUid(const std::string& name, int32_t index) {
    if (st().share) {
        rt::Value data = st().share->data();
        std::string k = slotKey(index);
        if (data[k].isNullish()) {
            data.set(k, rt::Value(name));
            flushShare();
        }
    }
    using_index = index;
    st().so = st().opener(std::string(STORE_NAME) + slotKey(index));
}

void DgCache::changeCacheNickname(const std::string& name, int32_t index) {
    if (!st().share) return;
    st().share->data().set(slotKey(index), rt::Value(name));
    flushShare();
}

void DgCache::killUid(int32_t index) {
    if (!st().share) return;
    rt::Value data = st().share->data();
    std::string k = slotKey(index);
    rt::Value name = data[k];
    if (name.isNullish() || name.toString().empty()) return;
    data.asObject()->remove(k);
    st().so = st().opener(std::string(STORE_NAME) + slotKey(index));
    clear();
    flushShare();
    st().so.reset();
}

rt::Value DgCache::getData(const std::string& key) {
    if (!st().so) return rt::Value(nullptr);
    rt::Value data = st().so->data();
    return data.has(key) ? data[key] : rt::Value(nullptr);
}

void DgCache::setData(const std::string& key, const rt::Value& value) {
    if (!st().so) return;
    st().so->data().set(key, value);
    flush();
}

void DgCache::deleteData(const std::string& key) {
    if (st().so) {
        rt::Value data = st().so->data();
        if (data.has(key)) {
            data.set(key, rt::Value(nullptr));
            data.asObject()->remove(key);
        }
    }
    flush();
}

rt::Value DgCache::getClient() { return st().so ? st().so->data() : rt::Value(nullptr); }

void DgCache::clear() {
    if (st().so) st().so->clear();
}

void DgCache::writeSlot() {
    // Nothing is pending any more: the next write waits for the next change.
    if (tryFlush(*st().so)) st().dirty = false;
}

void DgCache::flush() {
    if (!st().so) return;
    st().dirty = true;
    if (st().tick < 1) {
        st().tick = 8;
        writeSlot();
    }
}

void DgCache::tick() {
    // The throttle runs down also while nothing is pending, so a change
    // after a quiet spell is written at once.
    int32_t before = st().tick;
    if (before > 0) st().tick = before - 1;
    if (st().dirty && before <= 0) flush();
}

void DgCache::onExit() {
    // Whatever could not be written before gets one more try.
    if (st().shareUnwritten || st().pendingCredential) flushShare();
    if (!st().so) return;
    st().tick = 0;
    flush();
}

}  // namespace tw
