/*
 * Builds the import popup's widgets and keeps them in step with its state. Register puts the
 * template into the popup table, and Build creates the fixed parts: file name, title field, part
 * list, reason line and Add button. FillParts runs twice for a file that can be read, first empty
 * while the reading job works and then with the result, making one row per part. RefreshParts only
 * recolours those rows and rewrites the reason, so a tap on a part needs no rebuild. ShowBusy
 * switches the Add button between ready and working.
 */
#include <filesystem>

#include "data/LocalizingStringManager.h"
#include "data/chart/midi/MidiMelodyFinder.h"
#include "lobby/LobbySongPickerStyle.h"
#include "lobby/PopupSongImport.h"
#include "platform/audio/PianoNotes.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/BannerScreenPanel.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupStyle.h"

namespace {
// At full height the list gets 1100 - 318 - 268 = 514, a little under five rows of 104.
constexpr Vector2 kPanel{660, 1100};
// A chart has no parts to choose from: the panel keeps only its title, its note and Add.
constexpr float kChartPanelHeight = 720;
// The distance from one row to the next; the plate itself is 10 shorter, which leaves the gap.
constexpr float kRowHeight = 104;
// The title field ends at 192 + 80 = 272, where the 40 high heading begins (318 - 46), leaving 6
// above the list. Moving one of them means moving the others.
constexpr float kListTop = 318;     // below the panel's top
// The reason line reaches up to 148 + 110 = 258, which leaves 10 below the list.
constexpr float kListBottom = 268;  // above the panel's bottom

const LocalizingStringManager* Texts() {
    return LocalizingStringManager::Instance();
}

std::string Param(const std::string& key, const std::string& value) {
    return Texts()->GetLangValueParam(key, value);
}

// The reason line's phrases in the player's language.
std::string Phrase(const std::string& key) {
    return Texts()->GetLangValue(key);
}

// "Flute", or "Track 2" / "Track 0 · channel 3" for a part without a name.
std::string PartName(const MidiTrackCandidate& part) {
    std::string name =
        part.name.empty() ? Param("Popup_Song_Import_Track", std::to_string(part.track)) : part.name;
    // Channels are counted from 0 in the data and from 1 on screen, so a stored 2 reads as channel
    // 3. A negative value means that there is no channel to name.
    if (part.channel >= 0)
        name += " \xC2\xB7 " + Param("Popup_Song_Import_Channel", std::to_string(part.channel + 1));
    return name;
}

// "Acoustic Guitar · 146 notes · C3–E5"
std::string PartDetails(const MidiTrackCandidate& part) {
    std::string kind = part.drums ? Texts()->GetLangValue("Popup_Song_Import_Drums") : part.instrument;
    // The separator belongs to the kind, so a part without an instrument name starts directly with
    // its note count.
    std::string text = kind.empty() ? "" : kind + " \xC2\xB7 ";
    text += Param("Popup_Song_Import_Notes", std::to_string(part.notes));
    // Drum parts get no range, and neither does a part without notes, which has no lowest or
    // highest key.
    if (!part.drums && part.notes > 0)
        text += " \xC2\xB7 " + PianoNotes::NameOf(part.lowestKey) + "\xE2\x80\x93" +
                PianoNotes::NameOf(part.highestKey);
    return text;
}

InputField* BuildTitleField(GameObject* panel) {
    using namespace LobbyStyle;
    Text* label = AddText(panel, "TitleLabel", 26, TextAnchor::MiddleLeft, true, kLavender);
    Texts()->SetLangValue(label, "Popup_Song_Import_Name");
    label->transform()->Place({0.5f, 1}, {580, 40}, {0, -150}, {0.5f, 1});
    Image* box = AddImage(panel, "TitleField", "UI/pill", PopupStyle::kInset);
    box->raycastTarget = true;
    box->transform()->Place({0.5f, 1}, {600, 80}, {0, -192}, {0.5f, 1});
    Text* text = AddText(box->gameObject(), "Text", 34, TextAnchor::MiddleLeft, true, Color::white(), 18);
    text->font = Texts()->GetFont();
    text->transform()->StretchToParent(32, 4, 32, 4);
    InputField* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->characterLimit = 48;
    return field;
}

ScrollRect* BuildPartList(GameObject* panel) {
    Image* view = LobbyStyle::AddImage(panel, "Parts", "UI/panel", PopupStyle::kInset);
    view->raycastTarget = true;
    RectTransform* viewRt = view->transform();
    // Anchored to all four edges, so the list follows the panel's height. For a chart's shorter
    // panel FillParts hides it altogether.
    viewRt->anchorMin = {0, 0};
    viewRt->anchorMax = {1, 1};
    viewRt->SetOffsetMin({30, kListBottom});
    viewRt->SetOffsetMax({-30, -kListTop});
    return LobbyStyle::AddVerticalList(view->gameObject());
}
}  // namespace

