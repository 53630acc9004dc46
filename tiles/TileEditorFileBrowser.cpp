/*
 * Lists one folder at a time and lets the player walk through folders until a file is picked.
 * Every change of folder, from a row, Up or the two shortcut buttons, goes through Open, which
 * refills the three parallel lists and has Fill rebuild the rows from them. A row knows only its
 * index, which Choose looks up in those lists. Picking and cancelling hide the root object, whose
 * active state is also the open state, and then call back.
 */
#include "tiles/TileEditorFileBrowser.h"

#include "lobby/LobbySongPickerStyle.h"
#include "platform/core/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FolderListing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tiles/TileEditorStyle.h"

namespace {
// The same three endings that the photo import accepts for dropped files.
const std::vector<std::string> kPictureExtensions{".png", ".jpg", ".jpeg"};
}  // namespace

// The argument may refer to an element of paths_, as it does when Choose opens a folder. It is
// therefore copied and listed before paths_ is cleared, and must not be used after that.
void TileEditorFileBrowser::Open(const std::string& folder) {
    folder_ = folder;
    const auto entries = FolderListing::List(folder, kPictureExtensions);
    names_.clear();
    paths_.clear();
    // The three lists share one index, so they are cleared and filled together.
    folders_.clear();
    for (const auto& e : entries) {
        names_.push_back(e.name);
        paths_.push_back(e.path);
        folders_.push_back(e.isFolder);
    }
    if (GameObject* r = root.get()) r->SetActive(true);
    Fill();
}

bool TileEditorFileBrowser::isOpen() const {
    return root && root->activeSelf();
}

// Works from folder_ and the lists alone. Without a list content the path and the empty notice are
// still updated, but no rows are made.
void TileEditorFileBrowser::Fill() {
    if (Text* t = pathText.get()) t->text = folder_;
    if (Text* t = emptyText.get()) t->gameObject()->SetActive(names_.empty());
    RectTransform* content = listContent.get();
    if (!content) return;
    // Rows are rebuilt per folder; a folder holds at most a few hundred shown entries.
    for (const auto& child : content->gameObject()->children()) {
        // Hidden first, so an old row cannot show among the new ones even if its removal comes
        // later. After a tap on a folder, the tapped row is among those removed.
        child->SetActive(false);
        GameObject::Destroy(child.get());
    }
    // The height sets how far the list scrolls: 10 entries give 840 units.
    content->sizeDelta = {0, kRowHeight * static_cast<float>(names_.size())};
    // Back to the top, as the scroll position of the previous folder means nothing here.
    content->anchoredPosition = {0, 0};
    for (size_t i = 0; i < names_.size(); ++i) {
        Image* row = LobbyStyle::AddImage(content->gameObject(), "Row", "UI/white4",
                                          i % 2 ? TileEditorStyle::kInset : Color(0.18f, 0.12f, 0.36f, 0.9f));
        row->raycastTarget = true;
        RectTransform* rt = row->transform();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        // Rows are 80 high at steps of 84, which leaves a gap of 4: row 2 starts 168 below the top
        // and row 3 at 252.
        rt->sizeDelta = {0, kRowHeight - 4};
        rt->anchoredPosition = {0, -kRowHeight * static_cast<float>(i)};
        Image* icon = LobbyStyle::AddImage(row->gameObject(), "Icon",
                                           folders_[i] ? "UI/editor_folder" : "UI/editor_gallery",
                                           folders_[i] ? LobbyStyle::kGold : LobbyStyle::kCyan);
        icon->preserveAspect = true;
        icon->transform()->Place({0, 0.5f}, {56, 56}, {44, 0});
        Text* label = LobbyStyle::AddText(row->gameObject(), "Name", 30, TextAnchor::MiddleLeft, false);
        label->text = names_[i];
        label->transform()->StretchToParent(90, 0, 16, 0);
        Button* button = row->gameObject()->AddComponent<Button>();
        // The index is captured by value and stays right because rows and lists are replaced
        // together in Open.
        button->onClick.AddListener([this, i] { Choose(i); });
    }
}

