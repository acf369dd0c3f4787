#include "rt/render/FontFile.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include FT_FREETYPE_H

namespace rt::render {

namespace {

std::atomic<uint64_t> facesByReading{0};

struct FileStream {
    FT_StreamRec rec{};
    int fd = -1;
};

// FreeType's stream reader: a count of 0 is a seek (0 when it is inside
// the file); otherwise the number of bytes read.
unsigned long readAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return offset > stream->size ? 1 : 0;
    const int fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count) {
        ssize_t n = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

// Called once by FreeType when the face is done with (or failed to open).
void closeStream(FT_Stream stream) {
    auto* fs = reinterpret_cast<FileStream*>(stream);
    ::close(fs->fd);
    delete fs;
}

}  // namespace

uint64_t fontFacesOpenedByReading() { return facesByReading.load(); }

}  // namespace rt::render

// Replaces FreeType's own (see FontFile.h): the same face on a reading
// stream. Should the file not open here, FreeType's own way gives its own
// error.
extern "C" FT_Error FT_New_Face(FT_Library library, const char* filepathname, FT_Long face_index, FT_Face* aface) {
    FT_Open_Args args{};
    // FreeType refuses these before it takes the stream (which would then
    // stay open): its own way gives the same error.
    const bool usable = library && aface && filepathname;
    int fd = usable ? ::open(filepathname, O_RDONLY | O_CLOEXEC) : -1;
    struct stat st{};
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
                    static_cast<unsigned long long>(st.st_size) > 0xFFFFFFFFull)) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        args.flags = FT_OPEN_PATHNAME;
        args.pathname = const_cast<char*>(filepathname);
        return FT_Open_Face(library, &args, face_index, aface);
    }
    auto* fs = new rt::render::FileStream;
    fs->fd = fd;
    fs->rec.size = static_cast<unsigned long>(st.st_size);
    fs->rec.descriptor.value = fd;
    fs->rec.read = rt::render::readAt;
    fs->rec.close = rt::render::closeStream;
    args.flags = FT_OPEN_STREAM;
    args.stream = &fs->rec;
    // FreeType closes the stream itself, on failure too.
    FT_Error err = FT_Open_Face(library, &args, face_index, aface);
    if (!err) rt::render::facesByReading.fetch_add(1);
    return err;
}
