/*
 * Reads whole regular files up to a size cap, replaces files through a temporary file and a
 * rename, and splits and joins text lines. readFile opens the path once and checks type and size
 * on the open descriptor before reading. writeFileAtomically writes a temporary file beside the
 * target, syncs it, gives it the old file's mode and renames it over the target; any failure
 * removes the temporary. g_fault, set by setWriteFault, is shared state that each
 * writeFileAtomically call consults first.
 */
#include "library/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::files {

namespace {

// ENOENT and EISDIR get their own wording; any other errno falls back to strerror's text after the
// path.
std::string reasonFor(const std::filesystem::path& path, int error) {
  switch (error) {
    case ENOENT: return path.string() + " does not exist";
    case EISDIR: return path.string() + " is a folder, not a file";
    default: return path.string() + ": " + std::strerror(error);
  }
}

std::optional<std::string> refuse(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

std::string sizeLimitText(const std::filesystem::path& path) {
  return path.string() + " is larger than " + std::to_string(kMaxReadSize / (1024 * 1024)) +
         " MB: no file of this instrument is that large";
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& path, std::string* error) {
  // O_NONBLOCK: opening a pipe without a writer must not wait; regular files
  // ignore it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(error, reasonFor(path, errno));
  struct stat st {};
  // Type and size are taken from the open descriptor, so they describe the very file that is then
  // read.
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return refuse(error, reasonFor(path, e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse(error, S_ISDIR(st.st_mode) ? reasonFor(path, EISDIR)
                                              : path.string() + " is not a regular file");
  }
  if (static_cast<unsigned long long>(st.st_size) > kMaxReadSize) {
    ::close(fd);
    return refuse(error, sizeLimitText(path));
  }
  std::string data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return refuse(error, reasonFor(path, e));
    }
    data.append(buffer, static_cast<std::size_t>(n));
    // The limit is checked again on the bytes actually read, because st_size was taken before
    // reading.
    if (data.size() > kMaxReadSize) {  // the file grew while it was read
      ::close(fd);
      return refuse(error, sizeLimitText(path));
    }
  }
  ::close(fd);
  return data;
}

namespace {

WriteFault g_fault;

bool fail(std::string* error, const std::string& what, int e) {
  if (error) *error = what + ": " + std::strerror(e);
  return false;
}

// The fault a test asked for, if it applies to this call.
int injectedFault() {
  if (g_fault.error == 0) return 0;
  // `after` counts calls down: with after 2, the next two calls pass and the third fails. From
  // then on every call fails until an error of 0 is set.
  if (g_fault.after > 0) {
    --g_fault.after;
    return 0;
  }
  return g_fault.error;
}

// Removes ".NAME.tmp-XXXXXX" files beside `path` (left by a write that was
// killed before it could rename or remove its temporary file).
void removeStaleTemporaries(const std::filesystem::path& dir, const std::string& name) {
  const std::string prefix = "." + name + ".tmp-";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    // mkstemp replaces the six X's with six characters, so only names of exactly the prefix length
    // plus six are removed.
    if (entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0)
      ::unlink((dir / entry).c_str());
  }
  ::closedir(d);
}

}  // namespace

void setWriteFault(WriteFault fault) { g_fault = fault; }

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  const std::string name = path.filename().string();
  const int fault = injectedFault();
  // These faults fail before any temporary file exists. Any other fault fails after the temporary
  // is made, so that giveUp's removal is exercised.
  if (fault == EACCES || fault == EROFS)
    return fail(error, "cannot create a file in " + dir.string(), fault);
  // Runs before mkstemp, so the temporary file this call creates is never among those removed.
  removeStaleTemporaries(dir, name);
  // The temporary file sits in the target's folder, so the final rename stays within one file
  // system.
  std::string tmpl = (dir / ("." + name + ".tmp-XXXXXX")).string();
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return fail(error, "cannot create a file in " + dir.string(), errno);
  const auto giveUp = [&](const std::string& what, int e) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    return fail(error, what, e);
  };
  const char* p = content.data();
  std::size_t left = content.size();
  if (fault != 0) return giveUp("cannot write " + path.string(), fault);
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return giveUp("cannot write " + path.string(), errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // A replaced file keeps its permission bits; a new one gets the usual mode
  // (mkstemp creates it readable by the owner only).
  struct stat old {};
  // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
  // bits.
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) return giveUp("cannot write " + path.string(), errno);
  // The data reaches the disk before the rename makes the new file visible under the target name.
  if (::fsync(fd) != 0) return giveUp("cannot write " + path.string(), errno);
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(tmpl.c_str());
    return fail(error, "cannot write " + path.string(), e);
  }
  // Until this rename succeeds, the target still holds its old content.
  if (std::rename(tmpl.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmpl.c_str());
    return fail(error, "cannot replace " + path.string(), e);
  }
  return true;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  bool pending = false;  // a line has started (possibly empty) since the last ending
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      pending = false;
      // CR LF counts as one ending, so "a\r\nb\n\nc" gives "a", "b", "" and "c".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
      pending = true;
    }
  }
  // A text ending in a line break adds no empty last line: "a\n" gives just "a", and an empty text
  // gives no lines.
  if (pending) lines.push_back(std::move(current));
  return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace vantor::files
