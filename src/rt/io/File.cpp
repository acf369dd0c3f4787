/*
 * Finds the data and application folders, reads and writes whole files, and gives scripts' path
 * and stream objects on top of that. A File turns a path or URL into a native path once, when it
 * is made; a FileStream loads that file into memory, works on the copy and hands it to writeAll
 * when closed. writeAll creates missing folders and passes on to writeDurably, which either
 * rewrites in place or fills a temporary file and renames it over the target. The temporary's name
 * and its lock are shared knowledge between writeDurably, isWriteTemporaryOf and
 * removeLeftoverTemporaries, so they must change together. System call failures mostly surface as
 * IOError through ioFail.
 */
#include "rt/io/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <zlib.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Date.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// An empty string stands for no override. As a local static it is built on first use, whatever the
// order in which other globals are set up.
std::string& dataDirOverride() {
    static std::string dir;
    return dir;
}

std::string& appDirOverride() {
    static std::string d;
    return d;
}

// Accepts null, which is what getenv returns for an unset variable.
bool fileIsAbsolute(const char* p) { return p && *p == '/'; }

// The size test keeps the root: "/a//" becomes "/a", but "/" stays "/".
std::string stripTrailingSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The default for err is read at the call, so a caller that closes a descriptor or does other work
// first must save errno and pass it in.
[[noreturn]] void ioFail(const std::string& what, const std::string& path, int err = errno) {
    throw IOError("Error #3003: " + what + " " + path + ": " + std::strerror(err), 3003);
}

// Normalises a relative path and refuses one that climbs above its base.
std::string safeRelative(const std::string& rel) {
    // Works on the text alone: the disk is not consulted and links are not resolved. "a/../b"
    // becomes "b" and passes, while "a/../../b" becomes "../b" and is refused.
    fs::path norm = fs::path(rel).lexically_normal();
    if (norm.is_absolute() || (!norm.empty() && *norm.begin() == ".."))
        throw ArgumentError("the path \"" + rel + "\" leaves the application storage directory", 2004);
    std::string s = norm.generic_string();
    // "a/.." normalises to ".", which is emptied so that callers see the storage folder itself.
    if (s == ".") s.clear();
    return s;
}

}  // namespace

// One pass, with no second decoding: "%2541" gives "%41". A broken or cut-off escape is copied as
// it stands, so "100%" is unchanged. The digit test comes before stoi, which would throw on text
// that is not a number.
std::string percentDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Works byte by byte, so a two-byte UTF-8 character such as C3 A9 becomes "%C3%A9". Characters in
// keep pass through; File::url keeps "/" so that folders stay readable.
std::string percentEncode(std::string_view s, std::string_view keep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // unsigned char matters: with a signed type, bytes from 0x80 up would be negative, and so
    // would the index into hex.
    for (unsigned char c : s) {
        if (std::isalnum(c) || std::strchr("-._~", c) || keep.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace {

// write may take fewer bytes than asked, so the loop goes on from where it stopped, and starts
// again after a signal. On false, errno tells why.
bool writeFully(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// The account's home folder, or null when the account has none.
const char* fileAccountHome() {
    // getpwuid returns storage that a later call may overwrite, so the result should be used or
    // copied at once.
    const passwd* pw = getpwuid(getuid());
    return pw ? pw->pw_dir : nullptr;
}

}  // namespace

// Made absolute now, so a later change of the working directory does not move the data folder. An
// empty argument removes the override.
void setDataDirectory(const std::string& dir) {
    dataDirOverride() = dir.empty() ? std::string() : stripTrailingSlashes(fs::absolute(dir).string());
}

// Takes its inputs as arguments and touches neither environment nor disk. The first absolute value
// wins, in the order given; an empty result means that none was usable, and both callers test for
// that.
std::string dataDirectoryFrom(const char* xdgDataHome, const char* home, const char* accountHome) {
    // The base directory specification ignores relative values; a relative
    // HOME would put the saves below whatever folder the game started in.
    auto base = [](const char* p) {
        std::string b = stripTrailingSlashes(p);
        // The root becomes an empty string, so that appending "/..." gives one leading slash and
        // not two.
        return b == "/" ? std::string() : b;
    };
    if (fileIsAbsolute(xdgDataHome)) return base(xdgDataHome) + "/tarnwick";
    for (const char* h : {home, accountHome})
        if (fileIsAbsolute(h)) return base(h) + "/.local/share/tarnwick";
    return {};
}

// Follows the same order as dataDirectory, so an empty answer here means that call will find a
// folder, as long as the environment stays the same. It does not check that the folder exists or
// can be written; writeProblem does that.
std::string dataDirectoryProblem() {
    if (!dataDirOverride().empty()) return {};
    if (!dataDirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), fileAccountHome()).empty()) return {};
    return "no data folder: XDG_DATA_HOME and HOME are unset or not absolute, and the account has no home folder; "
           "name one with --data-dir";
}

std::string dataDirectory() {
    if (!dataDirOverride().empty()) return dataDirOverride();
    // Worked out again at each call and not created here; writeAll creates the folder when a file
    // is first saved.
    std::string dir = dataDirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), fileAccountHome());
    if (dir.empty()) throw IOError("Error #3003: " + dataDirectoryProblem(), 3003);
    return dir;
}

