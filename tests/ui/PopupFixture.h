#pragma once
#include <string>
#include <vector>

#include "audio/EffectManager.h"
#include "audio/SoundManager.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "progression/PlayerDataManager.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/JewelMainUI.h"
#include "ui/PlayerDataDisplays.h"
#include "ui/Popup.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"
#include "ui/UserLevelMainUI.h"

// A scene controller that notes the back key reaching the scene and places the displays as the lobby
// (shown) or the game (hidden) does.
class PopupProbeScene : public SceneClass {
public:
    explicit PopupProbeScene(SceneType t = SceneType::Lobby) : SceneClass(t) {}
    int escapes = 0;
    void OnPressEscapeButton() override { ++escapes; }
    void SetUILayer() override { sceneType == SceneType::Game ? HideDisplays() : ShowDisplays(); }
};

// A popup that records its steps into a shared log, under a name of its own.
class ProbePopup : public Popup {
public:
    std::string label = "?";
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& what) {
        if (log) log->push_back(label + ":" + what);
    }
    void OnOpenAnimationStart() override { Note("animStart"); }
    void OnOpenAnimationEnd() override { Note("animEnd"); }
    void OnPopupShow() override {
        Note("show");
        Popup::OnPopupShow();
    }
};

// The managers on a kept root with the popup layer and the displays, English texts, a level table
// (30, 40, 50, ... EXP) whose rows can carry rewards, a probe lobby controller and recorded sounds.
class PopupFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Prefs::UseMemoryStore();
        AudioMixer::SetRecorder(&recorder);
        GameObject* root = GameObject::Create("Managers");
        GameObject::DontDestroyOnLoad(root);
        root->AddComponent<UIManager>();
        control = root->AddComponent<SceneControlManager>();
        data = root->AddComponent<GameDataManager>();
        texts = root->AddComponent<LocalizingStringManager>();
        texts->SetLanguage(SystemLanguage::English);
        player = root->AddComponent<PlayerDataManager>();
        root->AddComponent<SoundManager>();
        root->AddComponent<EffectManager>();
        PlayerDataDisplays::Install(root);
        popups = PopupManager::Instance();
        SetLevels({});
        player->userData.levelData.userLevel = 1;
        player->userData.levelData.userExp = 0;
        player->userData.commonData.jewel = 100;
        scene = GameObject::Create("SceneLobby")->AddComponent<PopupProbeScene>();
        Frames(1);
    }
    void TearDown() override {
        AudioMixer::SetRecorder(nullptr);
        PopupManager::SetTraceCallback(nullptr);
        UiFixture::TearDown();
        Prefs::UseMemoryStore();
    }

    struct LevelRewards {
        int level;
        std::vector<RewardData> rewards;
    };
    // Levels 1..6 needing 20 + 10 × level EXP; the listed rows carry rewards.
    void SetLevels(const std::vector<LevelRewards>& withRewards) {
        LevelSheet levels;
        for (int level = 1; level <= 6; ++level) {
            LevelSheetData r;
            r.Level = level;
            r.Nextexp = 20 + 10 * level;
            for (const LevelRewards& w : withRewards) {
                if (w.level != level) continue;
                if (w.rewards.size() > 0) {
                    r.REWARDTYPE1 = w.rewards[0].rewardType;
                    r.Rewardamount1 = w.rewards[0].amount;
                }
                if (w.rewards.size() > 1) {
                    r.REWARDTYPE2 = w.rewards[1].rewardType;
                    r.Rewardamount2 = w.rewards[1].amount;
                }
            }
            levels.dataArray.push_back(r);
        }
        data->SetLevelData(levels);
    }

    // A probe popup standing in for a kind whose own popup is not built here (the tile gacha). The
    // settings the manager reads while opening (overlap, dimming colour) come with its template.
    ProbePopup* OpenProbe(const std::string& label, bool overlap = false,
                          std::function<void()> closeEvent = nullptr) {
        PopupList::Instance()->dicPopupList[kProbeType] = ProbeTemplate(label, overlap, &log);
        return popups->Open<ProbePopup>(kProbeType, std::move(closeEvent));
    }
    // Each label dims with a colour of its own.
    static Color ProbeColor(const std::string& label) {
        return Color(static_cast<float>(label[0] % 7) / 7, 0.2f, 0.4f, 0.5f);
    }
    static const ObjectTemplate* ProbeTemplate(const std::string& label, bool overlap,
                                               std::vector<std::string>* log) {
        const std::string name = "Probe" + label + (overlap ? "Overlap" : "");
        return ObjectGenerator::RegisterTemplate(name, [=](GameObject* parent) {
            GameObject* root = GameObject::Create(name, parent);
            root->transform()->StretchToParent();
            GameObject* panel = GameObject::Create("Panel", root);
            panel->transform()->Place({0.5f, 0.5f}, {400, 300});
            panel->AddComponent<Image>()->raycastTarget = true;
            auto* p = root->AddComponent<ProbePopup>();
            p->label = label;
            p->log = log;
            p->canOverlapPopup = overlap;
            p->colorBackBlock = ProbeColor(label);
            return root;
        });
    }
    static bool Active(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    int BackBlockIndex() const { return popups->backBlockPanel->gameObject()->GetSiblingIndex(); }

    static constexpr PopupType kProbeType = PopupType::PopupTileGacha;
    SceneControlManager* control = nullptr;
    GameDataManager* data = nullptr;
    LocalizingStringManager* texts = nullptr;
    PlayerDataManager* player = nullptr;
    PopupManager* popups = nullptr;
    PopupProbeScene* scene = nullptr;
    std::vector<std::string> log;
    AudioRecorder recorder{[] { return Time::frameCount(); }};
};
