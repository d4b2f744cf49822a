#include "BundleKit/MachOImage.h"
#include "Support/FileText.h"
#include "Support/RunProgram.h"
#include "Support/TempTree.h"
#include "VirtualDisplay.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The real window as a screen reader sees it: the program on a private X server and a private
// session bus, its tree read over AT-SPI by the same library Orca uses (atspi-tree.py).
namespace orvane {
namespace {

using testing::TempTree;
using namespace std::chrono_literals;

std::string environmentOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// A private session bus; the accessibility bus is started from it on demand, with the X display
// in its environment so that typed keys reach the server, and a runtime folder of its own: the
// accessibility bus's socket is named after the display alone, so a bus of an earlier display
// of that number, still going away, would otherwise take the socket from under this one.
class SessionBus {
public:
  SessionBus(const std::string& display, const std::string& runtimeFolder) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      ::setenv("DISPLAY", display.c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const std::string fd = "--print-address=" + std::to_string(fds[1]);
      ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", fd.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    char c = 0;
    while (address_.size() < 4096 && ::read(fds[0], &c, 1) == 1 && c != '\n') address_.push_back(c);
    ::close(fds[0]);
    if (c != '\n') address_.clear();
  }
  ~SessionBus() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& address() const { return address_; }

private:
  pid_t pid_ = -1;
  std::string address_;
};

// One node of the tree as atspi-tree.py prints it.
struct Node {
  int depth = 0;
  std::string role;
  std::string name;
  std::string description;
  std::set<std::string> states;

  bool operator==(const Node&) const = default;
};

std::vector<Node> parseTree(const std::string& lines) {
  std::vector<Node> nodes;
  std::istringstream in(lines);
  std::string line;
  while (std::getline(in, line)) {
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    if (object.isEmpty()) continue;
    Node node;
    node.depth = object.value("depth").toInt();
    node.role = object.value("role").toString().toStdString();
    node.name = object.value("name").toString().toStdString();
    node.description = object.value("description").toString().toStdString();
    for (const auto& state : object.value("states").toArray()) node.states.insert(state.toString().toStdString());
    nodes.push_back(std::move(node));
  }
  return nodes;
}

// The display, the bus with the screen reader flag on, and the way to the AT-SPI script.
class ScreenReaderSession {
public:
  ScreenReaderSession() : bus_(display_.name(), runtime_.folder("runtime")) {
    if (!isReady()) return;
    const testing::ProgramResult enabled = script({"enable"});
    isEnabled_ = enabled.exitStatus == 0;
    enableError_ = enabled.err;
  }

  bool isReady() const { return !display_.name().empty() && !bus_.address().empty(); }
  bool isEnabled() const { return isEnabled_; }
  const std::string& enableError() const { return enableError_; }
  const std::string& display() const { return display_.name(); }
  const std::string& busAddress() const { return bus_.address(); }

  testing::ProgramResult script(const std::vector<std::string>& arguments) const {
    std::vector<std::string> all{environmentOr("ORVANE_ATSPI_TREE", "atspi-tree.py")};
    all.insert(all.end(), arguments.begin(), arguments.end());
    testing::ProgramOptions options;
    options.environment["DISPLAY"] = display_.name();
    options.environment["DBUS_SESSION_BUS_ADDRESS"] = bus_.address();
    return testing::runProgram(environmentOr("ORVANE_SYSTEM_PYTHON", "python3"), all, options);
  }