void setApplicationDirectory(const std::string& dir) { appDirOverride() = dir; }

std::string applicationDirectory() {
    if (!appDirOverride().empty()) return appDirOverride();
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link the working directory is the best guess left.
    if (ec) return std::filesystem::current_path().string();
    auto dir = exe.parent_path();
#ifdef TW_DATA_FROM_EXE
    // Installed, the executable keeps apart from its files (a private
    // folder beside its libraries, the files under share/): found by the
    // relative path between the two, so a package extracted under any root
    // still finds its own.
    if (!std::filesystem::exists(dir / "assets", ec)) {
        auto data = (dir / TW_DATA_FROM_EXE).lexically_normal();
        // Taken only when the assets are really there; otherwise the executable's own folder is
        // returned, as in a build without this path.
        if (std::filesystem::exists(data / "assets", ec)) return data.string();
    }
#endif
    return dir.string();
}

void ensureDirectory(const std::string& dir) {
    std::error_code ec;
    // A folder that already exists keeps its permissions; the chmod at the end is reached only
    // when it was missing here.
    if (fs::is_directory(dir, ec)) return;
    // Every folder made here is the player's alone (0700): the data folder
    // is often made together with its settings folder.
    fs::path whole = fs::absolute(dir, ec);
    fs::path part;
    // Builds the path one piece at a time from the root, "/", "/a", "/a/b", and makes what is
    // missing. EEXIST is accepted because another process may create the same folder between the
    // test and the mkdir.
    for (const auto& piece : whole) {
        part /= piece;
        if (fs::is_directory(part, ec)) continue;
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) ioFail("cannot create the directory", dir, errno);
    }
    // EEXIST can also mean that a plain file has the name, which this last test catches.
    if (!fs::is_directory(dir, ec)) ioFail("cannot create the directory", dir, ENOTDIR);
    ::chmod(dir.c_str(), 0700);
}

uint32_t checksum(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB a call.
    while (!bytes.empty()) {
        size_t n = std::min<size_t>(bytes.size(), 1u << 30);
        // The running value is fed back in, so the pieces give the same result as one call over
        // the whole: 2.5 GiB takes three rounds. Empty input gives 0.
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
        bytes.remove_prefix(n);
    }
    return static_cast<uint32_t>(crc);
}

// Returns an empty string when a file can be created, or else the reason. With just /a present,
// asking about /a/b/c tests /a. It creates a real file instead of reading permission bits, which
// would not show a read-only mount.
std::string writeProblem(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    if (ec) return ec.message();
    // The nearest folder that exists is where the first file or folder would go.
    while (!fs::exists(p, ec)) {
        if (ec) return ec.message();
        // The root is its own parent, so this ends the climb.
        if (!p.has_parent_path() || p.parent_path() == p) return "no such folder";
        p = p.parent_path();
    }
    if (!fs::is_directory(p, ec)) return p.string() + " is a file, not a folder";
    // mkostemp replaces the X's in this very string, which is then the name to unlink.
    std::string probe = p.string() + "/.tarnwick-write-probe-XXXXXX";
    int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

std::string readAll(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ioFail("cannot read", path);
    std::string out;
    // Room for the whole file at once: growing by doubling copied it again
    // at every step (the asset files are read at each start).
    struct stat st {};
    // The size is just a hint for the reserve. The loop reads until the end of file, so a file
    // that reports size 0 or grows meanwhile is still read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            // Saved first, as close may overwrite errno.
            int e = errno;
            ::close(fd);
            ioFail("cannot read", path, e);
        }
        if (r == 0) break;
        out.append(buf, static_cast<size_t>(r));
    }
    ::close(fd);
    return out;
}

