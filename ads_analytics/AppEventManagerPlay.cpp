// AppEventManager: the events of runs, songs and tiles, the first-launch funnel, and the player-data
// connection.
#include <cmath>

#include "ads_analytics/AppEventCommonParameters.h"
#include "ads_analytics/AppEventManager.h"
#include "ads_analytics/AppEventNames.h"
#include "data/TileData.h"
#include "data/chart/SongData.h"
#include "platform/core/Time.h"
#include "progression/PlayerDataManager.h"
#include "progression/SessionData.h"

namespace {
using P = ParamType;
// The same key as in AppEventManager.cpp, repeated because each copy is local to its file; keep
// the two equal.
constexpr const char* JewelBefore = "PLAYER_JEWEL_BALANCE_BEFORE_EVENT";

PlayerDataManager* Player() {
    return PlayerDataManager::Instance();
}
// Gives the tempo the chart lists for this mode, or 0 when the song has no chart or the chart
// lacks the mode, so the event is still sent.
int BaseTempo(SongData& song, ModeType mode) {
    const Song* chart = song.GetSong();
    if (!chart) return 0;
    const auto it = chart->modeList.find(mode);
    return it == chart->modeList.end() ? 0 : it->second.bpm;
}
std::string YesNo(bool yes) {
    return yes ? "YES" : "NO";
}
void SetSong(AnalyticsParams& p, const SongData& song) {
    p.Set("SONG_NUMBER", song.id);
    p.Set("SONG_TITLE", song.GetSongEngTitle());
}
// Cleared means a best tier of at least 3: a best of 2 gives NO, 3 gives YES.
std::string EverCleared(const SongData& song) {
    return YesNo(Player()->GetBestTier(song.id) >= 3);
}
// Returns the stored count as it stands. Callers that report during or after a run take one off to
// leave that run out.
int PlayCount(const SongData& song) {
    return Player()->GetSongPlayCount(song.id);
}
}  // namespace

