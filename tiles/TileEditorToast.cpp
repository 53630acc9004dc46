/*
 * Shows one message at a time on a strip that fades itself out and then deactivates its object.
 * Show restarts the whole cycle, while Hide and OnDisable stop the fade, so no tween keeps running
 * on a hidden strip. Build creates the strip inactive.
 */
#include "tiles/TileEditorToast.h"

#include "data/LocalizingStringManager.h"
#include "lobby/LobbySongPickerStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void TileEditorToast::Show(const std::string& message) {
    if (Text* t = text.get()) {
        t->text = message;
        t->font = LocalizingStringManager::Instance()->GetFont();
    }
    gameObject()->SetActive(true);
    // A fade left from an earlier message would go on lowering the alpha and switch the strip off
    // too early, so it is stopped before the alpha is reset.
    fade_.Kill();
    CanvasGroup* g = group.get();
    if (!g) return;
    g->alpha = 1;
    GameObject* self = gameObject();
    // The alpha holds for 3.5 seconds and then falls for 0.4, so the strip is gone about 3.9
    // seconds after the last Show.
    fade_ = Tween::Alpha(g, 0, 0.4f).SetDelay(kShowSeconds).OnComplete([self] { self->SetActive(false); });
}

void TileEditorToast::Hide() {
    fade_.Kill();
    gameObject()->SetActive(false);
}

const std::string& TileEditorToast::message() const {
    static const std::string none;
    return text ? text->text : none;
}

bool TileEditorToast::isShowing() const {
    return gameObject()->activeSelf();
}

void TileEditorToast::OnDisable() {
    fade_.Kill();
}

TileEditorToast* TileEditorToast::Build(GameObject* parent) {
    Image* plate = LobbyStyle::AddImage(parent, "Toast", "UI/pill", {0.05f, 0.03f, 0.13f, 0.92f});
    plate->transform()->Place({0.5f, 0}, {660, 96}, {0, 260});
    TileEditorToast* toast = plate->gameObject()->AddComponent<TileEditorToast>();
    toast->group = plate->gameObject()->AddComponent<CanvasGroup>();
    // The strip lies over the tool row, so it lets presses through to the buttons beneath.
    toast->group->blocksRaycasts = false;
    Text* label = LobbyStyle::AddText(plate->gameObject(), "Text", 26, TextAnchor::MiddleCenter, false,
                                      Color::white(), 12);
    label->horizontalOverflow = Text::WrapMode::Wrap;
    label->transform()->StretchToParent(28, 6, 28, 6);
    toast->text = label;
    plate->gameObject()->SetActive(false);
    return toast;
}
