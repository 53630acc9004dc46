#include "progression/PlayerDataManager.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>

#include "data/GameDataManager.h"
#include "platform/core/Time.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonDepth.h"
#include "platform/storage/Prefs.h"

namespace {
// Sums that would leave 32 bits stop at the limit instead.
int32_t SaturatingAdd(int32_t a, int64_t b) {
    // b is 64-bit so that a caller can pass a negated 32-bit amount: the smallest int has no
    // positive counterpart in 32 bits.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void PlayerDataManager::Awake() {
    // The order matters: SetTimeData shifts the loaded dates, and SetDailyData compares the
    // shifted pair.
    LoadData();
    SetTimeData();
    SetDailyData();
}

void PlayerDataManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveData();
        pauseTime = DateTime::Now();
        return;
    }
    // A pauseTime still in year 1 means no pause was recorded, so a resume call without one does
    // not move the access dates.
    if (pauseTime.year > 1 &&
        DateTime::Now().TotalSeconds() - pauseTime.TotalSeconds() >= ReturnAccessSeconds) {
        SetTimeData();
    }
}

void PlayerDataManager::OnApplicationQuit() {
    SaveData();
}

void PlayerDataManager::LoadData() {
    userData = UserData();
    recordSafe = true;
    const std::string stored = StoredRecordText();
    if (stored.empty()) return;
    // A value of another kind than text is unreadable however it looks: the record is always stored
    // as text, so something else wrote it.
    const bool isText = !Prefs::GetString(UserDataKey, "").empty();
    const auto json = isText ? JsonDepth::Parse<nlohmann::ordered_json>(stored) : std::nullopt;
    if (!json || !json->is_object()) {
        recordSafe = KeepBadRecordAside(stored);
        return;
    }
    userData.ReadJson(*json);
}

std::string PlayerDataManager::StoredRecordText() {
    if (!Prefs::HasKey(UserDataKey)) return {};
    const std::string text = Prefs::GetString(UserDataKey, "");
    if (!text.empty()) return text;
    // A stored value that is no text (an object, a number): its JSON form is what gets kept aside.
    const std::string value = Prefs::GetValueText(UserDataKey);
    return value == "\"\"" ? std::string() : value;
}

bool PlayerDataManager::KeepBadRecordAside(const std::string& text) {
    const std::string stamp = DateTime::Now().ToText();
    std::string name = "UserData-unreadable-" + stamp.substr(0, 10) + "-" + stamp.substr(11, 2) +
                       stamp.substr(14, 2) + stamp.substr(17, 2) + ".txt";
    const std::string path = DataFolder::FilePath(name);
    bool kept = false;
    if (!path.empty()) {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << text;
        kept = static_cast<bool>(out.flush());
    }
    if (kept) {
        std::fprintf(stderr,
                     "keyfall: the saved progress could not be read; started anew and kept it as %s\n",
                     path.c_str());
    } else {
        std::fprintf(stderr,
                     "keyfall: the saved progress could not be read and could not be kept aside; "
                     "started anew without saving over it\n");
    }
    return kept;
}

bool PlayerDataManager::SaveData() {
    if (!PutRecordInStore()) return false;
    if (Prefs::Save()) {
        saveFailing = false;
        return true;
    }
    ReportSaveFailure();
    return false;
}

bool PlayerDataManager::PutRecordInStore() {
    // A second manager that is not the recorded instance must not overwrite the real record.
    if (InstanceIfExists() != this) return false;
    savePending = false;
    // An unreadable record that could not be copied aside stays the only copy of the old progress;
    // saving over it (and rotating it into the backup) would lose it.
    if (!recordSafe && !(recordSafe = KeepBadRecordAside(StoredRecordText()))) {
        ReportSaveFailure();
        return false;
    }
    Prefs::SetString(UserDataKey, userData.ToText());
    return true;
}

void PlayerDataManager::ReportSaveFailure() {
    if (saveFailing) return;
    saveFailing = true;
    std::fprintf(stderr, "keyfall: progress was not saved; it will be tried again at the next save\n");
    hooks.saveFailed.Invoke();
}