GameObject* PopupSongImport::Build(GameObject* parent) {
    using namespace LobbyStyle;
    PopupStyle::Frame frame =
        PopupStyle::BuildFrame(parent, "PopupSongImport", kPanel, "Popup_Song_Import_Title", true);
    PopupSongImport* popup = frame.root->AddComponent<PopupSongImport>();
    // An import in progress must not lose its popup to a stray tap.
    popup->useBackBlockClose = false;
    PopupStyle::BindClose(frame, popup);
    // The panel is as tall as the screen allows: it is centred in the room above the banner advert,
    // which would otherwise cover its bottom edge.
    GameObject* body = GameObject::Create("Body", frame.root);
    body->transform()->StretchToParent();
    body->AddComponent<BannerScreenPanel>()->applyType = BannerScreenPanel::ApplyType::Size;
    frame.panel->gameObject()->SetParent(body);
    popup->panel = frame.panel;
    GameObject* panel = frame.panel->gameObject();

    Text* file = AddText(panel, "File", 22, TextAnchor::MiddleCenter, false, kFaint, 14);
    file->transform()->Place({0.5f, 1}, {580, 32}, {0, -116}, {0.5f, 1});
    popup->textFile = file;
    popup->inputTitle = BuildTitleField(panel);

    Text* heading = AddText(panel, "PartsHeading", 26, TextAnchor::MiddleLeft, true, kLavender);
    heading->transform()->Place({0.5f, 1}, {580, 40}, {0, -kListTop + 46}, {0.5f, 1});
    popup->textPartsHeading = heading;
    popup->partScroll = BuildPartList(panel);
    popup->partList = popup->partScroll->content.get();

    Text* reason = PopupStyle::AddText(panel, "Reason", 24, TextAnchor::MiddleCenter, kFaint, true);
    reason->transform()->Place({0.5f, 0}, {600, 110}, {0, 148}, {0.5f, 0});
    popup->textReason = reason;

    Button* add = PopupStyle::AddButton(panel, "AddButton", "UI/button_pink", "Popup_Song_Import_Add",
                                        {0, 36}, {320, 100}, [popup] { popup->OnClickAdd(); });
    popup->addButton = add;
    // Enter or Space adds the song, as the other popups' keys press their main button.
    popup->mainButton = add;
    // Relies on AddButton naming its text child "Label"; the result is used unchecked, so renaming
    // that child there breaks this line.
    popup->textAdd = add->gameObject()->Find("Label")->GetComponent<Text>();
    Image* spinner = AddImage(add->gameObject(), "Spinner", "UI/icon_spin");
    spinner->preserveAspect = true;
    spinner->transform()->Place({0, 0.5f}, {56, 56}, {44, 0});
    spinner->gameObject()->SetActive(false);
    popup->busySpinner = spinner;
    return frame.root;
}

