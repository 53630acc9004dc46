#include "tiles/TileEditorPhotoImport.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Texture2D.h"
#include "platform/input/Input.h"
#include "platform/services/NativeFileDialog.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FolderListing.h"
#include "platform/storage/Prefs.h"
#include "tiles/CustomizeTile.h"
#include "tiles/TileEditorCropPanel.h"
#include "tiles/TileEditorFileBrowser.h"
#include "tiles/TileEditorStyle.h"
#include "tiles/TileEditorToast.h"

TileEditorPhotoImport::TileEditorPhotoImport() = default;
TileEditorPhotoImport::~TileEditorPhotoImport() = default;

void TileEditorPhotoImport::Connect() {
    if (TileEditorCropPanel* c = crop.get()) {
        c->onConfirm = [this](std::shared_ptr<Texture2D> tile) {
            if (CustomizeTile* e = editor.get()) e->ImportPicture(std::move(tile));
        };
    }
    if (TileEditorFileBrowser* b = browser.get())
        b->onPick = [this](const std::string& path) { LoadAndCrop(path); };
}

bool TileEditorPhotoImport::IsBusy() const {
    return dialog_ != nullptr || (crop && crop->isOpen()) || (browser && browser->isOpen());
}

void TileEditorPhotoImport::PickPicture() {
    if (IsBusy()) return;
    dialog_ =
        NativeFileDialog::OpenImage(TileEditorStyle::Localized("Tile_Editor_Browse_Title"), LastFolder());
    if (!dialog_) {
        OpenBrowser();
        return;
    }
    dialogWait_ = StartSequence(WaitForDialog());
}

Sequence TileEditorPhotoImport::WaitForDialog() {
    co_await WaitUntil{[this] { return !dialog_ || dialog_->Poll(); }};
    if (!dialog_) co_return;
    const bool failed = dialog_->failed();
    const std::string path = dialog_->path();
    dialog_.reset();
    if (failed)
        OpenBrowser();
    else if (!path.empty())
        LoadAndCrop(path);
}

void TileEditorPhotoImport::OpenBrowser() {
    if (TileEditorFileBrowser* b = browser.get()) {
        const std::string last = LastFolder();
        const std::string& data = DataFolder::Path();
        b->Open(!last.empty() ? last : data.empty() ? FolderListing::HomeFolder() : data);
    }
}

std::string TileEditorPhotoImport::LastFolder() {
    const std::string folder = Prefs::GetString(kLastFolderKey);
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

void TileEditorPhotoImport::LoadAndCrop(const std::string& path) {
    TileEditorCropPanel* c = crop.get();
    if (!c) return;
    if (decoding_.valid()) {
        // A picture still on its way keeps the panel busy; one left over by a closed editor is dropped.
        if (decoding_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        decoding_.get();
    }
    // The chooser opens where the player last found a picture, this run and the next.
    if (const std::string folder = std::filesystem::path(path).parent_path().string(); !folder.empty())
        Prefs::SetString(kLastFolderKey, folder);
    // A photo takes a noticeable time to decode: the frame goes on while a worker does it.
    c->OpenWorking();
    decoding_ = std::async(std::launch::async, [path] {
        Decoded result;
        result.error = TileEditorImageLoader::Read(path, result.image);
        return result;
    });
    StartSequence(WaitForDecode());
}

Sequence TileEditorPhotoImport::WaitForDecode() {
    co_await WaitUntil{
        [this] { return decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
    Decoded result = decoding_.get();
    TileEditorCropPanel* c = crop.get();
    // The player may have cancelled while the picture was decoded.
    if (!c || !c->isWorking()) co_return;
    if (result.error != TileEditorImageLoader::Error::None) {
        c->Cancel();
        ShowError(result.error);
        co_return;
    }
    c->Open(TileEditorImageLoader::MakeTexture(result.image));
}

void TileEditorPhotoImport::WaitForPicture() const {
    if (decoding_.valid()) decoding_.wait();
}

void TileEditorPhotoImport::ShowError(TileEditorImageLoader::Error error) {
    if (TileEditorToast* t = toast.get())
        t->Show(TileEditorStyle::Localized(TileEditorImageLoader::ErrorKey(error)));
}

bool TileEditorPhotoImport::CloseTopPanel() {
    if (crop && crop->isOpen()) {
        crop->Cancel();
        return true;
    }
    if (browser && browser->isOpen()) {
        browser->Cancel();
        return true;
    }
    return false;
}

void TileEditorPhotoImport::Update() {
    // A drop while a picture is being framed waits for that one to finish. Only pictures are taken:
    // any other file stays for the rest of the game (songs are dropped the same way).
    if (crop && crop->isOpen()) return;
    const std::vector<std::string> dropped = Input::TakeDroppedFiles([](const std::string& path) {
        std::string ext = std::filesystem::path(path).extension().string();
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
    });
    if (dropped.empty()) return;
    if (browser && browser->isOpen()) browser->Cancel();
    LoadAndCrop(dropped.back());
}

void TileEditorPhotoImport::OnDisable() {
    // Closing the editor ends its dialog (the dialog object stops the tool it started).
    dialog_.reset();
    if (crop && crop->isOpen()) crop->Cancel();
    if (browser && browser->isOpen()) browser->Cancel();
}
