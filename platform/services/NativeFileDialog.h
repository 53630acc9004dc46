#pragma once
#include <sys/types.h>
#include <memory>
#include <optional>
#include <string>

// An open-file dialog of the desktop, run through the standard tool it offers (zenity or kdialog) as
// a child process with an argument vector, never through a shell. The dialog runs beside the game:
// Poll() once a frame until it reports the answer.
class NativeFileDialog {
public:
    ~NativeFileDialog();
    NativeFileDialog(const NativeFileDialog&) = delete;
    NativeFileDialog& operator=(const NativeFileDialog&) = delete;

    // Starts a dialog for one image file; none when the desktop has no dialog tool (or dialogs are
    // off), so the caller falls back to its own browser.
    static std::unique_ptr<NativeFileDialog> OpenImage(const std::string& title,
                                                       const std::string& startFolder = {});
    // The same for any file the filter admits: `patterns` is a space-separated list such as "*.mid *.json".
    static std::unique_ptr<NativeFileDialog> OpenFile(const std::string& title, const std::string& filterName,
                                                      const std::string& patterns,
                                                      const std::string& startFolder = {});
    // Whether OpenImage may start a dialog at all: a window system and a tool on PATH, not in a
    // headless run.
    static bool Available();
    // Tests and headless runs switch dialogs on or off regardless of the environment.
    static void SetAllowed(std::optional<bool> allowed);

    // True once the dialog has ended; then path() holds the chosen file (empty when cancelled).
    bool Poll();
    bool failed() const { return failed_; }
    const std::string& path() const { return path_; }

private:
    NativeFileDialog() = default;

    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffer_;
    std::string path_;
    bool done_ = false;
    bool failed_ = false;
};
