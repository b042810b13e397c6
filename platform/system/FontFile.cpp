/*
 * Opens a font file as a FreeType face whose bytes are fetched by pread whenever FreeType asks for
 * them. OpenFaceFile puts the descriptor into a stream record on the heap; once FT_Open_Face is
 * called, FreeType owns both, and CloseStream gives them back together.
 */
#include "FontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace sys {
namespace {

unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
  const int fd = static_cast<int>(stream->descriptor.value);
  if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: 0 means it worked
  unsigned long done = 0;
  // One pread may bring fewer bytes than asked, so it is repeated; at the end of the file or on an
  // error the short count goes back to FreeType.
  while (done < count) {
    const ssize_t n = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

void CloseStream(FT_Stream stream) {
  close(static_cast<int>(stream->descriptor.value));
  delete stream;
}

}  // namespace

FT_Face OpenFaceFile(FT_Library library, const std::string& path, int index) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // No stream owns the descriptor yet, so this path closes it itself.
  if (fd < 0 || fstat(fd, &st) != 0 || st.st_size <= 0) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("FreeType: cannot open " + path);
  }
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(st.st_size);
  stream->descriptor.value = fd;
  stream->read = ReadAt;
  stream->close = CloseStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  FT_Face face = nullptr;
  // On failure FreeType closes the stream itself, through CloseStream.
  if (FT_Open_Face(library, &args, index, &face) != 0)
    throw std::runtime_error("FreeType: cannot open " + path);
  return face;
}

}  // namespace sys
