// Files of the app runtime: the application storage directory (the
// user's data directory), the application directory (where the program's
// own files are), file references resolved in them, whole-file reads and
// durable whole-file writes, and synchronous file streams.
//
// The data directory is <base>/tarnwick, unless setDataDirectory() named
// another one (the executable's --data-dir). The base is $XDG_DATA_HOME
// when it is absolute, else $HOME/.local/share when HOME is absolute, else
// the home folder of the user's account (getpwuid) + /.local/share; the
// launcher's scripts and the local server read the same rule. It is
// created (mode 0700) when something is written into it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Value.h"

namespace rt {

class ByteArray;
class Date;

void setDataDirectory(const std::string& dir);
// The data directory, absolute, without a trailing slash. Raises IOError
// when none was named and the environment gives no absolute base (see
// dataDirectoryProblem).
std::string dataDirectory();
// The rule for the data directory without --data-dir, from the values of
// XDG_DATA_HOME, HOME and the account's home folder (null: unset); empty
// when none of them is absolute.
std::string dataDirectoryFrom(const char* xdgDataHome, const char* home, const char* accountHome);
// Why there is no data directory (none named and none in the environment),
// or empty when there is one.
std::string dataDirectoryProblem();

// Where relative and "app:/" addresses point: the directory of the running
// program (or, installed, the folder of its files) unless set.
void setApplicationDirectory(const std::string& dir);
std::string applicationDirectory();
// Creates the directory and its parents when missing (the directory itself
// with mode 0700); raises IOError.
void ensureDirectory(const std::string& dir);
// CRC-32 (as zlib and PNG compute it) of the bytes: the integrity check of
// the program's own small files.
uint32_t checksum(std::string_view bytes);
// Why files cannot be written in `dir` (or, while it does not exist, in the
// folder it would be made in), or empty when they can. Tried by creating
// and removing a file, so it also holds for the superuser on a read-only
// file system; creates nothing that stays.
std::string writeProblem(const std::string& dir);

// Whole files. readAll raises IOError when the file cannot be read;
// writeAll writes a temporary file beside the target, syncs it and renames
// it over the target, so the target holds either the old or the new bytes,
// never a mix; raises IOError (and leaves the old file) on failure. It
// makes the target's folder when missing.
std::string readAll(const std::string& path);
void writeAll(const std::string& path, std::string_view bytes);

// How writeDurably puts its bytes in place.
struct DurableWrite {
    // The file written first and renamed over the target once synced:
    // empty, a fresh ".<name>.tmp-XXXXXX" beside the target (the name
    // isWriteTemporaryOf knows); else this path, removed first and created
    // anew.
    std::string temporary;
    // The target itself is written and synced, and nothing renamed: for a
    // file that is itself renamed into place later (a download).
    bool inPlace = false;
};
// The one durable write of a whole file. The file is made with mode 0600,
// written, synced and made 0600 again (a file that was there keeps no
// wider mode); a temporary is held under an exclusive flock() from its
// creation to its rename (so removeLeftoverTemporaries leaves a running
// write's file alone), renamed over the target, and the folder synced, so
// the rename lasts too. The target's folder must exist. Raises IOError on
// failure, with the old target as it was and no temporary left.
void writeDurably(const std::string& path, std::string_view bytes, const DurableWrite& how = {});
// Puts a whole file in place for good, as writeDurably puts its temporary:
// the file's bytes synced, renamed over `to` (in the same folder), and the
// folder synced, so once it returns a power cut loses neither the bytes
// nor the name. Raises IOError, with `to` as it was, when the bytes cannot
// be synced or the rename fails.
void renameDurably(const std::string& from, const std::string& to);
// Syncs the folder, so the names made, renamed or removed in it last;
// false when it cannot be opened or synced.
bool syncDirectory(const std::string& dir);
// Whether `name` is one writeAll gives the temporary file of a file named
// `target` in the same folder: "." + target + ".tmp-" and six letters or
// digits.
bool isWriteTemporaryOf(std::string_view name, std::string_view target);
// A write killed before its rename leaves its temporary file behind. This
// removes, from the folder `dir`, the files whose name `own` accepts that
// are regular files (never a link, and nothing at all when `dir` itself is
// a link) and that no running write holds: writeAll, and every writer that
// leaves its temporaries to this, holds an exclusive flock() on the file
// from its creation to its rename. Returns the names removed.
std::vector<std::string> removeLeftoverTemporaries(const std::string& dir,
                                                   const std::function<bool(std::string_view)>& own);

// URL text: every byte but letters, digits, "-._~" and those in `keep`
// as %XX; and back.
std::string percentEncode(std::string_view s, std::string_view keep = "");
std::string percentDecode(std::string_view s);

class File : public NativeObject {
public:
    // A file at an absolute path, or at an URL: "app-storage:/name" (in the
    // data directory; a name that climbs out of it raises ArgumentError) or
    // "file:///absolute/path".
    explicit File(const std::string& pathOrUrl);
    static std::shared_ptr<File> make(const std::string& pathOrUrl) { return std::make_shared<File>(pathOrUrl); }
    std::string className() const override { return "File"; }

    // The data directory as a File; its url is "app-storage:/".
    static std::shared_ptr<File> applicationStorageDirectory();

    // A file below this one. Inside the storage directory the result may
    // not climb out of it (ArgumentError).
    std::shared_ptr<File> resolvePath(const std::string& relative) const;

    const std::string& nativePath() const { return path_; }
    // "app-storage:/..." inside the storage directory, "file://..." elsewhere.
    std::string url() const;
    std::string name() const;

    bool exists() const;
    bool isDirectory() const;
    // Size in bytes; IOError when the file does not exist.
    double size() const;
    // Last modification; IOError when the file does not exist.
    std::shared_ptr<Date> modificationDate() const;

    // Deletes the file; IOError when it does not exist or cannot be deleted.
    void deleteFile() const;
    // Copies the bytes to dest (atomically); without overwrite an existing
    // dest raises IOError.
    void copyTo(const File& dest, bool overwrite = false) const;
    void createDirectory() const;

private:
    File() = default;
    std::string path_;
    bool inStorage_ = false;
    std::string storageRelative_;  // path below the storage directory
};

using FilePtr = std::shared_ptr<File>;

enum class FileMode { Read, Write, Append, Update };

// Synchronous stream over one file. Write mode builds the new content in a
// temporary file that replaces the target atomically on close().
class FileStream : public NativeObject {
public:
    FileStream() = default;
    ~FileStream() override;
    std::string className() const override { return "FileStream"; }

    // Raises IOError when the file cannot be opened (read of a missing file,
    // a directory that cannot be created, ...).
    void open(const File& file, FileMode mode);
    void close();

    uint32_t position() const { return pos_; }
    void setPosition(uint32_t p) { pos_ = p; }
    uint32_t bytesAvailable() const;

    // As ByteArray::readBytes: length 0 means everything available; raises
    // EOFError when fewer bytes are available.
    void readBytes(ByteArray& dest, uint32_t offset = 0, uint32_t length = 0);
    void writeBytes(const ByteArray& src, uint32_t offset = 0, uint32_t length = 0);
    std::string readUTFBytes(uint32_t length);
    void writeUTFBytes(std::string_view s);

private:
    void requireOpen() const;

    std::string path_;
    std::string content_;
    FileMode mode_ = FileMode::Read;
    bool open_ = false;
    bool dirty_ = false;
    uint32_t pos_ = 0;
};

}  // namespace rt
