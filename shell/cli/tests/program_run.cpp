// SPDX-License-Identifier: MIT

#include "shell/cli/tests/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qwell::program_testing {

// Runs a program as a child process in a temporary folder that lives as long as its object, and
// collects the exit code, output and errors. Both kinds of run build the argument list before
// forking, set directory, descriptors and environment in the child, and replace it with the
// program. The parent waits for the end before it reads the error file back. Runs in one folder
// reuse the same dot files, so they must follow one another.
ProgramFolder::ProgramFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qwell-cli-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
  // folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ProgramFolder::~ProgramFolder() {
  // With an error code, a failed removal is reported there instead of thrown out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ProgramFolder::write(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of the statement, so the bytes are written out before a
  // program is started on them.
  std::ofstream(file(name), std::ios::binary) << bytes;
}

std::string ProgramFolder::read(const std::string& name) const {
  // A file that does not exist reads as an empty string, which lets callers poll for output before
  // the program has created it.
  std::ifstream in(file(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ProgramFolder::exists(const std::string& name) const {
  return std::filesystem::exists(file(name));
}

namespace {

// Waits for the child; -1 unless it exited by itself.
int exitCodeOf(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::vector<std::string> slowFlushPrefix(int seconds) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) return {};
  // The delay is in microseconds, so 5 seconds become 5000000. -f follows child processes and
  // threads too, and -o keeps the trace out of the program's standard error.
  return {"strace", "-f",
          "-o",     "/dev/null",
          "-e",     "trace=fsync",
          "-e",     "inject=fsync:delay_enter=" + std::to_string(seconds * 1'000'000)};
}

pid_t onlyChildOf(pid_t parent) {
  std::ifstream list("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                     "/children");
  pid_t child = -1;
  // When the list is missing or empty the extraction stops before parsing a number, so child stays
  // -1.
  list >> child;
  return child;
}

// Changes the calling process's own environment, so the runs call it in the child, between fork
// and exec.
void keepStateHere(const std::string& folder) {
  ::setenv("HOME", folder.c_str(), 1);
  ::setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
}

namespace {

// The pointers lead into the strings' own buffers: both arguments must outlive the result and stay
// unchanged until exec. Two words give four entries: program, both words and the closing null.
std::vector<char*> argumentVector(std::string& program, std::vector<std::string>& words) {
  std::vector<char*> argv;
  argv.push_back(program.data());
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

ProgramResult ProgramFolder::run(const std::vector<std::string>& arguments,
                                 const std::string& input, const std::string& locale,
                                 Output output) const {
  write(".stdin", input);
  std::string program = program_;
  std::vector<std::string> words = arguments;
  std::vector<char*> argv = argumentVector(program, words);
  int pipeEnds[2] = {-1, -1};
  if (output == Output::ClosedPipe) {
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    ::close(pipeEnds[0]);
  }

  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // _exit leaves the exit handlers and buffered output inherited from the test process alone.
    if (::chdir(path_.c_str()) != 0) ::_exit(126);
    int in = ::open(".stdin", O_RDONLY);
    int out = output == Output::ClosedPipe ? pipeEnds[1]
              : output == Output::Full     ? ::open("/dev/full", O_WRONLY)
                                           : ::open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0), ::dup2(out, 1), ::dup2(err, 2);
    if (output == Output::Closed) ::close(1);
    // A pipe's writer must meet a closed reader as the program meets it.
    ::signal(SIGPIPE, SIG_DFL);
    ::setenv("LC_ALL", locale.c_str(), 1);
    keepStateHere(path_);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Only ClosedPipe sets this end; otherwise it is still -1.
  if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
  ProgramResult result;
  result.exitCode = exitCodeOf(child);
  if (output == Output::File) result.output = read(".stdout");
  result.errors = read(".stderr");
  return result;
}

ProgramResult ProgramFolder::runOnTerminal(const std::vector<std::string>& arguments,
                                           const std::string& input, const std::string& term,
                                           const std::string& typeAfter,
                                           const std::function<void(pid_t)>& whenShown) const {
  std::string program = program_;
  std::vector<std::string> words = arguments;
  std::vector<char*> argv = argumentVector(program, words);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  int master = -1;
  pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) throw std::runtime_error("forkpty failed");
  if (child == 0) {
    if (::chdir(path_.c_str()) != 0) ::_exit(126);
    int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0) ::_exit(126);
    ::dup2(err, 2);
    ::setenv("TERM", term.c_str(), 1);
    ::setenv("LC_ALL", "C", 1);
    keepStateHere(path_);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // The terminal's end-of-input character (Ctrl+D) after the typed lines.
  std::string typed = input + "\x04";
  bool shown = false;
  ProgramResult result;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(child, SIGKILL);
      break;
    }
    bool typing = !typed.empty() && result.output.find(typeAfter) != std::string::npos;
    if (typing && whenShown && !shown) whenShown(child);
    shown = shown || typing;
    // Writability is asked for only while text is left to type; otherwise an idle terminal would
    // make poll return at once, over and over.
    pollfd watched{master, short(POLLIN | (typing ? POLLOUT : 0)), 0};
    if (::poll(&watched, 1, int(left.count())) < 0 && errno != EINTR) break;
    if (typing && (watched.revents & POLLOUT)) {
      // The terminal may take only part of the text; the rest stays in typed for the next round.
      ssize_t put = ::write(master, typed.data(), typed.size());
      if (put > 0) typed.erase(0, std::size_t(put));
    }
    if (watched.revents & (POLLIN | POLLHUP | POLLERR)) {
      char bytes[4096];
      ssize_t got = ::read(master, bytes, sizeof bytes);
      if (got <= 0) break;  // the program closed the terminal: it has ended
      result.output.append(bytes, std::size_t(got));
    }
  }
  ::close(master);
  // A program killed at the deadline gives -1 here.
  result.exitCode = exitCodeOf(child);
  result.errors = read(".stderr");
  return result;
}

}  // namespace qwell::program_testing