bool syncDirectory(const std::string& dir) {
    // A bare file name has an empty parent path, which here means the current directory.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

namespace {

// The rename of a synced file over `to`, and the folder synced after it so
// the rename lasts too. False (errno set) when the rename fails.
bool renameSynced(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    // A failed folder sync is not reported, as the rename has already taken effect by then.
    syncDirectory(fs::path(to).parent_path().string());
    return true;
}

}  // namespace

// The contents are synced before the rename, so that after a crash the new name does not lead to
// data that had not reached the disk. A link as the source is refused by O_NOFOLLOW.
void renameDurably(const std::string& from, const std::string& to) {
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) ioFail("cannot sync", from);
    const bool synced = ::fsync(fd) == 0;
    const int e = errno;
    ::close(fd);
    if (!synced) ioFail("cannot sync", from, e);
    if (!renameSynced(from, to)) ioFail("cannot rename " + from + " to", to);
}

// In place, the old contents are gone as soon as the file is opened, and a crash midway leaves a
// partial file. By the temporary, readers see the old file until the rename and the new one after
// it. Both ways end with mode 0600 and throw IOError on failure.
void writeDurably(const std::string& path, std::string_view bytes, const DurableWrite& how) {
    const fs::path target(path);
    const std::string dir = target.parent_path().string();
    if (how.inPlace) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) ioFail("cannot write", path);
        // The mode given to open counts only when the file is created, so fchmod also covers an
        // existing one. The chain stops at the first failure, leaving its errno for the next line.
        bool ok = ::fchmod(fd, 0600) == 0 && writeFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
        int e = errno;
        // close can report a late write error. It counts only if nothing failed before, so the
        // first cause is the one reported.
        if (::close(fd) != 0 && ok) {
            ok = false;
            e = errno;
        }
        if (!ok) ioFail("cannot write", path, e);
        return;
    }
    std::string tmp;
    int fd = -1;
    if (how.temporary.empty()) {
        // Placed in the target's own folder, because rename cannot cross file systems. For
        // "save.dat" the name looks like ".save.dat.tmp-x7Kq2Z", the form isWriteTemporaryOf
        // recognises.
        std::string tmpl = (dir.empty() ? std::string(".") : dir) + "/." + target.filename().string() + ".tmp-XXXXXX";
        fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
        tmp = tmpl;
    } else {
        tmp = how.temporary;
        ::unlink(tmp.c_str());
        // O_EXCL makes the open fail if something took the name again after the unlink, instead of
        // writing into it.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0600);
    }
    if (fd < 0) ioFail("cannot write", path);
    // Held until the rename, so a start's clean-up of killed writes' files
    // (removeLeftoverTemporaries) never takes one that is being written.
    ::flock(fd, LOCK_EX);
    bool ok = writeFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int e = errno;
    ::fchmod(fd, 0600);
    // After a failed write the rename is not tried, so the target keeps its old contents.
    if (!ok || !renameSynced(tmp, path)) {
        // If the write went well the rename failed, and errno is its own. Otherwise e still holds
        // the write's error, which fchmod may have overwritten in errno.
        if (ok) e = errno;
        ::unlink(tmp.c_str());
        ::close(fd);
        ioFail("cannot write", path, e);
    }
    // The bytes were synced before the rename: closing cannot lose them.
    ::close(fd);
}

void writeAll(const std::string& path, std::string_view bytes) {
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty()) ensureDirectory(dir.string());
    writeDurably(path, bytes);
}

