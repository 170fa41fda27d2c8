// SPDX-License-Identifier: MIT

#include "files/recovery_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "files/dictionary_format.h"
#include "files/path_parts.h"

namespace qwell {

namespace {

constexpr std::size_t PATH_SIZE = 4096;
constexpr std::size_t NAME_SIZE = 256;
// The name is cut so that the time and the suffix still fit a folder entry.
constexpr std::size_t MAX_NAME_KEPT = 200;
constexpr std::string_view UNTITLED = "untitled";
// "...T20-15-02-2" and on when that second already has files (several
// programs ended by the same shutdown).
constexpr int MAX_SAME_SECOND = 99;

enum Phase : int { IDLE, WRITING, WRITTEN, FAILED, NOT_NEEDED };

// A signal handler reads all of this: plain bytes and atomic flags, made
// in ordinary code before any handler needs them.
struct RecoveryState {
  std::atomic<const Dictionary*> dictionary{nullptr};
  std::atomic<bool> needed{false};
  std::array<char, PATH_SIZE> folder{};
  std::atomic<bool> haveFolder{false};
  // Two names, so that a new one is written while a handler may read the
  // other.
  std::array<std::array<char, NAME_SIZE>, 2> names{};
  std::atomic<int> currentName{0};
  std::atomic<long> zoneOffset{0};
  std::atomic<int> phase{IDLE};
  std::array<char, PATH_SIZE + NAME_SIZE + 64> temporary{};
  std::atomic<bool> temporaryMade{false};
  std::array<char, PATH_SIZE + NAME_SIZE + 64> written{};
  std::array<char, 64 * 1024> buffer{};
};

RecoveryState state;

// Appends to a NUL-terminated text in a fixed buffer; false when it does
// not fit.
class TextBuilder {
 public:
  TextBuilder(char* into, std::size_t capacity) : into_(into), capacity_(capacity) { into_[0] = 0; }
  bool add(std::string_view text) {
    if (length_ + text.size() + 1 > capacity_) return fits_ = false;
    std::memcpy(into_ + length_, text.data(), text.size());
    length_ += text.size();
    into_[length_] = 0;
    return true;
  }
  bool addNumber(unsigned long long number, int digits = 1) {
    char text[24];
    int at = sizeof text;
    do {
      text[--at] = char('0' + number % 10);
      number /= 10;
      --digits;
    } while (number > 0 || digits > 0);
    return add({text + at, sizeof text - std::size_t(at)});
  }
  bool fits() const { return fits_; }

 private:
  char* into_;
  std::size_t capacity_;
  std::size_t length_ = 0;
  bool fits_ = true;
};

// The civil date of a day counted from 1970-01-01 (proleptic Gregorian).
void civilDate(long long days, long long& year, unsigned& month, unsigned& day) {
  days += 719468;
  long long era = (days >= 0 ? days : days - 146096) / 146097;
  unsigned dayOfEra = unsigned(days - era * 146097);
  unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  unsigned shifted = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  month = shifted < 10 ? shifted + 3 : shifted - 9;
  year = (long long)yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// "<name>.<stamp>[-<k>].recovered.dic", into `out`.
bool buildName(TextBuilder& out, std::string_view name, long long seconds, long offset, int k) {
  long long local = seconds + offset;
  long long days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  long long inDay = local - days * 86400;
  long long year;
  unsigned month, day;
  civilDate(days, year, month, day);
  out.add(name.empty() ? UNTITLED : name);
  out.add(".");
  out.addNumber((unsigned long long)(year < 0 ? 0 : year), 4);
  out.add("-"), out.addNumber(month, 2), out.add("-"), out.addNumber(day, 2);
  out.add("T"), out.addNumber((unsigned long long)(inDay / 3600), 2);
  out.add("-"), out.addNumber((unsigned long long)(inDay / 60 % 60), 2);
  out.add("-"), out.addNumber((unsigned long long)(inDay % 60), 2);
  if (k > 1) out.add("-"), out.addNumber((unsigned long long)k);
  out.add(RECOVERY_SUFFIX);
  return out.fits();
}

long localZoneOffset() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  return localtime_r(&now, &local) ? local.tm_gmtoff : 0;
}

bool anyTouched(const Dictionary& dictionary) {
  for (int slot = 0; slot < SLOT_COUNT; ++slot)
    if (dictionary.touched(slot)) return true;
  return false;
}

// Makes each missing folder of the path, with the mode 0700.
bool makeFolders(char* path) {
  for (char* at = path + 1;; ++at) {
    if (*at != '/' && *at != 0) continue;
    char kept = *at;
    *at = 0;
    // The mode is set again, since the process's mask may take bits away.
    bool made = (::mkdir(path, 0700) == 0 && ::chmod(path, 0700) == 0) || errno == EEXIST;
    *at = kept;
    if (!made) return false;
    if (kept == 0) break;
  }
  struct stat info;
  return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t put = ::write(fd, bytes, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    length -= std::size_t(put);
  }
  return true;
}

// The dictionary file's bytes, as the save writes them, through the fixed
// buffer.
class BufferedOut {
 public:
  explicit BufferedOut(int fd) : fd_(fd) {}
  void put(const void* bytes, std::size_t length) {
    const char* from = static_cast<const char*>(bytes);
    while (ok_ && length > 0) {
      std::size_t room = state.buffer.size() - used_;
      std::size_t piece = length < room ? length : room;
      std::memcpy(state.buffer.data() + used_, from, piece);
      used_ += piece, from += piece, length -= piece;
      if (used_ == state.buffer.size()) flush();
    }
  }
  bool flush() {
    if (ok_ && used_ > 0) ok_ = writeAll(fd_, state.buffer.data(), used_);
    used_ = 0;
    return ok_;
  }

