// Whole files as byte arrays: copy a save file, delete one, write a restored
// one. Paths are File objects given by the caller or names relative to the
// application storage directory. Errors of the platform reach the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class ByteArray;
class File;
}  // namespace rt

namespace tw {

class DgFile {
public:
    static DgFile& Inst();

    // Reads every byte of the file into by (from its start).
    void loadFile(const rt::File& file, rt::ByteArray& by);
    // Creates or replaces the file with all bytes of by.
    void saveFile(const rt::File& file, const rt::ByteArray& by);
    // Copies src to dest when src exists and dest is given; otherwise nothing.
    void cloneFile(const std::shared_ptr<rt::File>& src, const std::shared_ptr<rt::File>& dest);
    // Size in bytes of a file of the storage directory; 0 when missing.
    int32_t getFileSize(const std::string& path);
    // Deletes the file named by the URL when it exists.
    void deleteFile2(const std::string& url);
    // Reads a file of the storage directory when it exists; otherwise by is
    // left untouched.
    void loadBY(const std::string& path, rt::ByteArray& by);
    // Writes by to a file of the storage directory and returns it; null (and
    // no file touched) when the path or the bytes are missing.
    std::shared_ptr<rt::File> saveBY(const std::string& path, const rt::ByteArray* by);

private:
    DgFile() = default;
};

}  // namespace tw