void PopupSongImport::Register() {
    PopupManager::Instance();
    PopupList* list = PopupList::Instance();
    // Show calls this on every opening; without the early return each call would append another
    // entry to the lists.
    if (list->GetPopup(PopupType::PopupSongImport)) return;
    const std::string name = PopupTypeName(PopupType::PopupSongImport);
    // A template already registered under this name is reused, so only the popup table's entry is
    // added.
    const ObjectTemplate* known = ObjectGenerator::FindTemplate(name);
    // The three lists are parallel: type, template and size of a popup share one index, so each
    // needs exactly one push. BuildDictionary comes after them so that lookups by type find the
    // new entry.
    list->listPopupType.push_back(PopupType::PopupSongImport);
    list->listPopupObject.push_back(known ? known : ObjectGenerator::RegisterTemplate(name, Build));
    list->listPopupSize.push_back({0, 0});
    list->BuildDictionary();
}

void PopupSongImport::FillParts() {
    using namespace LobbyStyle;
    if (Text* t = textFile.get()) t->text = std::filesystem::path(path_).filename().string();
    // While the file is read the popup stands at its full size, empty, with the spinner turning.
    const bool reading = IsReading();
    const bool showParts = reading || inspection_.isMidi;
    if (InputField* field = inputTitle.get()) {
        // Sets the text without raising the field's change event. During reading the title is
        // empty, because BeginReading has cleared the inspection.
        field->SetTextWithoutNotify(inspection_.title);
        field->interactable = !reading;
    }
    if (Text* t = textPartsHeading.get())
        Texts()->SetLangValue(t, reading              ? "Popup_Song_Import_Reading"
                                 : inspection_.isMidi ? "Popup_Song_Import_Parts"
                                                      : "Popup_Song_Import_Chart");
    // Has to run before the reading branch: it hides the spinner and enables Add, and the branch
    // then reverses just those two. The button keeps its normal label while reading, as the
    // "adding" text is for the import itself.
    ShowBusy(false);
    if (reading) {
        if (Image* spinner = busySpinner.get()) spinner->gameObject()->SetActive(true);
        if (Button* add = addButton.get()) add->interactable = false;
    }
    if (RectTransform* p = panel.get()) p->sizeDelta = {kPanel.x, showParts ? kPanel.y : kChartPanelHeight};
    if (ScrollRect* scroll = partScroll.get()) scroll->gameObject()->SetActive(showParts);
    // Dropped before the old row objects are destroyed, so RefreshParts never works on rows of the
    // previous file.
    rows_.clear();
    RectTransform* content = partList.get();
    if (!content) return;
    // Rows are made per file; a file has a few dozen parts at most.
    for (const auto& child : content->gameObject()->children()) {
        // Switched off before Destroy, so an old row is out of sight even if its removal is not
        // immediate.
        child->SetActive(false);
        GameObject::Destroy(child.get());
    }
    const auto& parts = inspection_.choice.candidates;
    // The scroll range comes from this height: 3 parts give 312.
    content->sizeDelta = {0, kRowHeight * static_cast<float>(parts.size())};
    content->anchoredPosition = {0, 0};
    for (size_t i = 0; i < parts.size(); ++i) {
        const MidiTrackCandidate& part = parts[i];
        Image* plate = AddImage(content->gameObject(), "Part" + std::to_string(i), "UI/panel", kPlate);
        plate->raycastTarget = true;
        RectTransform* rt = plate->transform();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        // With the anchors at both sides, -16 means 8 of margin left and right.
        rt->sizeDelta = {-16, kRowHeight - 10};
        // Row 2 starts at -8 - 208 = -216 and its 94 high plate ends at -310, just inside the 312
        // of a three-part list.
        rt->anchoredPosition = {0, -8 - kRowHeight * static_cast<float>(i)};
        Image* mark = AddImage(plate->gameObject(), "Mark", "UI/icon_note", kFaint);
        mark->preserveAspect = true;
        mark->transform()->Place({0, 0.5f}, {44, 44}, {40, 0});
        Text* name =
            AddText(plate->gameObject(), "Name", 30, TextAnchor::MiddleLeft, true, Color::white(), 16);
        name->font = Texts()->GetFont();
        name->text = PartName(part);
        // The 150 on the right keeps the name clear of the melody tag, which takes 132 + 12 = 144
        // there. The details line runs below the tag and needs only 16.
        name->transform()->StretchToParent(78, 44, 150, 6);
        Text* details =
            AddText(plate->gameObject(), "Details", 22, TextAnchor::MiddleLeft, false, kLavender, 12);
        details->text = PartDetails(part);
        details->transform()->StretchToParent(78, 8, 16, 50);
        Image* tag = AddImage(plate->gameObject(), "MelodyTag", "UI/pill", kPink);
        tag->transform()->Place({1, 1}, {132, 40}, {-12, -8}, {1, 1});
        Text* tagText =
            AddText(tag->gameObject(), "Label", 20, TextAnchor::MiddleCenter, true, Color::white(), 12);
        Texts()->SetLangValue(tagText, "Popup_Song_Import_Melody");
        tagText->transform()->StretchToParent(8, 2, 8, 2);
        Button* button = plate->gameObject()->AddComponent<Button>();
        button->pressedScale = 0.98f;
        // Captured by value, since the listener runs long after the loop has ended.
        const int index = static_cast<int>(i);
        // Drum rows get the listener too; SelectPart turns them away.
        button->onClick.AddListener([this, index] { SelectPart(index); });
        // Pushed in candidate order, so rows_[i] shows parts[i]; RefreshParts depends on that.
        rows_.push_back({plate, mark, tag->gameObject()});
    }
    RefreshParts();
}

