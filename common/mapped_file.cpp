/*
 * Gives read-only access to all of a file's bytes. On Unix systems the file is mapped with mmap
 * and Release can drop its pages with madvise. Elsewhere the file is read into a heap vector and
 * Release does nothing. On both paths a folder, a missing file or an unreadable file throws
 * VxError naming the path.
 */
#include "common/mapped_file.h"

#include <algorithm>
#include <string>

#include "common/error.h"
#include "common/file_check.h"
#include "common/text_file.h"

#if defined(__unix__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fstream>
#include <iterator>
#include <vector>
#endif

namespace vx {

#if defined(__unix__)

MappedFile::MappedFile(const std::filesystem::path& path) {
  // A folder opens read-only on Unix; checking first gives the folder message instead of the
  // generic one from the S_ISREG test.
  CheckNotFolder(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw VxError("Cannot open " + PathToUtf8(path));
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw VxError("Cannot read " + PathToUtf8(path));
  }
  size_ = static_cast<uint64_t>(status.st_size);
  // An empty file is not mapped, because mmap refuses a length of zero; data_ stays null and
  // Bytes() is empty.
  if (size_ > 0) {
    void* address = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (address == MAP_FAILED) {
      ::close(fd);
      throw VxError("Cannot read " + PathToUtf8(path));
    }
    data_ = static_cast<const uint8_t*>(address);
  }
  ::close(fd);  // the mapping keeps the file open
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
}

void MappedFile::Release(uint64_t begin, uint64_t end) const {
  const auto page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  // Both ends round down to a page boundary, since madvise needs an aligned start. With 4096-byte
  // pages, Release(100, size + 5000) on a 3 145 851-byte file drops bytes 0 to 3 145 727 and keeps
  // the partial last page.
  begin = begin / page * page;
  end = std::min(end, size_) / page * page;
  // Pages of a private read-only file mapping are read from the file again on the next access, so
  // dropping them loses no data.
  if (data_ && end > begin) ::madvise(const_cast<uint8_t*>(data_) + begin, end - begin, MADV_DONTNEED);
}

#else

// Platforms without a mapping layer here read the file whole.
MappedFile::MappedFile(const std::filesystem::path& path) {
  CheckNotFolder(path);
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw VxError("Cannot open " + PathToUtf8(path));
  // The vector is owned through the untyped holder_ and deleted by the destructor; data_ points
  // into it.
  auto* bytes = new std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), {});
  data_ = bytes->data();
  size_ = bytes->size();
  holder_ = bytes;
}

MappedFile::~MappedFile() { delete static_cast<std::vector<uint8_t>*>(holder_); }

void MappedFile::Release(uint64_t, uint64_t) const {}

#endif

}  // namespace vx
