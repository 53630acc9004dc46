/*
 * Assembles the game scene in code, each parent before its children, and returns pointers to the
 * parts that others drive. BuildGameScene first stores the song and registers the tile and popup
 * templates, then creates the canvas, the centred board area and everything inside it. The wiring
 * is by direct assignment: the board receives its templates and the judgement line, the manager
 * its texts, stars, home button and fading background. The helpers before it each create and
 * configure a single kind of object.
 */
#include "gameplay/GameSceneView.h"

#include "data/LocalizingStringManager.h"
#include "gameplay/BoardBackground.h"
#include "gameplay/GameBoard_JudmentLine.h"
#include "gameplay/GameGeometry.h"
#include "gameplay/GameInput.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameLine.h"
#include "gameplay/GameManager_Normal.h"
#include "gameplay/GameTemplates.h"
#include "gameplay/PopupGameTemplates.h"
#include "gameplay/TierUI.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/SpriteLink.h"

namespace {
// Splits 0xRRGGBB into channels from 0 to 1: 0xFF4D6D gives 255/255 = 1, 77/255 = about 0.30 and
// 109/255 = about 0.43. Alpha is not part of the number and comes from the second argument.
Color Hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

GameObject* MakeStretched(const char* name, GameObject* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform()->pivot = {0, 0};
    obj->transform()->StretchToParent();
    return obj;
}

// `y` runs from the parent's top edge to the middle of the text, so it is negative for a text
// inside the parent. Longer texts run past the 680 width instead of wrapping, and presses pass
// through to what lies behind.
Text* MakeHudText(const char* name, GameObject* parent, float y, float height, int size, Color color) {
    GameObject* obj = GameObject::Create(name, parent);
    RectTransform* rt = obj->transform();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, y};
    rt->sizeDelta = {680, height};
    Text* text = obj->AddComponent<Text>();
    text->fontSize = size;
    text->bold = true;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = Text::WrapMode::Overflow;
    text->raycastTarget = false;
    // Keeps the texts readable over the light board and over the background that fades in.
    Shadow* shadow = obj->AddComponent<Shadow>();
    shadow->effectColor = Color(1, 1, 1, 0.8f);
    shadow->effectDistance = {0, -3};
    return text;
}

GameObject* MakeHomeButton(GameObject* parent, GameManager_Normal* manager) {
    GameObject* obj = GameObject::Create("ButtonHome", parent);
    RectTransform* rt = obj->transform();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {24, -24};
    rt->sizeDelta = {170, 78};
    Image* plate = obj->AddComponent<Image>();
    plate->sprite = SpriteLink::LoadUI("UI/button_violet");
    // Slicing needs a border to cut along, so a missing or borderless sprite leaves the image type
    // at its default.
    if (plate->sprite && !plate->sprite->border().IsZero()) plate->type = Image::Type::Sliced;
    Button* button = obj->AddComponent<Button>();
    button->pressedScale = 0.94f;
    // The click handler holds a Ref and asks it again on each click, so a click that comes when
    // the manager no longer exists does nothing.
    Ref<GameManager_Normal> target(manager);
    button->onClick.AddListener([target] {
        if (GameManager_Normal* m = target.get()) m->GoToLobby();
    });
    GameObject* labelObj = MakeStretched("Label", obj);
    Text* label = labelObj->AddComponent<Text>();
    label->fontSize = 34;
    label->bold = true;
    label->color = Color::white();
    label->alignment = TextAnchor::MiddleCenter;
    // The label covers the whole plate; it must not take the press that belongs to the button
    // behind it.
    label->raycastTarget = false;
    LocalizingStringManager::Instance()->SetLangValue(label, "Game_Button_Home");
    return obj;
}
}  // namespace

