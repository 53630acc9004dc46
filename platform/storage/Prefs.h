#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/BackgroundWriter.h"

// One store of keyed texts and integers. A key holds either a text or an integer; reading it as the
// other kind gives the default, as does a missing key.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    // The stored value of `key` as JSON text, whatever its kind; empty for a missing key.
    std::string GetValueText(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Makes the current contents durable; true when they are (or nothing needed writing).
    virtual bool Save() = 0;
    // Starts making the current contents durable and returns at once; Writing() holds until that has
    // finished, then LastWriteOk() tells how it went. A store without a disk saves at once.
    virtual void SaveInBackground() { lastWriteOk = Save(); }
    virtual bool Writing() const { return false; }
    virtual bool LastWriteOk() const { return lastWriteOk; }
    // Waits for a background save to finish (tests, and before the store is replaced).
    virtual void WaitForWrites() {}

protected:
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    bool dirty = false;
    bool lastWriteOk = true;
};

// Keeps everything in memory; used by tests and when no data folder is available.
class MemoryPrefsStore final : public PrefsStore {
public:
    bool Save() override;
};

// One JSON object file, "prefs.json", in a folder. Saving writes a temporary file, flushes it to
// disk and renames it over the old one, which is kept as "prefs.json.bak". A file that cannot be
// read is renamed aside with a time stamp (never deleted) and the backup is used instead.
class FilePrefsStore final : public PrefsStore {
public:
    static constexpr const char* FileName = "prefs.json";

    explicit FilePrefsStore(std::string folder);
    ~FilePrefsStore() override;
    bool Save() override;
    // The text is made here; the disk is written on the writer's thread.
    void SaveInBackground() override;
    bool Writing() const override { return writer.Busy(); }
    bool LastWriteOk() const override { return writer.LastOk(); }
    void WaitForWrites() override { writer.Wait(); }

    const std::string& FilePath() const { return path; }
    // Files set aside while loading, for the caller to mention; empty after a clean load.
    const std::vector<std::string>& SetAsideFiles() const { return setAside; }

private:
    void Load();
    // Empty when `file` was read into the store; otherwise why it could not be.
    std::string TryRead(const std::string& file);
    bool SetAside(const std::string& file, const std::string& reason);
    std::string ContentsText() const;
    // Null when `text` was written; otherwise the step that failed, with errno set.
    const char* WriteOut(const std::string& text);
    // WriteOut with the failure said on stderr.
    bool WriteAndReport(const std::string& text);
    void ReportRefusal(const std::string& why) const;

    std::string folder;
    std::string path;
    std::vector<std::string> setAside;
    // Touched by WriteOut only, which runs on the writer's thread or while that thread is idle.
    bool mainUnreadable = false;
    // Last, so it is joined before the members its writes use are gone.
    BackgroundWriter writer;
};

// The program's key-value store. Starts as a memory store; the app switches it to the file store of
// its data folder at start-up.
class Prefs {
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static std::string GetValueText(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
    static void SaveInBackground();
    static bool Writing();
    static bool LastWriteOk();
    static void WaitForWrites();

    static void UseStore(std::unique_ptr<PrefsStore> store);
    static void UseMemoryStore();
    static void UseFileStore(const std::string& folder);
    static PrefsStore& Store();
};
