/*
 * Runs the cross-promotion from request to display. LoadData starts a chain of coroutines:
 * RequestData posts for the description, LoadImages takes pictures from the disk cache when the
 * table version matches, and Download fetches the remaining ones one at a time. Parsing, cache
 * reading and decoding run on workers, and their results are stored in the members only after the
 * wait. Update holds registered observers back until IsEnable and IsCompleted are both true, then
 * serves them and empties the list.
 */
#include "online/OrboCrossPromotion.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/GameDefine.h"
#include "online/IOrboCrossPromotionObserver.h"
#include "platform/core/WorkerTask.h"
#include "platform/gfx/Texture2D.h"
#include "platform/net/ServiceUrl.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

namespace {
namespace fs = std::filesystem;

constexpr OrboXPMSource kLoadOrder[] = {OrboXPMSource::Icon, OrboXPMSource::Banner, OrboXPMSource::Popup};

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// AtomicFile::Write gives a true value on failure, hence the negation. A failure to create the
// folder is not reported by itself; it shows up as the write failing.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    return !AtomicFile::Write(path, bytes, {.durable = false});
}

// Takes the empty path ImagePath gives for an unusable name, and ignores errors such as a file
// that is not there.
void RemoveFile(const std::string& path) {
    std::error_code ec;
    if (!path.empty()) fs::remove(path, ec);
}