  /// The whole tree; none when it could not be read to its end.
  std::optional<std::vector<Node>> tree() const {
    const testing::ProgramResult walked = script({"tree", "Orvane"});
    if (walked.exitStatus != 0) return std::nullopt;
    return parseTree(walked.out);
  }

private:
  const testing::VirtualDisplay display_;
  const TempTree runtime_;
  const SessionBus bus_;
  bool isEnabled_ = false;
  std::string enableError_;
};

// The program showing the results of a small tree: a folder with a lost VST2 and a native VST3,
// a folder that cannot be read (a file; its Grant button and the banner's), a missing folder.
class RunningApp {
public:
  explicit RunningApp(const ScreenReaderSession& session) : session_(session) {
    tree_.bundle("Plug-Ins/VST3/New Verb.vst3", "New Verb", "New Verb", BundleKit::thinHeader(BundleKit::sliceArm64));
    const std::string old = tree_.bundle("Plug-Ins/VST/Old Echo.vst", "Old Echo", "Old Echo",
                                         BundleKit::thinHeader(BundleKit::sliceX86_64));
    tree_.file("Plug-Ins/VST/Old Echo.vst/Contents/Info.plist",
               R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleExecutable</key><string>Old Echo</string>
<key>CFBundleName</key><string>Old Echo</string>
<key>CFBundleShortVersionString</key><string>2.1</string>
<key>NSHumanReadableCopyright</key><string>Copyright 2019 Acme Audio</string>
</dict></plist>)");
    tree_.file("not-a-folder", "");
    // The stored folder list, written as QSettings writes it: QSettings itself would keep the
    // first test's folder for every later one in this process.
    const std::string config = tree_.folder("home/.config");
    std::string roots = R"([{"exists":true,"isEnabled":true,"path":")" + plugins() +
                        R"("},{"exists":true,"isEnabled":true,"path":")" + blocked() +
                        R"("},{"exists":false,"isEnabled":true,"path":")" + gone() + R"("}])";
    for (std::size_t at = roots.find('"'); at != std::string::npos; at = roots.find('"', at + 2)) roots.insert(at, 1, '\\');
    tree_.file("home/.config/Orvane/Orvane.conf", "[General]\nscanRoots=\"@ByteArray(" + roots + ")\"\n");
    start(tree_.path("home"), config);
  }
  ~RunningApp() {
    if (pid_ <= 0 || hasEnded_) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

  std::string plugins() const { return tree_.path("Plug-Ins"); }
  std::string blocked() const { return tree_.path("not-a-folder"); }
  std::string gone() const { return tree_.path("gone"); }
  std::string standardError() const { return testing::fileText(tree_.path("stderr.txt")); }

  /// The tree once the results list shows its rows, the window has the keyboard and two
  /// readings in a row agree: on a busy machine the rest of the window is still being built when
  /// the first row is there, and keys typed before the window is active reach no control. The
  /// last tree with rows when it never settles; empty when no rows came.
  std::vector<Node> treeWithResults() const {
    const auto deadline = std::chrono::steady_clock::now() + 100s;
    const auto isActiveFrame = [](const Node& n) { return n.role == "frame" && n.states.count("active") > 0; };
    std::vector<Node> last;
    while (std::chrono::steady_clock::now() < deadline) {
      std::optional<std::vector<Node>> nodes = session_.tree();
      if (nodes && std::any_of(nodes->begin(), nodes->end(), [](const Node& n) { return n.role == "list item"; })) {
        if (*nodes == last && std::any_of(last.begin(), last.end(), isActiveFrame)) return last;
        last = std::move(*nodes);
      }
      if (hasExited()) return {};
      std::this_thread::sleep_for(200ms);
    }
    return last;
  }

  /// The exit status once the program ended within `timeout`; no value when it goes on.
  std::optional<int> exitStatus(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        hasEnded_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

  /// The settings file as the program left it.
  std::string storedSettings() const { return testing::fileText(tree_.path("home/.config/Orvane/Orvane.conf")); }

private:
  void start(const std::string& home, const std::string& config) {
    const std::string errPath = tree_.path("stderr.txt");
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("DISPLAY", session_.display().c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", session_.busAddress().c_str(), 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::unsetenv("QT_QPA_PLATFORM");
    ::unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(err, 2);
    const std::string program = testing::orvaneBinary();
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }

  bool hasExited() const {
    int status = 0;
    return ::waitpid(pid_, &status, WNOHANG) == pid_;
  }

  const ScreenReaderSession& session_;
  const TempTree tree_;
  pid_t pid_ = -1;
  bool hasEnded_ = false;
};

// One kind of control or text, as the screen reader must find it. In names, "{plugins}",
// "{blocked}" and "{gone}" stand for the three folders of the list.
struct Expected {
  const char* what;
  const char* role;
  const char* name;
  std::vector<std::string> states;
  std::vector<std::string> absentStates;
  const char* descriptionStart = "";
};

std::ostream& operator<<(std::ostream& out, const Expected& expected) { return out << expected.what; }

const std::vector<Expected> expectations{
    {"window", "frame", "Orvane", {"showing", "active"}, {}},
    {"wordmark", "heading", "Orvane", {"showing"}, {}},
    {"section title", "heading", "Folders", {"showing"}, {}},
    {"folder switch, on", "check box", "{plugins} is scanned. Switch off to skip it.",
     {"checked", "enabled", "focusable", "showing"}, {}},
    // Qt 6.4 tells no assistive technology that a Qt Quick control is disabled: the switch says
    // why it cannot be switched instead.
    {"folder switch of a missing folder", "check box", "{gone} is scanned. Switch off to skip it.", {"showing"},
     {"checked"}, "Not on this computer"},
    {"folder switch of a blocked folder", "check box", "{blocked} is scanned. Switch off to skip it.",
     {"checked", "showing"}, {}, "Needs your permission"},
    {"folder path", "label", "{plugins}", {"showing"}, {}},
    {"folder status, blocked", "label", "Needs your permission", {"showing"}, {}},
    {"folder status, missing", "label", "Not on this computer", {"showing"}, {}},
    {"remove button", "push button", "Remove {plugins} from the list", {"enabled", "focusable", "showing"}, {}},
    {"Grant button", "push button", "Grant", {"enabled", "focusable", "showing"}, {}},
    {"add row", "push button", "Add folder", {"enabled", "focusable", "showing"}, {}},
    {"link", "link", "Apple's post, 1 September 2026", {"focusable", "showing"}, {}},
    {"verdict legend chip", "label", "Intel only", {"showing"}, {}, "Runs through Rosetta today"},
    {"scan button", "push button", "Rescan", {"enabled", "focusable", "showing"}, {}},
    {"banner", "alert", "One folder needs your permission", {"showing"}, {}, "This copy of Orvane runs in the App Sandbox"},
    {"banner action", "push button", "Grant access\u2026", {"enabled", "focusable", "showing"}, {}},
    {"banner dismiss button", "push button", "Dismiss this message", {"enabled", "focusable", "showing"}, {}},
    {"headline", "heading", "1 WILL BE LOST", {"showing"}, {}},
    {"header button", "push button", "Export CSV", {"enabled", "focusable", "showing"}, {}},
    {"counter", "label", "Native elsewhere", {"showing"}, {}},
    {"verdict chip, on", "radio button", "Lost \u00B7 1", {"checked", "focusable", "showing"}, {}},
    {"verdict chip, off", "radio button", "All \u00B7 2", {"focusable", "showing"}, {"checked"}},
    {"format chip, on", "radio button", "Any format", {"checked", "focusable", "showing"}, {}},
    {"format chip, off", "radio button", "VST3", {"focusable", "showing"}, {"checked"}},
    {"search field", "text", "Filter by name or vendor", {"editable", "focusable", "showing"}, {}},
    {"search clear button, hidden while the field is empty", "push button", "Clear the filter", {}, {"showing"}},
    {"results list", "list", "Plugins", {"showing"}, {}},
    {"plugin row", "list item", "Old Echo, VST2, Acme Audio, 2.1, Intel only", {"focusable", "selected", "showing"}, {},
     "no native version installed \u2014 lost after macOS 27"},
};

std::string withFolders(std::string text, const RunningApp& app) {
  const std::pair<std::string, std::string> folders[] = {
      {"{plugins}", app.plugins()}, {"{blocked}", app.blocked()}, {"{gone}", app.gone()}};
  for (const auto& [token, path] : folders) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + path.size()))
      text.replace(at, token.size(), path);
  }
  return text;
}

