#pragma once
#include <string>

class Texture2D;

// Sharing a picture. The PNG is written to the data folder as "/ShareImage.png"; on the desktop,
// which has no share sheet, a copy is also saved where the player finds it (the pictures folder,
// Keyfall/ inside it) and its path is put on the clipboard.
class GeneralShare {
public:
    struct Result {
        bool written = false;   // the data-folder file was written
        std::string sharePath;  // the data-folder file
        std::string copyPath;   // the copy in the pictures folder; empty when it could not be saved
        bool diskFull = false;  // a write failed for want of space
    };
    static Result ShareImageWithText(const std::string& title, const std::string& text,
                                     const Texture2D& texture);
    // $XDG_PICTURES_DIR, else the user-dirs file's entry, else ~/Pictures; with a trailing '/'.
    static std::string PicturesFolder();
};