// While the panel grows from nothing the list's bounds mean nothing, and its elastic pull would carry
// the parts away from the top; it scrolls once the panel stands.
void PopupSongImport::OnOpenAnimationStart() {
    if (ScrollRect* scroll = partScroll.get()) scroll->SetEnabled(false);
}

void PopupSongImport::OnOpenAnimationEnd() {
    // Back to the top before scrolling is enabled, so the list starts from its first part.
    if (RectTransform* content = partList.get()) content->anchoredPosition = {0, 0};
    if (ScrollRect* scroll = partScroll.get()) scroll->SetEnabled(true);
}

void PopupSongImport::RefreshParts() {
    const auto& parts = inspection_.choice.candidates;
    for (size_t i = 0; i < rows_.size() && i < parts.size(); ++i) {
        // Searched rather than compared with one index, because the proposed choice is a list that
        // may hold several parts; a tap reduces it to one.
        const bool chosen = std::find(chosen_.begin(), chosen_.end(), static_cast<int>(i)) != chosen_.end();
        if (Image* plate = rows_[i].plate.get())
            plate->color = chosen ? Color(0.36f, 0.18f, 0.52f, 0.98f)
                                  : (parts[i].drums ? LobbyStyle::kPlateLocked : LobbyStyle::kPlate);
        if (Image* mark = rows_[i].mark.get()) mark->color = chosen ? LobbyStyle::kPink : LobbyStyle::kFaint;
        if (GameObject* tag = rows_[i].melodyTag.get()) tag->SetActive(chosen);
    }
    if (Text* t = textReason.get()) {
        // Reading is tested first, because the inspection is still the cleared one then and says
        // nothing about the file. After that a chart shows its summary, and a MIDI file the reason
        // for the proposed parts or the text for a choice made by hand. Tapping back to a single
        // proposed part brings the first text back.
        if (IsReading())
            t->text.clear();
        else if (!inspection_.isMidi)
            t->text = inspection_.summary;
        else if (chosen_ == inspection_.choice.chosen)
            t->text = MelodyReason::Line(inspection_.choice, Phrase);
        else
            t->text = MelodyReason::ByHand(inspection_.choice, chosen_, Phrase);
    }
}

void PopupSongImport::ShowBusy(bool busy) {
    // Restarted on every change, so the minimum showing time counts from the tap on Add and not
    // from the reading before it. An import done after 0.1 s still shows until 0.4 s have passed.
    busyTime_ = 0;
    if (Image* spinner = busySpinner.get()) spinner->gameObject()->SetActive(busy);
    if (Text* label = textAdd.get())
        Texts()->SetLangValue(label, busy ? "Popup_Song_Import_Adding" : "Popup_Song_Import_Add");
    if (Button* add = addButton.get()) add->interactable = !busy;
}
