#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerSongLibrary.h"
#include "data/chart/Song.h"
#include "data/chart/midi/MidiFile.h"
#include "platform/core/Object.h"
#include "ui/Popup.h"

class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class SongImportJob;
class SongInspectJob;
class Text;

// Adding one file to the player's songs: its title (editable), the parts of a MIDI file with their
// names, instruments, note counts and ranges, the part chosen as the tune marked, and Add. Tapping a
// part makes it the tune and plays a few seconds of what its tiles would sound. Adding runs on a worker
// thread; the popup shows that it works and stays until the song is in (or refused).
class PopupSongImport : public Popup {
public:
    static constexpr float kMinBusySeconds = 0.4f;
    PopupSongImport();
    ~PopupSongImport() override;

    Ref<RectTransform> panel;
    Ref<Text> textFile;
    Ref<InputField> inputTitle;
    Ref<Text> textPartsHeading;
    Ref<RectTransform> partList;
    Ref<ScrollRect> partScroll;
    Ref<Text> textReason;
    Ref<Button> addButton;
    Ref<Text> textAdd;
    Ref<Image> busySpinner;

    // Opens the popup for a file and reads it beside the frames; a file that cannot be added is refused
    // once read, the popup giving way to a notice with the same line the command line prints.
    static PopupSongImport* Show(const std::string& path);
    // Whether an import popup is open (it takes one file at a time).
    static bool IsOpen();

    // Makes part `index` the tune and plays its preview; drum parts cannot carry the tune.
    void SelectPart(int index);
    void OnClickAdd();
    bool IsAdding() const { return job_ != nullptr; }
    bool IsReading() const { return inspect_ != nullptr; }
    // The running import and the reading of the file, for tests that wait for them.
    SongImportJob* job() const { return job_.get(); }
    SongInspectJob* inspectJob() const { return inspect_.get(); }

    const std::string& path() const { return path_; }
    const PlayerSongLibrary::Inspection& inspection() const { return inspection_; }
    const std::vector<int>& chosenParts() const { return chosen_; }
    // The preview of the part last tapped, while it plays.
    const Song* previewSong() const { return preview_.get(); }

    void OnOpenAnimationStart() override;
    void OnOpenAnimationEnd() override;
    void OnPopupClose() override;
    void Update() override;
    void OnDisable() override;

    // The template: the panel under parent.
    static GameObject* Build(GameObject* parent);
    // Puts the template into the popup table (once).
    static void Register();

private:
    struct PartRow {
        Ref<Image> plate;
        Ref<Image> mark;
        Ref<GameObject> melodyTag;
    };
    void BeginReading(const std::string& path);
    void FinishReading();
    void FillParts();
    void RefreshParts();
    void StopPreview();
    void Finish();
    void ShowBusy(bool busy);

    std::string path_;
    PlayerSongLibrary::Inspection inspection_;
    std::optional<MidiFile> midi_;
    std::vector<int> chosen_;
    std::vector<PartRow> rows_;
    std::unique_ptr<Song> preview_;
    std::unique_ptr<SongImportJob> job_;
    std::unique_ptr<SongInspectJob> inspect_;
    float busyTime_ = 0;
};
