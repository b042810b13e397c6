#include "FontFile.h"
#include "FreeTypeLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sys {
namespace {

class OpenFile final : public BlockSource {
 public:
  OpenFile(int fd, std::uint64_t id, FileBlockCache& blocks) : fd_(fd), id_(id), blocks_(blocks) {}
  ~OpenFile() {
    blocks_.Forget(id_);
    close(fd_);
  }

  std::size_t ReadAt(std::uint64_t offset, unsigned char* out, std::size_t count) override {
    std::size_t done = 0;
    while (done < count) {
      const ssize_t n = pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

  unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
    return blocks_.Read(id_, stream->size, *this, offset, buffer, count);
  }

 private:
  int fd_;
  std::uint64_t id_;
  FileBlockCache& blocks_;
};

OpenFile* FileOf(FT_Stream stream) {
  return static_cast<OpenFile*>(stream->descriptor.pointer);
}

unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                         unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: 0 means it worked
  return FileOf(stream)->Read(stream, offset, buffer, count);
}

void CloseStream(FT_Stream stream) {
  delete FileOf(stream);
  delete stream;
}

}  // namespace

FT_Face OpenFaceFile(FT_Library library, const std::string& path, int index,
                     FileBlockCache& blocks) {
  static std::uint64_t nextId = 0;
  // Never waits on a FIFO or a device in a font's place; only a regular file is taken.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    // The system's reason (no such file, no permission, too many open files) says what to mend.
    const std::string reason = fd < 0 ? std::string(": ") + std::strerror(errno) : "";
    if (fd >= 0) close(fd);
    throw std::runtime_error("FreeType: cannot open " + path + reason);
  }
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(st.st_size);
  stream->descriptor.pointer = new OpenFile(fd, ++nextId, blocks);
  stream->read = ReadStream;
  stream->close = CloseStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  FT_Face face = nullptr;
  // On failure FreeType closes the stream itself, through CloseStream.
  if (Ft().Open_Face(library, &args, index, &face) != 0)
    throw std::runtime_error("FreeType: cannot open " + path);
  return face;
}

}  // namespace sys