 private:
  int fd_;
  std::size_t used_ = 0;
  bool ok_ = true;
};

bool writeDictionary(int fd, const Dictionary& dictionary) {
  BufferedOut out(fd);
  out.put(DICTIONARY_MAGIC.data(), DICTIONARY_MAGIC.size());
  int count = dictionary.wordCount();
  unsigned char countBytes[2] = {static_cast<unsigned char>(count >> 8),
                                 static_cast<unsigned char>(count)};
  out.put(countBytes, 2);
  for (int slot = 0; slot <= count; ++slot) {
    std::string_view text = dictionary.wordText(slot);
    unsigned char length = static_cast<unsigned char>(text.size());
    out.put(&length, 1);
    out.put(text.data(), text.size());
    auto links = dictionary.links(slot).usedBytes();
    out.put(links.data(), links.size());
  }
  return out.flush();
}

// Gives the written temporary file the recovery file's name of this moment
// (in `state.written`), one that no file has yet, so that two programs
// ended in the same second keep both; false when none is free.
bool nameRecoveryFile(long long seconds, std::string_view name) {
  for (int k = 1; k <= MAX_SAME_SECOND; ++k) {
    TextBuilder path(state.written.data(), state.written.size());
    path.add(state.folder.data());
    path.add("/");
    if (!buildName(path, name, seconds, state.zoneOffset, k)) return false;
    if (::link(state.temporary.data(), state.written.data()) == 0) {
      ::unlink(state.temporary.data());
      return true;
    }
    if (errno == EEXIST) continue;
    // A file system without hard links: a rename, where the name is free.
    if (::access(state.written.data(), F_OK) == 0) continue;
    return ::rename(state.temporary.data(), state.written.data()) == 0;
  }
  return false;
}

// A file that keeps the learning may be as large as the hard limit allows,
// even where the soft one refused the save.
void allowLargestFile() {
  rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
}

bool writeNow(const Dictionary& dictionary) {
  if (!state.haveFolder || !makeFolders(state.folder.data())) return false;
  const char* name = state.names[std::size_t(state.currentName.load())].data();

  TextBuilder temporary(state.temporary.data(), state.temporary.size());
  temporary.add(state.folder.data());
  temporary.add("/.");
  temporary.add(*name ? std::string_view(name) : UNTITLED);
  temporary.add(".");
  temporary.addNumber((unsigned long long)::getpid());
  if (!temporary.add(".recovering")) return false;

  allowLargestFile();
  // Whatever a killed run of the same process id left there goes first; a
  // FIFO or a device put there is neither waited on nor written.
  ::unlink(state.temporary.data());
  // Noted before it is made: a second signal from here on removes it.
  state.temporaryMade = true;
  int fd = ::open(state.temporary.data(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    state.temporaryMade = false;
    return false;
  }
  bool whole = ::fchmod(fd, 0600) == 0 && writeDictionary(fd, dictionary) && ::fsync(fd) == 0;
  whole = ::close(fd) == 0 && whole;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  if (whole) whole = nameRecoveryFile(now.tv_sec, name);
  if (!whole) {
    ::unlink(state.temporary.data());
    state.temporaryMade = false;
    return false;
  }
  state.temporaryMade = false;
  int folder = ::open(state.folder.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) ::fsync(folder), ::close(folder);
  return true;
}

RecoveryOutcome outcomeOf(int phase) {
  return phase == WRITTEN  ? RecoveryOutcome::Written
         : phase == FAILED ? RecoveryOutcome::Failed
                           : RecoveryOutcome::NotNeeded;
}

}  // namespace

std::optional<std::string> recoveryFolder() {
  const char* stateHome = std::getenv("XDG_STATE_HOME");
  if (stateHome != nullptr && stateHome[0] == '/') return std::string(stateHome) + "/qwell";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/qwell";
  return std::nullopt;
}

void prepareRecovery(const Dictionary& dictionary, std::optional<std::string> folder) {
  state.haveFolder = false;
  if (folder && !folder->empty() && folder->size() < PATH_SIZE) {
    std::memcpy(state.folder.data(), folder->data(), folder->size());
    state.folder[folder->size()] = 0;
    state.haveFolder = true;
  }
  state.zoneOffset = localZoneOffset();
  state.needed = false;
  state.phase = IDLE;
  state.dictionary = &dictionary;
}

void forgetRecovery() {
  state.dictionary = nullptr;
}

void setRecoveryName(std::string_view dictionaryPath) {
  std::string_view name = dictionaryPath.substr(fileNameStart(dictionaryPath));
  if (name.size() > MAX_NAME_KEPT) name = name.substr(0, MAX_NAME_KEPT);
  int next = 1 - state.currentName;
  std::array<char, NAME_SIZE>& into = state.names[std::size_t(next)];
  // A control character would make a name that a line of the record of
  // offered files cannot hold.
  for (std::size_t i = 0; i < name.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(name[i]);
    into[i] = ch < 0x20 || ch == 0x7F ? '_' : name[i];
  }
  into[name.size()] = 0;
  state.currentName = next;
}

void setRecoveryNeeded(bool needed) {
  state.needed = needed;
}

RecoveryOutcome writeRecoveryFile() {
  int expected = IDLE;
  if (!state.phase.compare_exchange_strong(expected, WRITING)) return outcomeOf(expected);
  int saved = errno;
  const Dictionary* dictionary = state.dictionary;
  int done = NOT_NEEDED;
  if (state.haveFolder && dictionary != nullptr && (state.needed || anyTouched(*dictionary)))
    done = writeNow(*dictionary) ? WRITTEN : FAILED;
  state.phase = done;
  errno = saved;
  return outcomeOf(done);
}

const char* recoveryFilePath() {
  return state.phase == WRITTEN ? state.written.data() : "";
}

bool recoveryUnderWay() {
  return state.phase == WRITING;
}

void abandonRecovery() {
  if (state.temporaryMade.exchange(false)) ::unlink(state.temporary.data());
}

std::string recoveryFileName(std::string_view dictionaryName, long long seconds, long offset) {
  std::array<char, NAME_SIZE + 64> text{};
  TextBuilder name(text.data(), text.size());
  buildName(name, dictionaryName.substr(0, MAX_NAME_KEPT), seconds, offset, 1);
  return text.data();
}

std::string recoveredDictionaryName(std::string_view recoveryName) {
  if (!recoveryName.ends_with(RECOVERY_SUFFIX)) return {};
  recoveryName.remove_suffix(RECOVERY_SUFFIX.size());
  // The stamp, and "-k" after it when that second had a file already.
  std::size_t stampStart = recoveryName.rfind('T');
  if (stampStart == std::string_view::npos || stampStart < 11 ||
      recoveryName[stampStart - 11] != '.')
    return {};
  std::string_view name = recoveryName.substr(0, stampStart - 11);
  return name == UNTITLED ? std::string() : std::string(name);
}

}  // namespace qwell