void TileEditorFileBrowser::Choose(size_t index) {
    // Guards direct callers, since the method is public and an index may outlive the listing it
    // came from.
    if (index >= names_.size()) return;
    if (folders_[index]) {
        Open(paths_[index]);
        return;
    }
    // A copy, so the callback's argument survives if the callback opens another folder and paths_
    // is cleared.
    const std::string path = paths_[index];
    // Hidden before the callback, so isOpen is already false when the crop panel takes over.
    if (GameObject* r = root.get()) r->SetActive(false);
    if (onPick) onPick(path);
}

void TileEditorFileBrowser::Up() {
    Open(FolderListing::Parent(folder_));
}

void TileEditorFileBrowser::Cancel() {
    // Must be read before the root is hidden, or onCancel would never be called.
    const bool wasOpen = isOpen();
    if (GameObject* r = root.get()) r->SetActive(false);
    if (wasOpen && onCancel) onCancel();
}

// The component sits on the cover itself, so hiding the root hides the browser's own object too.
// The caller still has to set onPick and call Open.
TileEditorFileBrowser* TileEditorFileBrowser::Build(GameObject* parent) {
    using namespace TileEditorStyle;
    Image* cover = LobbyStyle::AddImage(parent, "FileBrowser", "UI/white4", {0.03f, 0.02f, 0.08f, 0.94f});
    // Keeps presses from reaching the editor underneath.
    cover->raycastTarget = true;
    cover->transform()->StretchToParent();
    GameObject* rootObject = cover->gameObject();
    TileEditorFileBrowser* browser = rootObject->AddComponent<TileEditorFileBrowser>();
    browser->root = rootObject;

    Text* title = LobbyStyle::AddText(rootObject, "Title", 44, TextAnchor::MiddleCenter, true);
    TileEditorStyle::SetLocalized(title, "Tile_Editor_Browse_Title");
    title->transform()->Place({0.5f, 1}, {640, 70}, {0, -90});
    Text* path = LobbyStyle::AddText(rootObject, "Path", 24, TextAnchor::MiddleLeft, false, kLavender, 12);
    path->transform()->Place({0.5f, 1}, {640, 40}, {0, -150});
    browser->pathText = path;

    // Shared by the list and the button row: the buttons are 200 wide with centres about 213
    // apart, which leaves gaps of about 13.
    const float w = 640;
    AddTextButton(rootObject, "Home", "UI/button_cyan", TileEditorStyle::Localized("Tile_Editor_Browse_Home"),
                  {0.5f, 1}, {-w / 3, -220}, {200, 84},
                  [browser] { browser->Open(FolderListing::HomeFolder()); });
    AddTextButton(rootObject, "Data", "UI/button_cyan", TileEditorStyle::Localized("Tile_Editor_Browse_Data"),
                  {0.5f, 1}, {0, -220}, {200, 84}, [browser] { browser->Open(DataFolder::Path()); });
    AddTextButton(rootObject, "Up", "UI/button_violet", TileEditorStyle::Localized("Tile_Editor_Browse_Up"),
                  {0.5f, 1}, {w / 3, -220}, {200, 84}, [browser] { browser->Up(); });

    Image* view = LobbyStyle::AddImage(rootObject, "List", "UI/white4", kInset);
    view->raycastTarget = true;
    RectTransform* viewRt = view->transform();
    viewRt->anchorMin = {0.5f, 0};
    viewRt->anchorMax = {0.5f, 1};
    viewRt->sizeDelta = {w, 0};
    // The offsets keep the list clear of the Cancel button below and the folder buttons above,
    // whatever the screen height.
    viewRt->SetOffsetMin({-w / 2, 170});
    viewRt->SetOffsetMax({w / 2, -280});
    ScrollRect* scroll = LobbyStyle::AddVerticalList(view->gameObject());
    browser->scroll = scroll;
    browser->listContent = scroll->content.get();
    // Placed in the view and not in the scrolled content, because Fill destroys every child of the
    // content.
    Text* empty =
        LobbyStyle::AddText(view->gameObject(), "Empty", 30, TextAnchor::MiddleCenter, false, kLavender);
    TileEditorStyle::SetLocalized(empty, "Tile_Editor_Browse_Empty");
    empty->transform()->StretchToParent(20, 20, 20, 20);
    browser->emptyText = empty;

    AddTextButton(rootObject, "Cancel", "UI/button_violet", TileEditorStyle::Localized("Tile_Editor_Cancel"),
                  {0.5f, 0}, {0, 80}, {300, 96}, [browser] { browser->Cancel(); });
    rootObject->SetActive(false);
    return browser;
}