bool isWriteTemporaryOf(std::string_view name, std::string_view target) {
    constexpr std::string_view kTail = ".tmp-";
    constexpr size_t kRandom = 6;  // mkostemp's XXXXXX
    // The exact length is tested first, which keeps the substr calls below in range. For "a.dat"
    // it is 1 + 5 + 5 + 6 = 17 characters.
    if (target.empty() || name.size() != 1 + target.size() + kTail.size() + kRandom || name[0] != '.') return false;
    if (name.substr(1, target.size()) != target || name.substr(1 + target.size(), kTail.size()) != kTail) return false;
    for (char c : name.substr(name.size() - kRandom))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Deletes files whose names own accepts and whose lock is free, and returns the names without the
// folder. A running writeDurably holds the lock, while a killed process lost it when its
// descriptors were closed. A folder that cannot be opened gives an empty list.
std::vector<std::string> removeLeftoverTemporaries(const std::string& dir,
                                                   const std::function<bool(std::string_view)>& own) {
    std::vector<std::string> removed;
    // Everything below goes through the folder's descriptor: a link swapped
    // in for the folder or for a file meanwhile is never followed.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0) return removed;
    // From here the DIR owns dfd, and closedir closes it; the explicit close is needed only when
    // this call fails.
    DIR* d = ::fdopendir(dfd);
    if (!d) {
        ::close(dfd);
        return removed;
    }
    // Names are collected before the first removal, so that deleting does not disturb the listing.
    // They are copied because readdir may reuse its entry.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
        if (own(e->d_name)) names.emplace_back(e->d_name);
    for (const std::string& n : names) {
        // O_NONBLOCK: a pipe of that name is opened without waiting (and then
        // left, as it is no regular file).
        int fd = ::openat(dfd, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        // The two stats guard against a writer that finishes in between: it renames its file and
        // releases the lock, so the lock is won here, but the name is gone or leads to another
        // inode and nothing is deleted.
        struct stat named {};
        // Not held by a running write, and still the file of that name.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dfd, n.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino && ::unlinkat(dfd, n.c_str(), 0) == 0)
            removed.push_back(n);
        ::close(fd);
    }
    ::closedir(d);
    return removed;
}

// --- File ------------------------------------------------------------------

File::File(const std::string& pathOrUrl) {
    // Three forms are accepted: a storage URL, a file URL and a plain absolute path. The URLs are
    // percent-decoded, while a plain path is taken literally, so "%20" in it stays three
    // characters.
    static constexpr std::string_view kStorage = "app-storage:/";
    static constexpr std::string_view kFile = "file://";
    std::string_view s = pathOrUrl;
    if (s.substr(0, kStorage.size()) == kStorage) {
        inStorage_ = true;
        storageRelative_ = safeRelative(percentDecode(s.substr(kStorage.size())));
        // Fixed at this point: a later setDataDirectory does not move a File that already exists.
        path_ = storageRelative_.empty() ? dataDirectory() : dataDirectory() + "/" + storageRelative_;
    } else if (s.substr(0, kFile.size()) == kFile) {
        path_ = stripTrailingSlashes(fs::path(percentDecode(s.substr(kFile.size()))).lexically_normal().string());
    } else {
        if (s.empty() || s[0] != '/') throw ArgumentError("Error #2004: a file needs an absolute path or an URL", 2004);
        path_ = stripTrailingSlashes(fs::path(std::string(s)).lexically_normal().string());
    }
}

std::shared_ptr<File> File::applicationStorageDirectory() { return std::make_shared<File>("app-storage:/"); }

std::shared_ptr<File> File::resolvePath(const std::string& relative) const {
    auto f = std::shared_ptr<File>(new File());
    if (inStorage_) {
        f->inStorage_ = true;
        // Checked after joining, so ".." may climb within the storage but not out of it: from
        // "a/b", "../c" gives "a/c", while "../../../c" throws ArgumentError.
        f->storageRelative_ = safeRelative(storageRelative_.empty() ? relative : storageRelative_ + "/" + relative);
        f->path_ = f->storageRelative_.empty() ? dataDirectory() : dataDirectory() + "/" + f->storageRelative_;
    } else {
        // Outside the storage ".." is free to climb, and an absolute argument replaces the base
        // path altogether.
        f->path_ = stripTrailingSlashes((fs::path(path_) / relative).lexically_normal().string());
    }
    return f;
}

// A storage file is given relative to the storage folder, so its URL still fits when that folder
// is elsewhere: "a b/c" becomes "app-storage:/a%20b/c", which the constructor turns back.
std::string File::url() const {
    if (inStorage_) return "app-storage:/" + percentEncode(storageRelative_, "/");
    return "file://" + percentEncode(path_, "/");
}

std::string File::name() const { return fs::path(path_).filename().string(); }

bool File::exists() const {
    std::error_code ec;
    // With an error code the call does not throw; a path that cannot be examined counts as absent,
    // and so does a link whose target is gone.
    return fs::exists(path_, ec);
}

bool File::isDirectory() const {
    std::error_code ec;
    return fs::is_directory(path_, ec);
}

double File::size() const {
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) ioFail("no such file", path_);
    return static_cast<double>(st.st_size);
}

std::shared_ptr<Date> File::modificationDate() const {
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) ioFail("no such file", path_);
    // The integer division drops what is below a millisecond: 10 s and 123456789 ns give 10123.
    double ms = static_cast<double>(st.st_mtim.tv_sec) * 1000.0 + static_cast<double>(st.st_mtim.tv_nsec / 1000000);
    return Date::make(ms);
}

void File::deleteFile() const {
    // Removes a link itself and not its target; a directory is an error.
    if (::unlink(path_.c_str()) != 0) ioFail("cannot delete", path_);
}

