#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/OrboCPData.h"
#include "online/OrboXPMSource.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

class IOrboCrossPromotionObserver;
class Texture2D;

// The cross-promotion manager: asks the promotion service once per run whether a promotion is on,
// keeps its images in the data folder keyed by the service's table version, and hands them to the
// image components that registered for them.
class OrboCrossPromotion : public MonoSingleton<OrboCrossPromotion> {
public:
    static constexpr const char* RequestPath = "/xpm/get_xpm_info";
    // The promotion's description is a few hundred bytes; a banner picture a few hundred kilobytes.
    static constexpr size_t MaxDataAnswerBytes = 64u << 10;
    static constexpr size_t MaxImageAnswerBytes = 4u << 20;
    static constexpr const char* VersionKey = "OrboXPMVer";
    // Downloaded images live in this folder of the data folder, apart from the program's own files,
    // so no name the service sends can reach the prefs or anything else kept there.
    static constexpr const char* ImageFolder = "CrossPromotion";

    // The application key sent to the service (the build's cross-promotion key).
    std::string APP_KEY;
    bool IsEnable = false;
    bool IsCompleted = false;
    OrboCPData data;
    std::shared_ptr<Texture2D> textureIcon;
    std::shared_ptr<Texture2D> textureBanner;
    std::shared_ptr<Texture2D> texturePopup;
    std::vector<OrboXPMSource> listEnableSource{OrboXPMSource::Banner};

    void LoadData();
    // How many answers (or cached pictures) a worker is reading now; the frames go on meanwhile.
    int AnswersBeingRead() const { return answersBeingRead; }
    void AddObserver(IOrboCrossPromotionObserver* obj);
    std::shared_ptr<Texture2D> GetTexture(OrboXPMSource source) const;
    void OnPressBanner(OrboXPMSource xpmSource);

    // Where a source's image file of the given outside name is kept; empty when the name is unusable.
    static std::string ImagePath(const std::string& outsideName);
    // "IconName", "BannerName", "PopupName": the key holding the file name last saved for a source.
    static std::string NameKey(OrboXPMSource source);

    void Awake() override;
    void Update() override;

private:
    struct Observer {
        Ref<Component> owner;
        IOrboCrossPromotionObserver* observer = nullptr;
    };

    Sequence RequestData();
    Sequence LoadImages();
    Sequence Download(OrboXPMSource source);
    // Waits for a worker reading an answer; the frames go on meanwhile.
    Sequence WorkerDone(std::function<bool()> done);
    bool IsEnabled(OrboXPMSource source) const;
    std::shared_ptr<Texture2D>& TextureOf(OrboXPMSource source);
    const std::string& FileNameOf(OrboXPMSource source) const;

    std::vector<Observer> listObserver;
    int answersBeingRead = 0;
};
