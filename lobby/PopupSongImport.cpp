/*
 * Runs the import popup through its two background jobs. Show opens it and starts the reading job;
 * Update polls that job and FinishReading passes its result to the part list. OnClickAdd then
 * starts the import job, which Update polls in the same way until Finish reports the result.
 * Whether a job pointer is set is the popup's state, so each job must be reset before calling
 * anything that asks IsReading or IsAdding.
 */
#include "lobby/PopupSongImport.h"

#include <algorithm>
#include <cstdio>

#include "audio/SongPlayManager.h"
#include "data/GameDataManager.h"
#include "data/SongImportJob.h"
#include "data/chart/midi/MidiMelodyFinder.h"
#include "lobby/SongImportPreview.h"
#include "lobby/SongInspectJob.h"
#include "lobby/SongListScroll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"

namespace {
Ref<PopupSongImport>& OpenPopup() {
    static Ref<PopupSongImport> open;
    return open;
}

void Refused(const std::string& error) {
    std::fprintf(stderr, "keyfall: song not added: %s\n", error.c_str());
    // No room says so in the player's language; the folder it names is for the log above.
    if (error.starts_with(PlayerSongLibrary::kDiskFull))
        PopupNotice::Show(PopupNotice::NoticeMessageType::Disk_Full);
    else
        PopupNotice::Show(PopupNotice::NoticeMessageType::Song_Not_Added, error);
}
}  // namespace

// Defined here because the header only forward-declares the two job classes, and their unique_ptr
// members need the complete types.
PopupSongImport::PopupSongImport() = default;
PopupSongImport::~PopupSongImport() = default;

PopupSongImport* PopupSongImport::Show(const std::string& path) {
    // The template has to be in the popup table before Open looks for it.
    Register();
    auto* popup = PopupManager::Instance()->Open<PopupSongImport>(PopupType::PopupSongImport);
    if (!popup) return nullptr;
    OpenPopup() = popup;
    popup->BeginReading(path);
    return popup;
}

void PopupSongImport::BeginReading(const std::string& path) {
    StopPreview();
    path_ = path;
    inspection_ = {};
    midi_.reset();
    chosen_.clear();
    // Started before FillParts, which draws the reading state only when inspect_ is set.
    inspect_ = SongInspectJob::Start(path);
    FillParts();
}

void PopupSongImport::FinishReading() {
    SongInspectJob::Result read = inspect_->Take();
    // Cleared first, so that FillParts below sees the reading as over.
    inspect_.reset();
    if (!read.inspection) {
        // Nothing of the file is shown: the popup gives way to the refusal.
        OnPopupClose();
        Refused(read.error);
        return;
    }
    inspection_ = std::move(*read.inspection);
    midi_ = std::move(read.midi);
    chosen_ = inspection_.choice.chosen;
    FillParts();
}

bool PopupSongImport::IsOpen() {
    return OpenPopup().get() != nullptr;
}

void PopupSongImport::SelectPart(int index) {
    const auto& parts = inspection_.choice.candidates;
    if (IsAdding() || IsReading() || index < 0 || index >= static_cast<int>(parts.size()) ||
        parts[index].drums)
        return;
    chosen_ = {index};
    RefreshParts();
    // Must come before preview_ is replaced: the assignment frees the old song, which the player
    // may still be using.
    StopPreview();
    if (!midi_) return;
    preview_ = SongImportPreview::Build(*midi_, parts[index]);
    if (preview_)
        SongPlayManager::Instance()->PlaySong(*preview_, false,
                                              static_cast<float>(SongImportPreview::kSeconds));
}

void PopupSongImport::OnClickAdd() {
    if (IsAdding() || IsReading() || path_.empty()) return;
    StopPreview();
    PlayerSongLibrary::ImportOptions options;
    // The parts are passed on only when they differ from the proposed ones. If {1, 3} was
    // proposed, tapping part 1 gives {1} and is passed; if {1} was proposed, tapping it changes
    // nothing and the importer keeps its own choice.
    if (chosen_ != inspection_.choice.chosen) options.melody = chosen_;
    if (const InputField* field = inputTitle.get()) options.title = field->text();
    job_ = SongImportJob::Start(path_, options);
    ShowBusy(true);
}

void PopupSongImport::Update() {
    if (inspect_ && inspect_->Done()) FinishReading();
    // Also ends the frame when FinishReading has just taken the result, whether it filled the
    // popup or closed it.
    if (!job_ && !inspect_) return;
    busyTime_ += Time::deltaTime();
    // One full turn per second: after 0.25 s the angle is -90 degrees.
    if (Image* spinner = busySpinner.get()) spinner->transform()->localRotationZ = -busyTime_ * 360;
    // A quick import still shows its progress long enough to be read, rather than as a flicker.
    if (job_ && job_->Done() && busyTime_ >= kMinBusySeconds) Finish();
}

void PopupSongImport::Finish() {
    std::string error;
    const std::optional<PlayerSongLibrary::ImportResult> added = job_->Take(error);
    // Must precede OnPopupClose, which refuses to close while job_ is set.
    job_.reset();
    ShowBusy(false);
    OnPopupClose();
    if (!added) {
        Refused(error);
        return;
    }
    if (added->alreadyPresent) {
        std::printf("%s is already among your songs as song %d (\"%s\")\n", path_.c_str(), added->id,
                    added->title.c_str());
    } else {
        std::printf("added song %d (\"%s\"): %s\n", added->id, added->title.c_str(), added->summary.c_str());
        GameDataManager::Instance()->AddPlayerSongs({{added->id, added->title, added->chartPath}});
    }
    std::fflush(stdout);
    // The list shows the song at once, centred on it (it sits after the built-in songs).
    if (SongListScroll* list = GameObject::FindObjectOfType<SongListScroll>()) {
        list->SetSongList_Total();
        // Counts the song's place in the table's order, which is the index the list scrolls to:
        // the third entry gives 2.
        int at = 0;
        for (const auto& [id, song] : GameDataManager::Instance()->songs) {
            if (id == added->id) list->MoveScrollByIndex(at, false, 0.5f, MoveScrollIndexType::Center);
            ++at;
        }
    }
    PopupNotice::Show(added->alreadyPresent ? PopupNotice::NoticeMessageType::Song_Already_Added
                                            : PopupNotice::NoticeMessageType::Song_Added,
                      added->title);
}

void PopupSongImport::OnPopupClose() {
    // The import finishes first: the popup is where its result is shown.
    if (IsAdding()) return;
    StopPreview();
    inspect_.reset();
    // The shared slot is emptied only if it still names this popup, so closing an older one cannot
    // hide a newer one from IsOpen.
    if (OpenPopup().get() == this) OpenPopup() = Ref<PopupSongImport>();
    Popup::OnPopupClose();
}

void PopupSongImport::OnDisable() {
    StopPreview();
    Popup::OnDisable();
}

void PopupSongImport::StopPreview() {
    if (!preview_) return;
    // Stops playback only if the player is on this very preview, so other music goes on, and does
    // so before the song is freed.
    if (SongPlayManager* player = SongPlayManager::InstanceIfExists())
        if (player->currentPlaySong == preview_.get()) player->StopSong();
    preview_.reset();
}
