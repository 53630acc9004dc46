#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameObject;
class RectTransform;
class ScrollRect;
class Text;

// Our own picture chooser, for desktops without a dialog tool: the folders and PNG / JPEG files of a
// folder as a scrolling list, with the home and game-data folders one tap away.
class TileEditorFileBrowser : public Component {
public:
    Ref<GameObject> root;
    Ref<Text> pathText;
    Ref<Text> emptyText;
    Ref<ScrollRect> scroll;
    Ref<RectTransform> listContent;
    std::function<void(const std::string&)> onPick;
    std::function<void()> onCancel;

    static constexpr float kRowHeight = 84;

    void Open(const std::string& folder);
    bool isOpen() const;
    const std::string& folder() const { return folder_; }
    // What the list shows, in order.
    const std::vector<std::string>& entryNames() const { return names_; }
    // Taps the entry at `index`: a folder opens, a file is picked.
    void Choose(size_t index);
    void Up();
    void Cancel();

    static TileEditorFileBrowser* Build(GameObject* parent);

private:
    void Fill();

    std::string folder_;
    std::vector<std::string> names_, paths_;
    std::vector<bool> folders_;
};
