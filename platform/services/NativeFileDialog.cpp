/*
 * Runs a desktop file chooser as a child process and reads the chosen path from its standard
 * output. OpenFile picks the tool, builds its arguments, connects a pipe and spawns it; the
 * returned object owns the process id and the pipe's read end. Poll collects output without
 * blocking and, once the child has ended, sorts its exit status into choice, cancel or failure.
 * The destructor ends a dialog that is still open.
 */
#include "platform/services/NativeFileDialog.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace {
// Unset means the environment decides; a value set here overrides the window system check, though
// a tool must still be on PATH.
std::optional<bool> g_allowed;

// The full path of an executable found on PATH; empty when there is none.
std::string FindTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        // A missing colon gives npos, which min turns into the end of the text. For
        // "/usr/bin:/bin" the ends are 8 and 13; the next start, 14, is past the size and stops
        // the loop.
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            // Directories can pass the X_OK test too, so the candidate must also be a regular
            // file.
            if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

bool WindowSystem() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// `patterns` as both tools take them: "*.png *.jpg".
std::vector<std::string> DialogArguments(const std::string& tool, const std::string& title,
                                         const std::string& startFolder, const std::string& filterName,
                                         const std::string& patterns) {
    const std::string name = std::filesystem::path(tool).filename();
    const char* home = std::getenv("HOME");
    const std::string folder = !startFolder.empty() ? startFolder : home ? home : ".";
    if (name == "kdialog")
        return {tool, "--title", title, "--getopenfilename", folder, patterns + "|" + filterName};
    // A trailing slash makes the dialog open the folder rather than propose a file name in it.
    return {tool, "--file-selection", "--title=" + title, "--filename=" + folder + "/",
            "--file-filter=" + filterName + " | " + patterns};
}
}  // namespace

void NativeFileDialog::SetAllowed(std::optional<bool> allowed) {
    g_allowed = allowed;
}

bool NativeFileDialog::Available() {
    // An explicit setting wins over the environment, in either direction.
    if (g_allowed.has_value() ? !*g_allowed : !WindowSystem()) return false;
    return !FindTool("zenity").empty() || !FindTool("kdialog").empty();
}

std::unique_ptr<NativeFileDialog> NativeFileDialog::OpenImage(const std::string& title,
                                                              const std::string& startFolder) {
    return OpenFile(title, "Images", "*.png *.PNG *.jpg *.jpeg *.JPG", startFolder);
}

std::unique_ptr<NativeFileDialog> NativeFileDialog::OpenFile(const std::string& title,
                                                             const std::string& filterName,
                                                             const std::string& patterns,
                                                             const std::string& startFolder) {
    if (!Available()) return nullptr;
    std::string tool = FindTool("zenity");
    if (tool.empty()) tool = FindTool("kdialog");
    const std::vector<std::string> args = DialogArguments(tool, title, startFolder, filterName, patterns);
    std::vector<char*> argv;
    // The pointers lead into `args`, which must stay unchanged until the spawn is done; the null
    // pointer below ends the list.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of other programs started by this process. The
    // duplicate made as the child's standard output does not inherit the flag, so it stays open
    // there.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or reading would never reach the end of the output
    // after the child exits.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return nullptr;
    }
    // Poll runs inside the frame loop, so a read with nothing waiting has to return at once. The
    // existing flags are read first so that they are kept.
    fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<NativeFileDialog> dialog(new NativeFileDialog());
    dialog->pid_ = pid;
    dialog->output_ = pipeFds[0];
    return dialog;
}

bool NativeFileDialog::Poll() {
    if (done_) return true;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(output_, chunk, sizeof chunk);
        // This covers the end of the output, an error and simply no data yet; the process state
        // below decides which step follows.
        if (n <= 0) break;
        // A path is short; anything longer than this is not an answer.
        if (buffer_.size() < 65536) buffer_.append(chunk, static_cast<size_t>(n));
    }
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    // Zero means the child is still running; what was read so far stays in the buffer for the next
    // call.
    if (r == 0) return false;
    done_ = true;
    // The process has been reaped and its id may be reused, so the destructor must not signal it.
    pid_ = -1;
    // The child may have written its answer between the first read loop and its exit, so the pipe
    // is drained once more before it is closed.
    for (ssize_t n; (n = read(output_, chunk, sizeof chunk)) > 0;)
        if (buffer_.size() < 65536) buffer_.append(chunk, static_cast<size_t>(n));
    close(output_);
    output_ = -1;
    // Exit 0 with a path is a choice; 1 is a cancel; anything else means the tool did not work.
    const int code = r > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    failed_ = code != 0 && code != 1;
    if (code == 0) {
        const size_t end = buffer_.find('\n');
        // The tool ends its answer with a line end, which is cut off: "/home/a/x.png\n" becomes
        // "/home/a/x.png". Without one, the whole buffer is taken.
        path_ = buffer_.substr(0, end);
    }
    return true;
}

NativeFileDialog::~NativeFileDialog() {
    if (output_ >= 0) close(output_);
    if (pid_ > 0) {
        // The editor went away while its dialog was open: end that dialog, which this object started.
        kill(pid_, SIGTERM);
        // Waiting reaps the child so that no zombie is left; it blocks until the tool has ended.
        waitpid(pid_, nullptr, 0);
    }
}