std::string describe(const std::vector<Node>& nodes) {
  std::string text;
  for (const Node& node : nodes) {
    text += std::string(static_cast<std::size_t>(node.depth) * 2, ' ') + node.role + " \"" + node.name + "\"";
    for (const std::string& state : node.states) text += " " + state;
    text += "\n";
  }
  return text;
}

// One session and one program for the whole table: the tree is read once.
class AccessibilityTree : public ::testing::TestWithParam<Expected> {
protected:
  static void SetUpTestSuite() {
    session_ = std::make_unique<ScreenReaderSession>();
    if (!session_->isReady() || !session_->isEnabled()) return;
    app_ = std::make_unique<RunningApp>(*session_);
    nodes_ = app_->treeWithResults();
  }
  static void TearDownTestSuite() {
    app_.reset();
    session_.reset();
  }
  void SetUp() override {
    if (!session_->isReady()) GTEST_SKIP() << "Xvfb or dbus-daemon is not available";
    ASSERT_TRUE(session_->isEnabled()) << "no accessibility bus: " << session_->enableError();
    ASSERT_FALSE(nodes_.empty()) << "the results never reached the accessibility bus:\n" << app_->standardError();
  }

  static inline std::unique_ptr<ScreenReaderSession> session_;
  static inline std::unique_ptr<RunningApp> app_;
  static inline std::vector<Node> nodes_;
};