void File::copyTo(const File& dest, bool overwrite) const {
    // EEXIST is passed explicitly, since a successful exists() leaves no errno to report.
    if (!overwrite && dest.exists()) ioFail("the destination exists:", dest.path_, EEXIST);
    // Holds the whole file in memory. The copy gets missing folders made for it, but not the
    // source's permissions.
    writeAll(dest.path_, readAll(path_));
}

void File::createDirectory() const { ensureDirectory(path_); }

// --- FileStream --------------------------------------------------------------

FileStream::~FileStream() {
    // A stream left open still writes what it was given, as the app runtime's does.
    try {
        // An exception leaving a destructor would end the program, so a failed write is recorded
        // instead. A caller that needs to know must call close() itself.
        close();
    } catch (...) {
        recordHandledError("closing a file stream", std::current_exception());
    }
}

// An earlier stream is closed first, which can write its file and throw. Write mode does not touch
// the disk here: the old file stays until close() replaces it.
void FileStream::open(const File& file, FileMode mode) {
    if (open_) close();
    path_ = file.nativePath();
    mode_ = mode;
    content_.clear();
    pos_ = 0;
    dirty_ = false;
    if (mode == FileMode::Read) {
        content_ = readAll(path_);
    } else if (mode == FileMode::Write) {
        dirty_ = true;  // truncates even when nothing is written
    } else if (file.exists()) {
        content_ = readAll(path_);
        if (mode == FileMode::Append) pos_ = static_cast<uint32_t>(content_.size());
    } else {
        // Marked as changed so that close() creates the file even if nothing is written.
        dirty_ = true;
    }
    // Set last: if reading the file throws, the stream stays closed and a later close() does
    // nothing.
    open_ = true;
}

void FileStream::close() {
    if (!open_) return;
    // Cleared before the write, so if that throws, the destructor does not try it a second time.
    open_ = false;
    // A file opened for change but not written to is left untouched on disk.
    if (mode_ != FileMode::Read && dirty_) writeAll(path_, content_);
    content_.clear();
}

void FileStream::requireOpen() const {
    if (!open_) throw IOError("Error #2029: This URLStream object does not have a stream opened.", 2029);
}

uint32_t FileStream::bytesAvailable() const {
    return open_ && pos_ < content_.size() ? static_cast<uint32_t>(content_.size() - pos_) : 0;
}

void FileStream::readBytes(ByteArray& dest, uint32_t offset, uint32_t length) {
    requireOpen();
    if (mode_ == FileMode::Write || mode_ == FileMode::Append)
        throw IOError("Error #2029: the file stream is not open for reading", 2029);
    if (length == 0) length = bytesAvailable();
    // Checked before dest grows, so a short read changes neither dest nor the position.
    if (bytesAvailable() < length) throw EOFError("Error #2030: End of file was encountered.", 2030);
    auto& bytes = dest.mutableBytes();
    size_t end = static_cast<size_t>(offset) + length;
    if (bytes.size() < end) bytes.resize(end, 0);
    if (length) std::memcpy(bytes.data() + offset, content_.data() + pos_, length);
    pos_ += length;
}

std::string FileStream::readUTFBytes(uint32_t length) {
    ByteArray b;
    readBytes(b, 0, length);
    // Returns the raw bytes: unlike ByteArray::readUTFBytes, a byte-order mark and NULs are kept.
    // Length 0 means everything that remains.
    return b.toRawString();
}

// Changes the copy in memory, which reaches the disk at close(). The range rules are those of
// ByteArray::writeBytes, with length 0 meaning to the end of src.
void FileStream::writeBytes(const ByteArray& src, uint32_t offset, uint32_t length) {
    requireOpen();
    if (mode_ == FileMode::Read) throw IOError("Error #2029: the file stream is not open for writing", 2029);
    if (offset > src.length()) throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    if (length == 0) length = src.length() - offset;
    if (static_cast<size_t>(offset) + length > src.length())
        throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    // Appending goes to the end whatever the position was; in the other writable modes bytes at
    // the position are overwritten and the content grows as needed.
    if (mode_ == FileMode::Append) pos_ = static_cast<uint32_t>(content_.size());
    size_t end = static_cast<size_t>(pos_) + length;
    if (content_.size() < end) content_.resize(end, '\0');
    if (length) std::memcpy(content_.data() + pos_, src.data() + offset, length);
    pos_ = static_cast<uint32_t>(end);
    dirty_ = true;
}

// Going through a ByteArray gives text the same mode checks; no length prefix or byte-order mark
// is added.
void FileStream::writeUTFBytes(std::string_view s) { writeBytes(ByteArray::fromString(s)); }

}  // namespace rt
