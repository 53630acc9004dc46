#pragma once
#include <vector>

#include "lobby/DynamicScroll.h"
#include "platform/core/Object.h"

class GameObject;
class SongData;
class Text;
struct ObjectTemplate;

// The lobby's song list: every song in table order ending with a coming-soon element, or only the
// player's favourites. A level-up redraws the visible buttons (locks may open); on a return from a
// game the list opens centred on the song just played.
class SongListScroll : public DynamicScroll<SongData*> {
public:
    enum class TapType { Music = 0, Favorite = 1 };
    // Room above the first button so its playing rim is not clipped by the viewport.
    static constexpr float kTopInset = 12;

    TapType tapType = TapType::Music;
    const ObjectTemplate* songButtonTemplate = nullptr;
    const ObjectTemplate* comingSoonTemplate = nullptr;
    Ref<Text> textScrollEmpty;
    Ref<GameObject> crossPromotionBanner;

    void SetSongList_Total();
    void SetSongList_Favorite();
    void ActiveTapTotal(bool isOn);
    void ActiveTapFavorite(bool isOn);
    // The third tab: the list is shown exactly while that tab is off.
    void ActiveTapMission(bool isOn);
    // Lays the all-songs tab out again once the cross-promotion banner's picture has arrived.
    void RefreshBannerSpace();

    void Start() override;
    void OnDestroy() override;

private:
    // Height the cross-promotion banner takes above the first row, 0 while it has nothing to show.
    float BannerSpace() const;

    std::vector<SongData*> songs_;
    std::vector<SongData*> favorites_;
    bool subscribed_ = false;
};