std::shared_ptr<Texture2D> Decode(const std::string& bytes) {
    return Texture2D::FromPNG(
        std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

using CachedTextures = std::vector<std::pair<OrboXPMSource, std::shared_ptr<Texture2D>>>;
}  // namespace

void OrboCrossPromotion::Awake() {
    APP_KEY = GameDefine::crossPromotionKey;
}

void OrboCrossPromotion::LoadData() {
    // The configuration is read during the first frame, after the managers were made.
    if (APP_KEY.empty()) APP_KEY = GameDefine::crossPromotionKey;
    StartSequence(RequestData());
}

// No separator is added after the data folder, so its path has to bring its own: "/d/" and "b.png"
// give "/d/CrossPromotion/b.png".
std::string OrboCrossPromotion::ImagePath(const std::string& outsideName) {
    const std::string name = DataFolder::PlainFileName(outsideName);
    const std::string& folder = DataFolder::Path();
    if (name.empty() || folder.empty()) return {};
    return folder + ImageFolder + "/" + name;
}

std::string OrboCrossPromotion::NameKey(OrboXPMSource source) {
    switch (source) {
        case OrboXPMSource::Icon:
            return "IconName";
        case OrboXPMSource::Banner:
            return "BannerName";
        default:
            return "PopupName";
    }
}

// A failed request or an unreadable answer leaves IsEnable as it was, false at the start of a run,
// so both end like a promotion that is switched off.
Sequence OrboCrossPromotion::RequestData() {
    auto request = WebRequest::Post(ServiceUrl(GameDefine::crossPromotionHost, RequestPath),
                                    {{"app_key", APP_KEY}, {"device", "aos"}}, MaxDataAnswerBytes);
    if (!request->isDone()) co_await WaitUntil{[&request] { return request->isDone(); }};
    if (request->succeeded()) {
        // However the answer is made, reading it costs the frames nothing: a worker reads it.
        auto reading = WorkerTask<std::optional<OrboCPData>>::Start(
            [request] { return OrboCPData::Parse(request->text()); });
        // The predicate refers to a local of this coroutine. That holds because the coroutine
        // stays suspended, with its locals alive, until WorkerDone ends.
        co_await WorkerDone([&reading] { return reading->Done(); });
        if (auto answer = reading->Take()) {
            data = std::move(*answer);
            IsEnable = data.show_on == 1;
        }
    }
    if (!IsEnable) {
        // Completed means settled, not successful: with nothing to show, the work is over too.
        IsCompleted = true;
        co_return;
    }
    co_await LoadImages();
}

Sequence OrboCrossPromotion::LoadImages() {
    // Indexed by the source's value (Icon 0, Banner 1, Popup 2). A flag is cleared only when a
    // cached picture was really decoded.
    bool toDownload[3] = {true, true, true};
    const int version = data.data_version.table_version;
    // On a first run a table version of 0 matches the default as well. ReadFile then finds no
    // files, the flags stay set and the downloads go ahead.
    if (Prefs::GetInt(VersionKey, 0) == version) {
        // Names and paths are gathered before the worker starts, so it works on its own copy and
        // touches no member of the manager.
        std::vector<std::pair<OrboXPMSource, std::string>> cached;
        for (const OrboXPMSource source : kLoadOrder)
            if (IsEnabled(source) && !FileNameOf(source).empty())
                cached.emplace_back(source, ImagePath(FileNameOf(source)));
        auto reading = WorkerTask<CachedTextures>::Start([cached] {
            CachedTextures textures;
            for (const auto& [source, path] : cached)
                if (const auto bytes = ReadFile(path)) textures.emplace_back(source, Decode(*bytes));
            return textures;
        });
        co_await WorkerDone([&reading] { return reading->Done(); });
        for (auto& [source, texture] : reading->Take()) {
            // A cached file that no longer decodes is fetched again rather than shown as nothing.
            if (!texture) continue;
            TextureOf(source) = std::move(texture);
            toDownload[static_cast<int>(source)] = false;
        }
    }
    Prefs::SetInt(VersionKey, version);
    Prefs::SaveInBackground();
    for (const OrboXPMSource source : kLoadOrder)
        if (IsEnabled(source) && toDownload[static_cast<int>(source)]) co_await Download(source);
    // Set after the last download, whether or not each succeeded, so observers are served once and
    // a missing picture shows up as a null texture.
    IsCompleted = true;
}

// Fetches one picture, shows it, then replaces the cached file. Each early return leaves whatever
// was stored up to that point and lets LoadImages go on with the next source.
Sequence OrboCrossPromotion::Download(OrboXPMSource source) {
    const std::string fileName = FileNameOf(source);
    const std::string path = ImagePath(fileName);
    if (path.empty()) co_return;
    // The name goes into the address escaped (a space or "#" would end or break it); the file on
    // disk keeps the plain name.
    const std::string& base = data.xpm_image_info.url;
    auto request =
        WebRequest::Get(base.empty() ? "" : base + WebRequest::EscapePath(fileName), MaxImageAnswerBytes);
    if (!request->isDone()) co_await WaitUntil{[&request] { return request->isDone(); }};
    if (!request->succeeded()) co_return;
    auto decoding =
        WorkerTask<std::shared_ptr<Texture2D>>::Start([request] { return Decode(request->text()); });
    co_await WorkerDone([&decoding] { return decoding->Done(); });
    // An answer that is not a picture counts as a failed download: the old file stays.
    auto texture = decoding->Take();
    if (!texture) co_return;
    // Stored before any file is touched, so the picture can be shown in this run even if saving it
    // fails.
    TextureOf(source) = std::move(texture);
    RemoveFile(path);
    const std::string key = NameKey(source);
    const std::string previous = ImagePath(Prefs::GetString(key));
    // When the service renames a picture, the file under the old name would otherwise stay behind.
    // If the name is unchanged, that file was already removed above.
    if (previous != path) RemoveFile(previous);
    // The saved name changes only after a successful write, so it does not come to name a file
    // that was never written.
    if (!WriteFile(path, request->text())) co_return;
    Prefs::SetString(key, DataFolder::PlainFileName(fileName));
    Prefs::SaveInBackground();
}

// Counts the wait in answersBeingRead, which AnswersBeingRead reports. The count goes up before
// the first suspension and down once done returns true.
Sequence OrboCrossPromotion::WorkerDone(std::function<bool()> done) {
    ++answersBeingRead;
    WaitUntil finished{std::move(done)};
    co_await finished;
    --answersBeingRead;
}

void OrboCrossPromotion::AddObserver(IOrboCrossPromotionObserver* obj) {
    if (!obj) return;
    const bool known = std::any_of(listObserver.begin(), listObserver.end(),
                                   [obj](const Observer& o) { return o.observer == obj; });
    if (known) return;
    // The interface has no lifetime tracking of its own, so the object is also held as a
    // Component. An observer therefore has to be a Component to be served.
    listObserver.push_back({Ref<Component>(dynamic_cast<Component*>(obj)), obj});
}

void OrboCrossPromotion::Update() {
    if (!IsEnable || !IsCompleted || listObserver.empty()) return;
    // SetImage may register further components; they are served next frame.
    auto due = std::move(listObserver);
    // A moved-from vector has no promised content, so it is cleared before SetImage can add to it.
    listObserver.clear();
    // The raw observer pointer is used only while the owner's Ref still resolves; a component
    // destroyed while waiting is skipped.
    for (const Observer& o : due)
        if (o.owner.get()) o.observer->SetImage();
}

// Gives null when the source was not enabled or its picture could not be had, so callers must
// check.
std::shared_ptr<Texture2D> OrboCrossPromotion::GetTexture(OrboXPMSource source) const {
    switch (source) {
        case OrboXPMSource::Icon:
            return textureIcon;
        case OrboXPMSource::Banner:
            return textureBanner;
        case OrboXPMSource::Popup:
        case OrboXPMSource::Message:
            return texturePopup;
    }
    assert(!"unknown cross-promotion source");
    return nullptr;
}

void OrboCrossPromotion::OnPressBanner(OrboXPMSource xpmSource) {
    const char* tracking = nullptr;
    switch (xpmSource) {
        case OrboXPMSource::Icon:
            tracking = "icon";
            break;
        case OrboXPMSource::Banner:
            tracking = "banner";
            break;
        case OrboXPMSource::Popup:
            tracking = "front_popup";
            break;
        case OrboXPMSource::Message:
            tracking = "message";
            break;
    }
    assert(tracking && "unknown cross-promotion source");
    if (!tracking || data.xpm_url.empty()) return;
    // The parameters are joined with "&", so xpm_url must already contain a query. A banner tap
    // adds "&c=", the key and "&af_adset=banner".
    UrlOpener::OpenURL(data.xpm_url + "&c=" + APP_KEY + "&af_adset=" + tracking);
}

bool OrboCrossPromotion::IsEnabled(OrboXPMSource source) const {
    return std::find(listEnableSource.begin(), listEnableSource.end(), source) != listEnableSource.end();
}

// Returns a reference so that the loaders can assign through it. Like FileNameOf, it treats
// everything but Icon and Banner as the popup.
std::shared_ptr<Texture2D>& OrboCrossPromotion::TextureOf(OrboXPMSource source) {
    if (source == OrboXPMSource::Icon) return textureIcon;
    if (source == OrboXPMSource::Banner) return textureBanner;
    return texturePopup;
}

const std::string& OrboCrossPromotion::FileNameOf(OrboXPMSource source) const {
    const OrboCPData_ImageInfo& info = data.xpm_image_info;
    if (source == OrboXPMSource::Icon) return info.icon_name;
    if (source == OrboXPMSource::Banner) return info.banner_name;
    return info.front_popup_name;
}