void PlayerDataManager::SaveSoon() {
    ScheduleSave(Time::timeAsDouble());
}

void PlayerDataManager::SaveWhenRested() {
    const double rested = Time::timeAsDouble() + StrokeRestSeconds;
    ScheduleSave(savePending && saveDueAt <= Time::timeAsDouble() ? saveDueAt : rested);
}

bool PlayerDataManager::IsSaveDue() const {
    return savePending && saveDueAt <= Time::timeAsDouble();
}

void PlayerDataManager::ScheduleSave(double dueAt) {
    if (InstanceIfExists() != this) return;
    saveDueAt = dueAt;
    savePending = true;
    if (!pendingSave.IsRunning()) pendingSave = StartSequence(SaveWhenDue());
}

Sequence PlayerDataManager::SaveWhenDue() {
    // The due time may move while this waits (a later stroke pushes a rested save on), and a save from
    // elsewhere (going to the background) may take the request first. Saving in a later frame than
    // the one that asked puts every change of that frame into one save.
    while (savePending) {
        co_await NextFrame{};
        if (!savePending || Time::timeAsDouble() < saveDueAt) continue;
        if (!PutRecordInStore()) continue;
        // The frame only makes the text; the disk is written beside the frames that follow.
        Prefs::SaveInBackground();
        while (Prefs::Writing()) co_await NextFrame{};
        if (Prefs::LastWriteOk())
            saveFailing = false;
        else
            ReportSaveFailure();
    }
}

void PlayerDataManager::SetTimeData() {
    UserCommonData& common = userData.commonData;
    const DateTime now = DateTime::Now();
    if (common.CurrentAccessTimeUnreadable()) {
        // A damaged access date is no first start: count this one as a return on the same day, so the
        // register date and the day's spins stay as stored.
        common.SetLastAccessTime(now);
        common.SetCurrentAccessTime(now);
        if (common.RegisterTime() == DateTime::MinValue()) common.SetRegisterTime(now);
        return;
    }
    common.SetLastAccessTime(common.CurrentAccessTime());
    common.SetCurrentAccessTime(now);
    if (IsFirstPlay()) common.SetRegisterTime(now);
}

void PlayerDataManager::SetDailyData() {
    // A gap of 0 or less, from the same day or a clock set back, keeps the daily data.
    if (GetDaySinceLastAccess() > 0) userData.dailyData = UserDailyData();
}

bool PlayerDataManager::IsFirstPlay() const {
    return userData.commonData.LastAccessTime().year == 1;
}

int PlayerDataManager::GetDaySinceLastAccess() const {
    return GetDayGap(userData.commonData.LastAccessTime(), userData.commonData.CurrentAccessTime());
}

int PlayerDataManager::GetDaySinceRegister() const {
    return GetDayGap(userData.commonData.RegisterTime(), userData.commonData.CurrentAccessTime());
}

int PlayerDataManager::GetDayGap(const DateTime& timeBefore, const DateTime& timeAfter) {
    // A date in a later year than "after" (the clock was set back across a year) gives no gap; within
    // a year the difference may be negative. Leap days count, so 31 December of a leap year to
    // 1 January is one day.
    if (timeAfter.year < timeBefore.year) return 0;
    const auto dayNumber = [](const DateTime& t) {
        return DateTime::Make(t.year, t.month, t.day).TotalSeconds() / 86400;
    };
    return static_cast<int>(dayNumber(timeAfter) - dayNumber(timeBefore));
}

void PlayerDataManager::AddRewardAdCompleteCount() {
    userData.commonData.rewardAdCompleteCount = SaturatingAdd(userData.commonData.rewardAdCompleteCount, 1);
    SaveSoon();
}

int PlayerDataManager::GetRewardAdCompleteCount() const {
    return userData.commonData.rewardAdCompleteCount;
}

void PlayerDataManager::AddEvent(EventType type, DataChangeEvent action) {
    eventList[type].push_back(Subscription{std::move(action), nextSerial++});
}

