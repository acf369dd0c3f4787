// Local shared objects of the app runtime: named persistent key-value
// stores of typed values (Booleans, numbers, text, dates, byte arrays,
// arrays and nested objects) kept in the data directory.
//
// Each store is one file, settings/<name>.so: a short header (magic, format
// version, payload length, CRC-32) and the data object in AMF 3. flush()
// replaces the file atomically (temporary file, then rename). A file that
// cannot be read back (cut short, altered, not a store) is renamed aside to
// <name>.so.damaged-<time>, a warning is logged, and the store opens empty.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/Event.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace rt {

// Where the storage layer's warnings go (a damaged file set aside). The
// default writes one line to stderr; an empty function restores it.
using WarningSink = std::function<void(const std::string&)>;
void setStorageWarningSink(WarningSink sink);
void storageWarning(const std::string& message);

class SharedObject : public EventDispatcher {
public:
    // The store of that name, loaded from its file on first use; the same
    // object for the same name and data directory. Names are made of
    // letters, digits, '_', '-' and '.' (not starting with '.'); others raise
    // ArgumentError.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);
    // Forgets every loaded store (the next getLocal reads its file again).
    static void resetAll();
    // Removes the temporary files that writes of stores killed before their
    // rename left in the settings folder (".<name>.so.tmp-" and six
    // characters, the name a store's), each named in the crash log; the
    // stores' files themselves hold the last write that finished. For the
    // start, before any store is written. Returns the names removed.
    static std::vector<std::string> removeLeftovers();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Runtime, &resetAll};

    std::string className() const override { return "SharedObject"; }

    // The stored values; change them in place, then flush().
    Value data = Value::object();

    // Writes the data now. Raises IOError when it cannot be written (the
    // previous file then stays as it was).
    void flush();
    // Empties the data and deletes the file.
    void clear();
    // Bytes of the serialised data; 0 for a store without keys.
    uint32_t size() const;

    const std::string& name() const { return name_; }
    std::string filePath() const;
    // True when its file was damaged and set aside as it was loaded (the
    // store then opened empty).
    bool damagedAtLoad() const { return damagedAtLoad_; }

    explicit SharedObject(std::string name, std::string dir);

private:
    void load();

    std::string name_;
    std::string dir_;
    bool damagedAtLoad_ = false;
};

using SharedObjectPtr = std::shared_ptr<SharedObject>;

}  // namespace rt
