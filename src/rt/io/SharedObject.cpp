/*
 * Keeps named settings stores in memory and on disk. getLocal() looks in a process-wide registry
 * and, for a new name, makes the object and loads its file; changes to data then stay in memory
 * until flush() writes them. decodeStore() is the reverse of flush(): both follow one layout of 13
 * header bytes and the payload, so they must change together. A file that cannot be read or
 * decoded leads to a warning and an empty store, not to an exception.
 */
#include "rt/io/SharedObject.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Number.h"
#include "rt/core/Uncaught.h"
#include "rt/io/Amf.h"
#include "rt/io/ByteArray.h"
#include "rt/io/File.h"

namespace rt {

namespace {

constexpr char kMagic[4] = {'T', 'W', 'S', 'O'};
constexpr uint8_t kFormatVersion = 1;
constexpr size_t kHeaderSize = 4 + 1 + 4 + 4;

WarningSink& warningSink() {
    static WarningSink s;
    return s;
}

std::map<std::string, std::shared_ptr<SharedObject>>& registry() {
    static std::map<std::string, std::shared_ptr<SharedObject>> r;
    return r;
}

// The name becomes part of a file path, so a slash is refused; a leading dot, which write
// temporaries have, is refused too.
bool validName(const std::string& n) {
    if (n.empty() || n.size() > 200 || n[0] == '.') return false;
    for (unsigned char c : n) {
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    }
    return true;
}

uint32_t crcOf(const uint8_t* p, size_t n) {
    return checksum(std::string_view(reinterpret_cast<const char*>(p), n));
}

// The data object if the file's bytes are a sound store, else undefined.
Value decodeStore(const std::string& bytes) {
    // The checks run from cheap to deep, and later ones need the earlier. The size test makes the
    // header reads possible, and the length test keeps the checksum inside the buffer.
    if (bytes.size() < kHeaderSize || bytes.compare(0, 4, kMagic, 4) != 0) return Value();
    ByteArray b = ByteArray::fromString(bytes);
    b.setPosition(4);
    if (b.readUnsignedByte() != kFormatVersion) return Value();
    uint32_t len = b.readUnsignedInt();
    uint32_t crc = b.readUnsignedInt();
    // A file of 100 bytes must state a length of 87; a cut or lengthened file fails here.
    if (len != bytes.size() - kHeaderSize) return Value();
    if (crcOf(b.data() + kHeaderSize, len) != crc) return Value();
    try {
        Value v = b.readObject();
        if (!v.isObject() || b.bytesAvailable() != 0) return Value();
        return v;
    } catch (const Error&) {
        return Value();
    }
}

}  // namespace

void setStorageWarningSink(WarningSink sink) { warningSink() = std::move(sink); }

void storageWarning(const std::string& message) {
    if (warningSink()) warningSink()(message);
    else std::fprintf(stderr, "warning: %s\n", message.c_str());
}

SharedObject::SharedObject(std::string name, std::string dir) : name_(std::move(name)), dir_(std::move(dir)) {}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    if (!validName(name)) throw ArgumentError("Error #2134: Cannot create SharedObject \"" + name + "\".", 2134);
    std::string dir = dataDirectory() + "/settings";
    // The directory is part of the key, so a changed data directory gives a separate store of the
    // same name.
    std::string key = dir + "/" + name;
    auto& reg = registry();
    auto it = reg.find(key);
    if (it != reg.end()) return it->second;
    auto so = std::make_shared<SharedObject>(name, dir);
    // Loaded before it is registered: if load() throws, no half-made store stays behind.
    so->load();
    reg.emplace(key, so);
    return so;
}

void SharedObject::resetAll() { registry().clear(); }

std::vector<std::string> SharedObject::removeLeftovers() {
    constexpr std::string_view kExt = ".so";
    const auto own = [&](std::string_view n) {
        // "." + <store>.so + ".tmp-XXXXXX", <store> a name getLocal takes.
        const size_t dot = n.rfind(".tmp-");
        if (n.size() < 2 || dot == std::string_view::npos) return false;
        // ".prefs.so.tmp-AbC123" has ".tmp-" at 9, so the target is the 8 characters "prefs.so"
        // and the store "prefs".
        const std::string_view target = n.substr(1, dot - 1);
        if (target.size() <= kExt.size() || target.substr(target.size() - kExt.size()) != kExt) return false;
        return validName(std::string(target.substr(0, target.size() - kExt.size()))) && isWriteTemporaryOf(n, target);
    };
    std::vector<std::string> removed = removeLeftoverTemporaries(dataDirectory() + "/settings", own);
    for (const std::string& n : removed)
        recordHandledNote("settings", "the temporary file " + n + " of a write that did not finish removed");
    return removed;
}

std::string SharedObject::filePath() const { return dir_ + "/" + name_ + ".so"; }

void SharedObject::load() {
    data = Value::object();
    std::string path = filePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string bytes;
    try {
        bytes = readAll(path);
    } catch (const IOError& e) {
        storageWarning("settings store \"" + name_ + "\" could not be read (" + e.what() + "); it opens empty");
        return;
    }
    Value v = decodeStore(bytes);
    if (v.isObject()) {
        data = v;
        return;
    }
    // Set only for content that does not decode; a file that could not be read returned above and
    // stays where it is.
    damagedAtLoad_ = true;
    std::string aside = path + ".damaged-" + numberToString(std::floor(dateNow()));
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        storageWarning("settings store \"" + name_ + "\" is damaged and could not be set aside (" + ec.message() +
                       "); it opens empty");
    } else {
        storageWarning("settings store \"" + name_ + "\" is damaged; it was moved to " + aside +
                       " and the store opens empty");
    }
}

void SharedObject::flush() {
    // data is a public field, so it may hold something else by now; decodeStore() would take only
    // an object back.
    if (!data.isObject()) data = Value::object();
    ByteArray payload;
    payload.writeObject(data);
    ByteArray out;
    out.writeRaw(kMagic, 4);
    out.writeByte(kFormatVersion);
    out.writeUnsignedInt(payload.length());
    out.writeUnsignedInt(crcOf(payload.data(), payload.length()));
    out.writeBytes(payload);
    writeAll(filePath(), std::string_view(reinterpret_cast<const char*>(out.data()), out.length()));
}

void SharedObject::clear() {
    data = Value::object();
    std::error_code ec;
    // The object stays registered, and a later flush() writes the file again. A failed removal is
    // ignored.
    std::filesystem::remove(filePath(), ec);
}

uint32_t SharedObject::size() const {
    if (!data.isObject() || data.asObject()->empty()) return 0;
    // Serialises everything to count it, and leaves out the 13 header bytes.
    ByteArray b;
    b.writeObject(data);
    return b.length();
}

}  // namespace rt