void AppEventManager::SendAppEventGameStarted(SongData& song, ModeType mode,
                                              LobbySonButtonPlacement startList) {
    AnalyticsParams p;
    AppEventCommonParameters::SetCommonParamList(
        p, {P::PLAYER_LEVEL, P::PLAYER_TOTAL_PLAY_COUNT, P::PLATFORM, P::PLAYER_ID, P::SESSION_COUNT_PLAY,
            P::PLAYER_DAYS_SINCE_INSTALL, P::IS_SOUND_ON, P::TILE, P::COUNT_UNLOCKED_SONGS,
            P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    p.Set("BPM_BASE", BaseTempo(song, mode));
    p.Set("START_LIST", ReplaceUnderBar(LobbySonButtonPlacementName(startList)));
    p.Set("DID_EVER_CLEAR_BEFORE", EverCleared(song));
    SetSong(p, song);
    // Sent without a correction, so it must be called before the current run is added to the
    // count; otherwise the number is one too high.
    p.Set("PLAY_COUNT_THIS_SONG_BEFORE", PlayCount(song));
    p.Set(JewelBefore, Player()->GetJewelCount());
    SendAppEvent("GAME_STARTED", 1, p);
}

void AppEventManager::SendAppEventGameContinued(SongData& song, ModeType mode, int tier, int continuedSoFar,
                                                float currentTempo, ContinueCostType costType,
                                                int costInJewels) {
    AnalyticsParams p;
    AppEventCommonParameters::SetCommonParamList(
        p,
        {P::PLAYER_LEVEL, P::PLAYER_TOTAL_PLAY_COUNT, P::PLAYER_ID, P::PLATFORM, P::PLAYER_DAYS_SINCE_INSTALL,
         P::IS_SOUND_ON, P::TILE, P::COUNT_UNLOCKED_SONGS, P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    p.Set("END_STATE", EndState(tier));
    p.Set("COUNT_CONTINUED_SO_FAR", continuedSoFar);
    // The fraction is cut off, not rounded: a tempo of 127.9 is reported as 127.
    p.Set("BPM_Current", static_cast<int32_t>(std::trunc(currentTempo)));
    p.Set("BPM_BASE", BaseTempo(song, mode));
    SetSong(p, song);
    p.Set("COST_TYPE", ReplaceUnderBar(ContinueCostTypeName(costType)));
    p.Set("COST_IN_JEWELS", costInJewels);
    p.Set("DID_EVER_CLEAR_BEFORE", EverCleared(song));
    // By now the count is expected to include the current run, so one is removed. On the fifth
    // play the stored 5 becomes 4, the same figure the started event gave.
    p.Set("PLAY_COUNT_THIS_SONG_BEFORE", PlayCount(song) - 1);
    SendAppEvent("GAME_CONTINUED", 1, p);
}

void AppEventManager::SendAppEventGameEnded(SongData& song, ModeType mode, int tier, int jewelRewarded,
                                            int continued, int score, float finalTempo) {
    AnalyticsParams p;
    AppEventCommonParameters::SetCommonParamList(
        p, {P::PLAYER_LEVEL, P::PLAYER_TOTAL_PLAY_COUNT, P::SESSION_COUNT_PLAY, P::PLATFORM, P::PLAYER_ID,
            P::PLAYER_DAYS_SINCE_INSTALL, P::IS_SOUND_ON, P::TILE, P::COUNT_UNLOCKED_SONGS,
            P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    p.Set("END_STATE", EndState(tier));
    // ModeType::Fast is the one mode reported as infinite; the others give NO.
    p.Set("IS_INFINITE_MODE", YesNo(mode == ModeType::Fast));
    p.Set("JEWEL_REWARDED", jewelRewarded);
    p.Set("DID_COUNTINUE", YesNo(continued > 0));
    p.Set("COUNT_CONTINUED", continued);
    p.Set("SCORE", score);
    // Asked of the player data while the event is built, so the answer depends on the records as
    // they stand at the call.
    p.Set("IS_HIGH_SCORE", YesNo(Player()->IsBestScore(mode, song.id, score)));
    p.Set("BPM_FINAL", static_cast<int32_t>(std::trunc(finalTempo)));
    p.Set("BPM_BASE", BaseTempo(song, mode));
    SetSong(p, song);
    // Leaves out the run that has just ended, as in the continued event, so all three events of
    // one run give the same number.
    p.Set("PLAY_COUNT_THIS_SONG_BEFORE", PlayCount(song) - 1);
    SendAppEvent("GAME_ENDED", 1, p);
}

// The caller passes both ends of the change, so the event does not depend on whether the new
// selection is stored yet. The common list leaves TILE out because the pair below covers it.
void AppEventManager::SendAppEventTileChanged(SelectTileType fromType, int fromIndex, SelectTileType toType,
                                              int toIndex) {
    AnalyticsParams p;
    AppEventCommonParameters::SetCommonParamList(
        p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_TOTAL_PLAY_COUNT, P::SESSION_COUNT_PLAY,
            P::PLAYER_DAYS_SINCE_INSTALL, P::IS_SOUND_ON, P::FAVORITE_SONG_TITLE, P::COUNT_UNLOCKED_SONGS,
            P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    // Going from custom tile 2 to standard tile 5 is reported as 10002 and then 5.
    p.Set("TILE_TYPE_BEFORE",
          AppEventCommonParameters::TileNumber(fromType == SelectTileType::Custom, fromIndex));
    p.Set("TILE_TYPE_NEW", AppEventCommonParameters::TileNumber(toType == SelectTileType::Custom, toIndex));
    p.Set(JewelBefore, Player()->GetJewelCount());
    SendAppEvent("TILE_CHANGED", 1, p);
}

void AppEventManager::SendAppEventTileUnlocked(const TileData& tile, EarnedBy earnedBy) {
    AnalyticsParams p;
    AppEventCommonParameters::SetCommonParamList(
        p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_LEVEL, P::PLAYER_TOTAL_PLAY_COUNT,
            P::PLAYER_DAYS_SINCE_INSTALL, P::IS_SOUND_ON, P::TILE, P::FAVORITE_SONG_TITLE,
            P::COUNT_UNLOCKED_SONGS, P::COUNT_UNLOCKED_TILES, P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    p.Set("TILE_NAME", tile.tileName);
    p.Set("TILE_NUMBER", tile.id);
    p.Set("COST_TYPE", ReplaceUnderBar(UnlockTypeName(tile.unlockType)));
    p.Set("GET_TILE_WHERE", ReplaceUnderBar(EarnedByName(earnedBy)));
    // A price counts only for a tile bought with jewels. For other unlock types 0 is sent, even if
    // the tile has a price set.
    p.Set("COST_IN_JEWELS", tile.unlockType == UnlockType::Jewel ? tile.price : 0);
    SendAppEvent("TILE_UNLOCKED", 1, p);
}

// The unlocked-song count is read here, so whether it includes this song depends on the unlock
// being stored before the call.
void AppEventManager::SendAppEventSongUnlocked(const SongData& song, LobbySonButtonPlacement unlockList) {
    AnalyticsParams p;
    AppEventCommonParameters::SetCommonParamList(
        p, {P::PLAYER_LEVEL, P::PLAYER_ID, P::PLATFORM, P::PLAYER_TOTAL_PLAY_COUNT,
            P::PLAYER_DAYS_SINCE_INSTALL, P::IS_SOUND_ON, P::TILE, P::FAVORITE_SONG_TITLE,
            P::COUNT_UNLOCKED_SONGS, P::DID_PLAYER_EVER_WATCH_REWARD_AD});
    SetSong(p, song);
    p.Set("COST_TYPE", ReplaceUnderBar(UnlockTypeName(song.unlock)));
    p.Set("UNLOCK_LIST", ReplaceUnderBar(LobbySonButtonPlacementName(unlockList)));
    // The same rule as for tiles: the price is sent only for jewel unlocks, otherwise 0.
    p.Set("COST_IN_JEWELS", song.unlock == UnlockType::Jewel ? song.price : 0);
    SendAppEvent("SONG_UNLOCKED", 1, p);
}

void AppEventManager::SendAppEventSongListen(const SongData& song, bool isUnlocked) {
    AnalyticsParams p;
    AppEventCommonParameters::SetCommonParamList(
        p, {P::PLAYER_ID, P::PLATFORM, P::PLAYER_TOTAL_PLAY_COUNT, P::PLAYER_DAYS_SINCE_INSTALL,
            P::IS_SOUND_ON, P::COUNT_UNLOCKED_SONGS});
    SetSong(p, song);
    // Sent as a plain bool, not as the YES or NO text that other yes-or-no parameters use.
    p.Set("IS_UNLOCKED", isUnlocked);
    SendAppEvent("SONG_LISTEN", 1, p);
}

// Sends a step at most once per manager, and only during the player's first session. The steps
// already sent are kept in pastStep, in memory, in the order they were reached.
void AppEventManager::SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps step,
                                                     const std::string& param) {
    // Checked before the step is recorded, so a call outside the first session leaves pastStep
    // unchanged.
    if (!Player()->IsFirstPlay()) return;
    for (const auto past : pastStep)
        if (past == step) return;
    // Recorded before sending, so a repeated call for the same step stops at the loop above.
    pastStep.push_back(step);
    AnalyticsParams p;
    AppEventCommonParameters::SetCommonParamList(
        p, {P::PLAYER_TOTAL_PLAY_COUNT, P::IS_SOUND_ON, P::PLAYER_ID, P::PLATFORM});
    // operator[] adds an empty text for a step that is not in the map, so a new step also needs an
    // entry in Awake.
    p.Set("STEP", IntialLaunchFunnel_Steps_Dic[step]);
    p.Set("PARAMETER", param.empty() ? std::string("N/A") : param);
    const SongData* song = SessionData::gameSong;
    // Before a song is chosen, as at the age gate, the number is -1 and the title "N/A", so the
    // parameters are present in each funnel event.
    p.Set("SONG_NUMBER", song ? song->id : -1);
    p.Set("SONG_TITLE", song ? song->GetSongEngTitle() : std::string("N/A"));
    const float sinceLaunch = Time::realtimeSinceStartup();
    // The parameter holds whole seconds while the event's value keeps the fraction: 12.8 seconds
    // gives 12 here and 12.8 as the sum.
    p.Set("TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS", static_cast<int32_t>(sinceLaunch));
    SendAppEvent("INITIAL_LAUNCH_FUNNEL", sinceLaunch, p);
}

void AppEventManager::ConnectPlayerDataHooks() {
    // Once per player-data manager, however often start-up runs.
    static Ref<PlayerDataManager> connected;
    // Without this check a second call would add the listeners again and each change would be
    // reported twice. A new player-data manager fails the comparison and gets its own listeners.
    if (connected.get() == Player()) return;
    connected = Player();
    PlayerDataHooks& hooks = Player()->hooks;
    // The listeners capture nothing and look up the event manager when they run, so they do not
    // hold on to the one that existed at connection. The jewel hooks must be raised after the
    // balance changes, since the events work out the earlier balance from the current one.
    hooks.jewelGained.AddListener([](int amount, EarnedBy by, float, float, float) {
        AppEventManager::Instance()->SendAppEventJewelEarned(amount, by);
    });
    hooks.jewelUsed.AddListener([](int amount, ConsumedBy by, int) {
        AppEventManager::Instance()->SendAppEventJewelConsumed(amount, by);
    });
    hooks.songUnlocked.AddListener([](const SongData& song, LobbySonButtonPlacement placement) {
        AppEventManager* events = AppEventManager::Instance();
        // Sent for each unlock, while the funnel step that follows drops itself after the first
        // one and outside the first session.
        events->SendAppEventSongUnlocked(song, placement);
        events->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_08FirstTimeUnlockSong,
                                               std::to_string(song.id));
    });
    hooks.tileUnlocked.AddListener([](const TileData& tile, EarnedBy by) {
        AppEventManager::Instance()->SendAppEventTileUnlocked(tile, by);
    });
    // Both ends of the change come from the hook, so the old tile is known even after the new one
    // has been selected.
    hooks.tileChanged.AddListener(
        [](SelectTileType fromType, int fromIndex, SelectTileType toType, int toIndex) {
            AppEventManager::Instance()->SendAppEventTileChanged(fromType, fromIndex, toType, toIndex);
        });
}
