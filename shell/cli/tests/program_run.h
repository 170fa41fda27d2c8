#pragma once
// SPDX-License-Identifier: MIT
// Runs the built program as a whole process in a temporary folder, with a
// file as its standard input and files catching its output, or on a
// pseudo-terminal of its own.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qwell::program_testing {

struct ProgramResult {
  int exitCode = -1;  // -1 when it did not exit by itself
  std::string output;
  std::string errors;
};

// Where the program's standard output goes.
enum class Output {
  File,        // a file, read back into ProgramResult::output
  ClosedPipe,  // a pipe whose reading end is closed before the program starts
  Full,        // /dev/full, where every write fails
  Closed,      // no standard output at all
};

// For a program about to start in `folder`: its home is there, and its
// recovery files go to `folder`/state/qwell. Every run below does this.
void keepStateHere(const std::string& folder);

// The program run under strace with each flush to disk held `seconds`
// first, as on a slow disk: put this before the program's name. Empty when
// strace is not installed.
std::vector<std::string> slowFlushPrefix(int seconds);
// The one child of a process (the program that strace started); -1 when
// there is none.
pid_t onlyChildOf(pid_t parent);

class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::string& path() const { return path_; }
  // Runs this program instead of the one built with the tests.
  void useProgram(std::string program) { program_ = std::move(program); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

  // `locale` goes into LC_ALL.
  ProgramResult run(const std::vector<std::string>& arguments, const std::string& input,
                    const std::string& locale = "C", Output output = Output::File) const;

  // The program on a pseudo-terminal of type `term`, typed `input` and then
  // the end of input once the terminal shows `typeAfter`; standard error
  // goes to a file. What the terminal showed is the output. A run that
  // takes longer than ten seconds is killed. `whenShown` is called with the
  // program's process id once it has shown `typeAfter`, before the typing.
  ProgramResult runOnTerminal(const std::vector<std::string>& arguments, const std::string& input,
                              const std::string& term, const std::string& typeAfter = "YOU  : ",
                              const std::function<void(pid_t)>& whenShown = {}) const;

 private:
  std::string path_;
  std::string program_ = QWELL_PROGRAM;
};

}  // namespace qwell::program_testing
