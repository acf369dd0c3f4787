/*
 * Moves whole files between disk and byte arrays, with a stream that loadFile or saveFile opens
 * and closes within the call. The copy and the by-path read and write go through these two, after
 * checks that turn a missing file or argument into a quiet no-op.
 */
#include "dragon/core/DgFile.h"

#include "rt/core/Int32.h"
#include "rt/io/ByteArray.h"
#include "rt/io/File.h"

namespace tw {

DgFile& DgFile::Inst() {
    // Created on first use and never deleted, so the reference stays valid during static
    // destruction.
    static DgFile* inst = new DgFile();
    return *inst;
}

void DgFile::loadFile(const rt::File& file, rt::ByteArray& by) {
    rt::FileStream fs;
    fs.open(file, rt::FileMode::Read);
    fs.setPosition(0);
    uint32_t n = fs.bytesAvailable();
    // An empty file skips the read, so by keeps what it held before.
    if (n > 0) fs.readBytes(by, 0, n);
    fs.close();
}

void DgFile::saveFile(const rt::File& file, const rt::ByteArray& by) {
    rt::FileStream fs;
    fs.open(file, rt::FileMode::Write);
    fs.setPosition(0);
    if (by.length() > 0) fs.writeBytes(by, 0, by.length());
    fs.close();
}

void DgFile::cloneFile(const std::shared_ptr<rt::File>& src, const std::shared_ptr<rt::File>& dest) {
    if (!src || !src->exists() || !dest) return;
    rt::ByteArray by;
    loadFile(*src, by);
    saveFile(*dest, by);
}

int32_t DgFile::getFileSize(const std::string& path) {
    auto f = rt::File::applicationStorageDirectory()->resolvePath(path);
    return f->exists() ? rt::toInt32(f->size()) : 0;
}

void DgFile::deleteFile2(const std::string& url) {
    if (url.empty()) return;
    rt::File f(url);
    if (f.exists()) f.deleteFile();
}

void DgFile::loadBY(const std::string& path, rt::ByteArray& by) {
    auto f = rt::File::applicationStorageDirectory()->resolvePath(path);
    if (f->exists()) loadFile(*f, by);
}

std::shared_ptr<rt::File> DgFile::saveBY(const std::string& path, const rt::ByteArray* by) {
    if (path.empty() || !by) return nullptr;
    auto f = rt::File::applicationStorageDirectory()->resolvePath(path);
    saveFile(*f, *by);
    return f;
}

}  // namespace tw
