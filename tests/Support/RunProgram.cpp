/*
 * Runs a program, or a function, in a forked child and gives a test its output and, for a program,
 * its exit status. The child sets up its environment, streams or user, then becomes the program or
 * leaves with _exit; the parent collects the output and reaps the child. Output travels through
 * two temporary files in runProgram, a pseudo-terminal in runInTerminal and a pipe in
 * runUnprivileged. A child whose own set-up fails exits with 125 (dropping root), 126 (opening
 * streams) or 127 (execve).
 */
#include "Support/RunProgram.h"

#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace orvane::testing {

namespace {

constexpr uid_t nobodyId = 65534;

// The groups go before the user, because after setuid the process may no longer change them. A
// failed step ends the process, since going on would do the work as root and let permission checks
// pass; so this belongs in a forked child only.
void dropPrivilegesIfRoot() {
  if (::geteuid() != 0) return;
  if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyId) != 0 || ::setuid(nobodyId) != 0) ::_exit(125);
}

std::string readAll(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::string temporaryFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvane-output-XXXXXX").string();
  // mkstemp fills in the Xs in place, so `pattern` holds the real path from here on. It creates
  // the file for its owner alone; the fchmod widens that whatever the umask is.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  ::fchmod(fd, 0666);
  ::close(fd);
  return pattern;
}

std::string slurp(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::string text = fd >= 0 ? readAll(fd) : std::string();
  if (fd >= 0) ::close(fd);
  ::unlink(path.c_str());
  return text;
}

// In a forked child: the variables the options set or remove.
void applyEnvironment(const ProgramOptions& options) {
  for (const auto& [name, value] : options.environment) {
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
}

// In a forked child: becomes the program, or exits with 127 when it cannot.
[[noreturn]] void execute(const std::string& program, const std::vector<std::string>& arguments) {
  // The pointers borrow from `program` and `arguments`, which must live until execve. The path
  // itself becomes argv[0], and the null pointer marks the end. execve does not search PATH.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execve(program.c_str(), argv.data(), environ);
  ::_exit(127);
}

// A copy that any user may run, wherever the build folder lies, in a folder of its own with the
// shared objects beside the program (the window library, which it loads from its own folder).
std::string copyForOthers(const std::string& program) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "orvane-program-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  ::chmod(pattern.c_str(), 0755);
  const fs::path original(program);
  for (const auto& entry : fs::directory_iterator(original.parent_path())) {
    if (entry.path().extension() == ".so" && entry.is_regular_file()) fs::copy_file(entry.path(), pattern / entry.path().filename());
  }
  const fs::path copy = pattern / original.filename();
  fs::copy_file(original, copy);
  ::chmod(copy.c_str(), 0755);
  return copy.string();
}

} // namespace

ProgramOptions withoutDisplay(const std::string& home, const std::string& runtime) {
  ProgramOptions options;
  options.environment = {{"HOME", home},
                         {"XDG_RUNTIME_DIR", runtime},
                         {"DISPLAY", std::nullopt},
                         {"WAYLAND_DISPLAY", std::nullopt},
                         {"QT_QPA_PLATFORM", std::nullopt},
                         {"ORVANE_TRACE", std::nullopt}};
  return options;
}

ProgramResult runProgram(const std::string& givenProgram, const std::vector<std::string>& arguments,
                         const ProgramOptions& options) {
  const bool needsCopy = options.isUnprivileged && isRoot();
  const std::string program = needsCopy ? copyForOthers(givenProgram) : givenProgram;
  // With files the child never waits for a reader, however much it writes to either stream, so the
  // parent can wait first and read afterwards.
  const std::string outPath = temporaryFile();
  const std::string errPath = temporaryFile();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    applyEnvironment(options);
    const int in = ::open("/dev/null", O_RDONLY);
    // The streams are opened before root is given up, and the program inherits them as descriptors
    // 1 and 2.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_TRUNC);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_TRUNC);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (options.isUnprivileged) dropPrivilegesIfRoot();
    execute(program, arguments);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // This waits for the child's end, as the program may load shared objects from the folder while
  // it runs. Without a copy the parent path would be the given program's own folder, which must
  // stay.
  if (needsCopy) std::filesystem::remove_all(std::filesystem::path(program).parent_path());
  ProgramResult result;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = slurp(outPath);
  result.err = slurp(errPath);
  return result;
}

ProgramResult runInTerminal(const std::string& program, const std::vector<std::string>& arguments,
                            const ProgramOptions& options) {
  int terminal = -1;
  // The terminal is the child's standard input, output and error at once, so both output streams
  // arrive mixed in `out` and `err` stays empty.
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) throw std::runtime_error("forkpty failed");
  if (child == 0) {
    applyEnvironment(options);
    execute(program, arguments);
  }
  // Reading the terminal ends with EIO once the child has gone and closed its side.
  std::string received = readAll(terminal);
  ::close(terminal);
  int status = 0;
  ::waitpid(child, &status, 0);
  ProgramResult result;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (std::size_t at = 0; at < received.size(); ++at) {
    // The terminal sends a line feed as "\r\n": "a\r\nb" becomes "a\nb", while a '\r' without a
    // line feed after it is kept.
    if (received[at] == '\r' && at + 1 < received.size() && received[at + 1] == '\n') continue;
    result.out.push_back(received[at]);
  }
  return result;
}

std::string orvaneBinary() {
  if (const char* path = std::getenv("ORVANE_BINARY")) return path;
  // Run by hand from the build folder: the executable sits beside the tests folder.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Orvane" / "orvane").string();
}

bool isRoot() { return ::geteuid() == 0; }

std::string runUnprivileged(const std::function<std::string()>& work) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(pipeEnds[0]);
    dropPrivilegesIfRoot();
    const std::string answer = work();
    // A short or failed write exits with 1, so the parent answers "child failed" and not with a
    // cut text.
    const ssize_t written = ::write(pipeEnds[1], answer.data(), answer.size());
    ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  // The parent's write end has to be closed by now, or the read would never see the end. Reading
  // before waitpid lets an answer larger than the pipe's buffer through; the other order could
  // block both processes.
  std::string answer = readAll(pipeEnds[0]);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
  return answer;
}

std::optional<std::string> whyNoUnprivilegedUser() {
  if (!isRoot()) return std::nullopt;
  struct stat top {};
  if (::stat("/", &top) != 0) return "\"/\" cannot be looked at";
  if ((top.st_mode & S_IXOTH) == 0) return "\"/\" is closed to other users (mode 0700), so no unprivileged user can run here";
  return std::nullopt;
}

void openUpForOthers(const std::string& path) {
  std::filesystem::path at(path);
  // An absolute path ends at the root, which is left as it is; a relative one ends when it is
  // empty ("a/b", "a", ""). Bits are only added: 0700 becomes 0755 and 01777 stays. A path naming
  // a file is passed over, but its folders are opened.
  while (!at.empty() && at != at.root_path()) {
    struct stat info {};
    if (::stat(at.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) ::chmod(at.c_str(), (info.st_mode & 07777) | 0755);
    at = at.parent_path();
  }
}

} // namespace orvane::testing