// Each call creates a new set of objects; only the templates, which Register keeps, are shared
// between calls.
GameScene BuildGameScene(SongData* song) {
    GameManager::SetGameSong(song);
    const GameTemplates& templates = GameTemplates::Register();
    AddGamePopupTemplates();
    GameScene scene;

    GameObject* canvasObj = GameObject::Create("GameCanvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<CanvasScaler>();
    // Follows the screen's shape: narrower than the reference keeps its width, wider its height.
    auto* dynamicScaler = canvasObj->AddComponent<DynamicCanvasScaler>();
    scene.canvas = canvasObj;

    // What a screen wider than the board shows at its sides; presses there are no part of play.
    Image* sides = MakeStretched("SidePanels", canvasObj)->AddComponent<Image>();
    sides->transform()->fillsScreen = true;
    sides->color = Hex(0x2A2440);
    sides->raycastTarget = false;

    // The board keeps the reference width and sits in the middle of wider screens.
    GameObject* area = GameObject::Create("BoardArea", canvasObj);
    RectTransform* areaRect = area->transform();
    // Both x anchors sit at the middle, so sizeDelta.x is the width itself. The y anchors span the
    // parent, so a sizeDelta.y of 0 means its full height.
    areaRect->anchorMin = {0.5f, 0};
    areaRect->anchorMax = {0.5f, 1};
    areaRect->pivot = {0.5f, 0};
    areaRect->sizeDelta = {GameGeometry::ReferenceWidth(), 0};
    scene.boardArea = areaRect;

    GameObject* background = MakeStretched("Background", area);
    background->AddComponent<Image>()->color = Hex(0xF4F6FA);
    background->AddComponent<BoardBackground>();

    Image* after = MakeStretched("AfterBackground", area)->AddComponent<Image>();
    after->sprite = SpriteLink::LoadUI("UI/lobby_bg");
    // Starts at alpha 0, invisible, until the manager that receives it as afterBackground fades it
    // in.
    after->color = {1, 1, 1, 0};
    after->raycastTarget = false;

    GameObject* linesObj = MakeStretched("Lines", area);
    scene.lines = linesObj->AddComponent<GameLine>();
    scene.lines->lineTemplate = templates.line;

    GameObject* boardObj = MakeStretched("Board", area);
    auto* board = boardObj->AddComponent<GameBoard_JudmentLine>();
    // These fields are filled after AddComponent, which is early enough because the board is set
    // up only when the session starts, a frame later. A template added to GameTemplates must also
    // be assigned here to reach the board.
    board->gameCanvas = dynamicScaler;
    board->tileStartTemplate = templates.tileStart;
    board->tileReStartTemplate = templates.tileReStart;
    board->tileFailTemplate = templates.tileFail;
    board->tileNormalTemplate = templates.tileNormal;
    board->tileLongTemplate = templates.tileLong;
    board->tileNormalBigTemplate = templates.tileNormalBig;
    board->tileLongBigTemplate = templates.tileLongBig;
    scene.board = board;

    // The line hangs from its top edge, which the board puts one tile height above the bottom.
    GameObject* lineObj = GameObject::Create("JudgementLine", area);
    RectTransform* lineRect = lineObj->transform();
    lineRect->anchorMin = {0, 0};
    lineRect->anchorMax = {1, 0};
    lineRect->pivot = {0.5f, 1};
    lineRect->sizeDelta = {0, 6};
    // 270 is the kTileH of the tile templates. With the pivot on the top edge and a height of 6,
    // the bar covers 264 to 270 above the bottom.
    lineRect->anchoredPosition = {0, 270};
    Image* lineImage = lineObj->AddComponent<Image>();
    lineImage->color = Hex(0xFF4D6D, 0.75f);
    lineImage->raycastTarget = false;
    board->judmentLine = lineRect;
    scene.judgementLine = lineRect;

    GameObject* hud = MakeStretched("Hud", area);
    GameObject* managerObj = GameObject::Create("GameManager", canvasObj);
    scene.manager = managerObj->AddComponent<GameManager_Normal>();
    // Measured down from the top, the score takes 40 to 180, the combo 180 to 250, the judgement
    // 255 to 345 and the comment 515 to 605. Changing a height or position here has to keep these
    // bands apart.
    scene.manager->textScore = MakeHudText("TextScore", hud, -110, 140, 110, Hex(0xFF4D6D));
    scene.manager->textCombo = MakeHudText("TextCombo", hud, -215, 70, 46, Hex(0x4A4F5C));
    scene.manager->textJudgement = MakeHudText("TextJudgement", hud, -300, 90, 60, Hex(0xF5A623));
    scene.manager->textComment = MakeHudText("TextComment", hud, -560, 90, 52, Hex(0x7B4DFF));
    // The stars of a speed-up take the score's place for a moment.
    TierUI* stars = TierUI::Create(hud, 3, 96, 16);
    RectTransform* starsRect = stars->transform();
    starsRect->anchorMin = starsRect->anchorMax = {0.5f, 1};
    // The same centre as TextScore, so moving the score means moving the stars too.
    starsRect->anchoredPosition = {0, -110};
    stars->gameObject()->SetActive(false);
    scene.manager->tierUI = stars->gameObject();
    scene.manager->afterBackground = after;
    // Built after the manager, because the click handler needs its pointer.
    scene.manager->buttonHome = MakeHomeButton(area, scene.manager);
    scene.input = canvasObj->AddComponent<GameInput>();
    // Stays last: by now every pointer in the scene is filled, so the launcher can use any of
    // them.
    GameLaunch::OnGameSceneBuilt(scene);
    return scene;
}
