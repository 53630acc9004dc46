#pragma once
#include <future>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "tiles/TileEditorImageLoader.h"

class CustomizeTile;
class NativeFileDialog;
class Texture2D;
class TileEditorCropPanel;
class TileEditorFileBrowser;
class TileEditorToast;

// Brings a picture from outside onto the canvas: a file chosen in the desktop's dialog (or in our own
// browser when there is none) or dropped onto the window is loaded, framed in the crop panel and,
// when confirmed, shrunk onto the canvas as one undoable step. A file that cannot be used gives a
// notice and changes nothing.
class TileEditorPhotoImport : public Component {
public:
    TileEditorPhotoImport();
    ~TileEditorPhotoImport() override;
    Ref<CustomizeTile> editor;
    Ref<TileEditorCropPanel> crop;
    Ref<TileEditorFileBrowser> browser;
    Ref<TileEditorToast> toast;

    // The camera and the gallery both choose a picture file on the desktop.
    void PickPicture();
    // Opens the crop panel showing that it is working, decodes the file on a worker thread and
    // frames the picture when it arrives (or closes the panel with a notice).
    void LoadAndCrop(const std::string& path);
    // Blocks until the file being decoded is ready (tests; the frame loop never waits). The picture
    // is taken up at the next frame.
    void WaitForPicture() const;
    // The folder of the last picture chosen (kept in the prefs), or empty when there is none.
    static std::string LastFolder();
    static constexpr const char* kLastFolderKey = "TileEditorPictureFolder";
    // Closes the crop panel or the browser if one is open (the back key); false when none was.
    bool CloseTopPanel();
    bool IsBusy() const;

    // Hooks the crop panel and the browser up to this import (after the references are set).
    void Connect();
    void Update() override;
    void OnDisable() override;

private:
    struct Decoded {
        TileEditorImageLoader::Error error = TileEditorImageLoader::Error::None;
        DecodedImage image;
    };
    Sequence WaitForDialog();
    Sequence WaitForDecode();
    void OpenBrowser();
    void ShowError(TileEditorImageLoader::Error error);

    std::unique_ptr<NativeFileDialog> dialog_;
    SequenceHandle dialogWait_;
    std::future<Decoded> decoding_;
};
