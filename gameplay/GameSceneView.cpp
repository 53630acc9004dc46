/*
 * Assembles the whole game scene in code and wires its parts together. The song and the templates
 * come first, then the canvas and, as its children, the background, lane lines, board, judgement
 * line, HUD and manager. The board gets pointers to the templates and the judgement line, the
 * manager gets its three texts, and the finished set of pointers goes to GameLaunch before it is
 * returned.
 */
#include "gameplay/GameSceneView.h"

#include "gameplay/BoardBackground.h"
#include "gameplay/GameBoard_JudmentLine.h"
#include "gameplay/GameGeometry.h"
#include "gameplay/GameInput.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameLine.h"
#include "gameplay/GameManager_JudgementLine.h"
#include "gameplay/GameTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Splits 0xRRGGBB into channels from 0 to 1: 0xF4F6FA gives 244/255, 246/255 and 250/255.
Color Hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

GameObject* MakeStretched(const char* name, GameObject* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    // A lower-left pivot puts the local origin in the corner from which tiles are positioned.
    obj->transform()->pivot = {0, 0};
    obj->transform()->StretchToParent();
    return obj;
}

// The anchor is the top centre and the pivot the text's middle, so y is negative downwards: y -110
// with height 140 covers 40 to 180 units below the top edge.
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
    return text;
}
}  // namespace

GameScene BuildGameScene(SongData* song) {
    // Set before any component exists, so code that asks for the song while the scene is built or
    // started finds it.
    GameManager::SetGameSong(song);
    const GameTemplates& templates = GameTemplates::Register();
    GameScene scene;

    GameObject* canvasObj = GameObject::Create("GameCanvas");
    canvasObj->AddComponent<Canvas>();
    auto* scaler = canvasObj->AddComponent<CanvasScaler>();
    // Portrait screens narrower than 9:16 keep the reference width, wider ones the reference height.
    const float refW = GameGeometry::ReferenceWidth(), refH = GameGeometry::ReferenceHeight();
    // A screen height of 0 falls back to the reference aspect, which avoids the division and
    // selects width matching.
    const float aspect = Screen::height() > 0
                             ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                             : refW / refH;
    scaler->SetReferenceResolution({refW, refH});
    // 1 matches the height, 0 the width. A 3:4 screen has aspect 0.75, above 9:16's 0.5625, and
    // gets 1; a 9:20 screen has 0.45 and gets 0.
    scaler->SetMatchWidthOrHeight(aspect > refW / refH ? 1.0f : 0.0f);
    scene.canvas = canvasObj;

    GameObject* background = MakeStretched("Background", canvasObj);
    background->AddComponent<Image>()->color = Hex(0xF4F6FA);
    background->AddComponent<BoardBackground>();

    GameObject* linesObj = MakeStretched("Lines", canvasObj);
    scene.lines = linesObj->AddComponent<GameLine>();
    scene.lines->lineTemplate = templates.line;

    GameObject* boardObj = MakeStretched("Board", canvasObj);
    auto* board = boardObj->AddComponent<GameBoard_JudmentLine>();
    board->gameCanvas = canvasObj->transform();
    // The templates live as long as the program, so the board can keep plain pointers to them.
    board->tileStartTemplate = templates.tileStart;
    board->tileReStartTemplate = templates.tileReStart;
    board->tileFailTemplate = templates.tileFail;
    board->tileNormalTemplate = templates.tileNormal;
    board->tileLongTemplate = templates.tileLong;
    board->tileNormalBigTemplate = templates.tileNormalBig;
    board->tileLongBigTemplate = templates.tileLongBig;
    scene.board = board;

    // The line hangs from its top edge, which the board puts one tile height above the bottom.
    GameObject* lineObj = GameObject::Create("JudgementLine", canvasObj);
    RectTransform* lineRect = lineObj->transform();
    lineRect->anchorMin = {0, 0};
    lineRect->anchorMax = {1, 0};
    lineRect->pivot = {0.5f, 1};
    // The anchors already span the full width, so x adds nothing to it and y is the line's
    // thickness of 6.
    lineRect->sizeDelta = {0, 6};
    lineRect->anchoredPosition = {0, 270};
    Image* lineImage = lineObj->AddComponent<Image>();
    lineImage->color = Hex(0xFF4D6D, 0.75f);
    // The line lies across the tiles and must not take their presses.
    lineImage->raycastTarget = false;
    board->judmentLine = lineRect;
    scene.judgementLine = lineRect;

    GameObject* hud = MakeStretched("Hud", canvasObj);
    GameObject* managerObj = GameObject::Create("GameManager", canvasObj);
    // Created after the board, so the manager's Awake can look up a current board that already
    // exists.
    scene.manager = managerObj->AddComponent<GameManager_JudgementLine>();
    scene.manager->textScore = MakeHudText("TextScore", hud, -110, 140, 110, Hex(0xFF4D6D));
    scene.manager->textCombo = MakeHudText("TextCombo", hud, -215, 70, 46, Hex(0x4A4F5C));
    scene.manager->textJudgement = MakeHudText("TextJudgement", hud, -300, 90, 60, Hex(0xF5A623));
    scene.input = canvasObj->AddComponent<GameInput>();
    // Comes last because the launcher receives the scene with every pointer filled in.
    GameLaunch::OnGameSceneBuilt(scene);
    return scene;
}