void PlayerDataManager::RemoveEvent(EventType type, const DataChangeEvent& action) {
    const auto entry = eventList.find(type);
    if (entry == eventList.end()) return;
    auto& list = entry->second;
    // Searches from the newest entry, so an action added twice loses one entry per call, the later
    // one first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->action == action) {
            // The base() of a reverse iterator points one element further on; stepping once first
            // makes erase hit the match itself.
            list.erase(std::next(it).base());
            return;
        }
    }
}

void PlayerDataManager::PlayEvent(EventType type) {
    const auto entry = eventList.find(type);
    if (entry == eventList.end() || entry->second.empty()) return;
    // Listeners may subscribe or unsubscribe while being called: call the ones present when the
    // event was raised, skipping any removed in the meantime (its receiver may be gone).
    const std::vector<Subscription> snapshot = entry->second;
    for (const Subscription& s : snapshot) {
        // Looked up again for each listener, as the calls before may have changed the list. A
        // listener removed and added again has a new serial, so it waits for the next event.
        const auto& now = eventList[type];
        const bool present =
            std::any_of(now.begin(), now.end(), [&](const Subscription& c) { return c.serial == s.serial; });
        if (present) s.action();
    }
}

int PlayerDataManager::GetJewelCount() const {
    return userData.commonData.jewel;
}
int PlayerDataManager::GetLevel() const {
    return userData.levelData.userLevel;
}
int PlayerDataManager::GetExp() const {
    return userData.levelData.userExp;
}

void PlayerDataManager::GainJewel(int gainAmount, EarnedBy earnedBy, float effectStartX, float effectStartY,
                                  float effectDelay) {
    userData.commonData.jewel = SaturatingAdd(userData.commonData.jewel, gainAmount);
    SaveSoon();
    hooks.jewelGained.Invoke(gainAmount, earnedBy, effectStartX, effectStartY, effectDelay);
    PlayEvent(EventType::Jewel_Change);
}

void PlayerDataManager::UseJewel(int useAmount, ConsumedBy consumedBy) {
    userData.commonData.jewel = SaturatingAdd(userData.commonData.jewel, -static_cast<int64_t>(useAmount));
    SaveSoon();
    hooks.jewelUsed.Invoke(useAmount, consumedBy, userData.commonData.jewel);
    PlayEvent(EventType::Jewel_Change);
}

void PlayerDataManager::GainEXP(int exp) {
    const GameDataManager* data = GameDataManager::Instance();
    UserLevelData& level = userData.levelData;
    const int maxLevel = data->GetMaxLevel();
    level.userExp = SaturatingAdd(level.userExp, exp);
    if (level.userLevel == maxLevel)
        level.userExp = std::min(level.userExp, data->GetNextExp(level.userLevel));
    bool gained = false;
    while (level.userExp >= data->GetNextExp(level.userLevel) && level.userLevel < maxLevel) {
        level.userExp =
            SaturatingAdd(level.userExp, -static_cast<int64_t>(data->GetNextExp(level.userLevel)));
        level.userLevel += 1;
        gained = true;
    }
    SaveSoon();
    PlayEvent(EventType::Exp_Change);
    if (!gained) return;
    PlayEvent(EventType::Level_Up);
    const LevelData* reached = data->levelDataList.Find(level.userLevel);
    hooks.levelGained.Invoke(reached ? *reached : LevelData{level.userLevel, 0, {}});
}

void PlayerDataManager::GainReward(const RewardData& reward, EarnedBy earnedBy, float effectStartX,
                                   float effectStartY, float effectDelay) {
    // The start point and delay matter for jewels alone, and the EXP case also drops earnedBy.
    switch (reward.rewardType) {
        case RewardType::Jewel:
            GainJewel(reward.amount, earnedBy, effectStartX, effectStartY, effectDelay);
            break;
        case RewardType::Exp:
            GainEXP(reward.amount);
            break;
        case RewardType::Puzzle:
            GainPuzzle(reward.amount, earnedBy);
            break;
        case RewardType::None:
            break;
    }
}

void PlayerDataManager::GainPuzzle(int amount, EarnedBy earnedBy) {
    hooks.puzzleGained.Invoke(amount, earnedBy);
}
