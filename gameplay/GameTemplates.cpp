#include "gameplay/GameTemplates.h"

#include "gameplay/ObjectGenerator.h"
#include "gameplay/TileFail.h"
#include "gameplay/TileLong.h"
#include "gameplay/TileLongBig.h"
#include "gameplay/TileNormal.h"
#include "gameplay/TileNormalBig.h"
#include "gameplay/TileRestart.h"
#include "gameplay/TileStart.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kTileW = 180, kTileH = 270;

// A tile root: anchored at the board's bottom-left corner, positioned by its lower-left corner.
GameObject* MakeTileRoot(const char* name, GameObject* parent, float width) {
    GameObject* root = GameObject::Create(name, parent);
    RectTransform* rt = root->transform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {width, kTileH};
    return root;
}

GameObject* MakeFill(const char* name, GameObject* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform()->StretchToParent();
    return obj;
}

template <class T>
T* AddTile(GameObject* root) {
    T* tile = root->AddComponent<T>();
    tile->tileImage = MakeFill("Image", root)->transform();
    return tile;
}

GameObject* BuildNormal(GameObject* parent) {
    GameObject* root = MakeTileRoot("TileNormal", parent, kTileW);
    AddTile<TileNormal>(root);
    return root;
}

GameObject* BuildNormalBig(GameObject* parent) {
    GameObject* root = MakeTileRoot("TileNormalBig", parent, 2 * kTileW);
    auto* tile = root->AddComponent<TileNormalBig>();
    // The picture hangs from the top edge; the tile sets its lower offset to cover its own height.
    GameObject* image = GameObject::Create("Image", root);
    RectTransform* rt = image->transform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, kTileH};
    rt->anchoredPosition = {0, 0};
    tile->tileImage = rt;
    return root;
}

template <class T>
GameObject* BuildLongKind(const char* name, GameObject* parent, float width) {
    GameObject* root = MakeTileRoot(name, parent, width);
    T* tile = AddTile<T>(root);
    GameObject* fill = GameObject::Create("Fill", root);
    RectTransform* rt = fill->transform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, 0};
    tile->touchImage = rt;
    GameObject* score = GameObject::Create("Score", root);
    score->transform()->anchorMin = score->transform()->anchorMax = {0.5f, 1};
    score->transform()->pivot = {0.5f, 1};
    score->transform()->sizeDelta = {width, 60};
    score->SetActive(false);
    tile->textScore = score;
    return root;
}

GameObject* BuildStart(GameObject* parent) {
    GameObject* root = MakeTileRoot("TileStart", parent, 2 * kTileW);
    AddTile<TileStart>(root);
    return root;
}

GameObject* BuildRestart(GameObject* parent) {
    GameObject* root = MakeTileRoot("TileReStart", parent, kTileW);
    AddTile<TileRestart>(root);
    return root;
}

GameObject* BuildFail(GameObject* parent) {
    GameObject* root = MakeTileRoot("TileFail", parent, kTileW);
    root->AddComponent<TileFail>();
    return root;
}

GameObject* BuildLine(GameObject* parent) {
    GameObject* root = GameObject::Create("Line", parent);
    RectTransform* rt = root->transform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {2, 0};
    return root;
}
}  // namespace

const GameTemplates& GameTemplates::Register() {
    static const GameTemplates templates = [] {
        GameTemplates t;
        t.tileStart = ObjectGenerator::RegisterTemplate("TileStart", BuildStart);
        t.tileReStart = ObjectGenerator::RegisterTemplate("TileReStart", BuildRestart);
        t.tileFail = ObjectGenerator::RegisterTemplate("TileFail", BuildFail);
        t.tileNormal = ObjectGenerator::RegisterTemplate("TileNormal", BuildNormal);
        t.tileLong = ObjectGenerator::RegisterTemplate(
            "TileLong", [](GameObject* p) { return BuildLongKind<TileLong>("TileLong", p, kTileW); });
        t.tileNormalBig = ObjectGenerator::RegisterTemplate("TileNormalBig", BuildNormalBig);
        t.tileLongBig = ObjectGenerator::RegisterTemplate("TileLongBig", [](GameObject* p) {
            return BuildLongKind<TileLongBig>("TileLongBig", p, 2 * kTileW);
        });
        t.line = ObjectGenerator::RegisterTemplate("GameLine", BuildLine);
        return t;
    }();
    return templates;
}
