#include "gameplay/GameSceneView.h"

#include "gameplay/GameBoard_JudmentLine.h"
#include "gameplay/GameGeometry.h"
#include "gameplay/GameInput.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameLine.h"
#include "gameplay/GameManager_JudgementLine.h"
#include "gameplay/GameTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

namespace {
// The canvas keeps the reference width on portrait screens narrower than 9:16 and the reference height
// on wider ones, as the game canvas's scaler does.
Vector2 CanvasSizeForScreen() {
    const float refW = GameGeometry::ReferenceWidth(), refH = GameGeometry::ReferenceHeight();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return {refW, refH};
    if (w / h > refW / refH) return {refH * w / h, refH};
    return {refW, refW * h / w};
}

GameObject* MakeStretched(const char* name, GameObject* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform()->StretchToParent();
    obj->transform()->pivot = {0, 0};
    return obj;
}

RectTransform* MakeText(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* obj = GameObject::Create(name, parent);
    RectTransform* rt = obj->transform();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}
}  // namespace

GameScene BuildGameScene(SongData* song) {
    GameManager::SetGameSong(song);
    const GameTemplates& templates = GameTemplates::Register();
    GameScene scene;

    GameObject* canvas = GameObject::Create("GameCanvas");
    RectTransform* canvasRect = canvas->transform();
    canvasRect->anchorMin = canvasRect->anchorMax = {0, 0};
    canvasRect->pivot = {0, 0};
    canvasRect->sizeDelta = CanvasSizeForScreen();
    scene.canvas = canvas;

    MakeStretched("Background", canvas);

    GameObject* linesObj = MakeStretched("Lines", canvas);
    scene.lines = linesObj->AddComponent<GameLine>();
    scene.lines->lineTemplate = templates.line;

    GameObject* boardObj = MakeStretched("Board", canvas);
    auto* board = boardObj->AddComponent<GameBoard_JudmentLine>();
    board->gameCanvas = canvasRect;
    board->tileStartTemplate = templates.tileStart;
    board->tileReStartTemplate = templates.tileReStart;
    board->tileFailTemplate = templates.tileFail;
    board->tileNormalTemplate = templates.tileNormal;
    board->tileLongTemplate = templates.tileLong;
    board->tileNormalBigTemplate = templates.tileNormalBig;
    board->tileLongBigTemplate = templates.tileLongBig;
    scene.board = board;

    // The line hangs from its top edge, which the board puts one tile height above the bottom.
    GameObject* lineObj = GameObject::Create("JudgementLine", canvas);
    RectTransform* lineRect = lineObj->transform();
    lineRect->anchorMin = {0, 0};
    lineRect->anchorMax = {1, 0};
    lineRect->pivot = {0.5f, 1};
    lineRect->sizeDelta = {0, 6};
    lineRect->anchoredPosition = {0, 270};
    board->judmentLine = lineRect;
    scene.judgementLine = lineRect;

    GameObject* hud = MakeStretched("Hud", canvas);
    RectTransform* judgement = MakeText("TextJudgement", hud, {0.5f, 1}, {0, -330}, {600, 90});
    MakeText("TextScore", hud, {0.5f, 1}, {0, -110}, {600, 140});
    MakeText("TextCombo", hud, {0.5f, 1}, {0, -230}, {600, 80});

    GameObject* managerObj = GameObject::Create("GameManager", canvas);
    scene.manager = managerObj->AddComponent<GameManager_JudgementLine>();
    scene.manager->textJudgement = judgement;
    scene.input = canvas->AddComponent<GameInput>();
    GameLaunch::OnGameSceneBuilt(scene);
    return scene;
}