bool hasStates(const Node& node, const Expected& expected) {
  return std::all_of(expected.states.begin(), expected.states.end(), [&](const std::string& s) { return node.states.count(s) > 0; }) &&
         std::none_of(expected.absentStates.begin(), expected.absentStates.end(),
                      [&](const std::string& s) { return node.states.count(s) > 0; });
}

TEST_P(AccessibilityTree, ControlIsNamedWithRoleAndState) {
  const Expected& expected = GetParam();
  const std::string name = withFolders(expected.name, *app_);
  // Several controls may share a name (one "Grant" per folder row, shown or not): the one in the
  // expected state, else the first, is checked.
  std::vector<const Node*> named;
  for (const Node& node : nodes_) {
    if (node.role == expected.role && node.name == name) named.push_back(&node);
  }
  ASSERT_FALSE(named.empty()) << "no " << expected.role << " \"" << name << "\" in\n" << describe(nodes_);
  const auto inState = std::find_if(named.begin(), named.end(), [&](const Node* node) { return hasStates(*node, expected); });
  const Node& found = **(inState != named.end() ? inState : named.begin());
  for (const std::string& state : expected.states) {
    EXPECT_TRUE(found.states.count(state)) << name << " is not " << state;
  }
  for (const std::string& state : expected.absentStates) {
    EXPECT_FALSE(found.states.count(state)) << name << " is " << state;
  }
  EXPECT_EQ(found.description.rfind(expected.descriptionStart, 0), 0u) << found.description;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AccessibilityTree, ::testing::ValuesIn(expectations),
                         [](const ::testing::TestParamInfo<Expected>& row) {
                           std::string name;
                           for (const char c : std::string(row.param.what))
                             if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
                           return name;
                         });

// Nothing on show reaches the screen reader without a name: the grain, the glows, the icons and
// the glyphs beside a text are hidden from it, and so are the frames around the kit's texts.
TEST_F(AccessibilityTree, NothingShownIsUnnamedOrDecorative) {
  const std::set<std::string> glyphs{"\u00B7", "\u2715", "\u26A0", "\u2714", "\u2139", "\u2197"};
  const std::set<std::string> containers{"application", "menu bar"};
  for (const Node& node : nodes_) {
    EXPECT_FALSE(glyphs.count(node.name)) << "a glyph is read: " << node.role << " \"" << node.name << "\"";
    EXPECT_NE(node.role, "image") << node.name;
    EXPECT_NE(node.role, "icon") << node.name;
    EXPECT_NE(node.role, "filler") << node.name;
    if (node.states.count("showing") && !containers.count(node.role)) {
      EXPECT_FALSE(node.name.empty()) << "an unnamed " << node.role << " is on show";
    }
  }
}

// Typed as a screen reader types: Tab gives the first control the focus the reader follows, and
// Ctrl+Q ends the program, which keeps its folder list.
TEST(AccessibilityKeyboard, TabFocusesTheFirstSwitchAndCtrlQQuits) {
  const ScreenReaderSession session;
  if (!session.isReady()) GTEST_SKIP() << "Xvfb or dbus-daemon is not available";
  ASSERT_TRUE(session.isEnabled()) << session.enableError();
  RunningApp app(session);
  ASSERT_FALSE(app.treeWithResults().empty()) << app.standardError();

  ASSERT_EQ(session.script({"keys", "Tab"}).exitStatus, 0);
  std::optional<Node> focused;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!focused && std::chrono::steady_clock::now() < deadline) {
    for (const Node& node : session.tree().value_or(std::vector<Node>{})) {
      if (node.states.count("focused") && node.role != "frame") focused = node;
    }
    if (!focused) std::this_thread::sleep_for(200ms);
  }
  ASSERT_TRUE(focused.has_value()) << "Tab focused nothing";
  EXPECT_EQ(focused->role, "check box");
  EXPECT_EQ(focused->name, app.plugins() + " is scanned. Switch off to skip it.");

  ASSERT_EQ(session.script({"keys", "ctrl+q"}).exitStatus, 0);
  EXPECT_EQ(app.exitStatus(60s), std::optional<int>(0)) << app.standardError();
  EXPECT_NE(app.storedSettings().find(app.plugins()), std::string::npos) << app.storedSettings();
}

} // namespace
} // namespace orvane
