/*
 * Builds a graphic's triangle list and tests points against its rectangle. BuildMesh fills a
 * buffer through OnPopulateMesh, lets the enabled modifiers edit it in component order and then
 * passes it to OnMeshModified.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

const std::vector<UIVertex>& Graphic::BuildMesh(const MeshContext& context) {
    // The buffer is reused, so the returned reference shows the new mesh after the next call; a
    // caller that needs the old one must copy it.
    mesh_.clear();
    OnPopulateMesh(mesh_, transform()->rect(), context);
    for (const auto& c : gameObject()->components()) {
        auto* modifier = dynamic_cast<IMeshModifier*>(c.get());
        if (modifier && c->enabled()) modifier->ModifyMesh(mesh_);
    }
    OnMeshModified(mesh_);
    return mesh_;
}

bool Graphic::RaycastLocal(Vector2 p, const Rect& r) const {
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // hits both.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

bool Graphic::IsRaycastHit(Vector2 screenPoint) const {
    // The rectangle is in local space, so the screen point is converted before the test.
    return RaycastLocal(transform()->InverseTransformPoint(screenPoint), transform()->rect());
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::AddQuad(std::vector<UIVertex>& out, const Rect& p, const Rect& uv, Color32 color) {
    const UIVertex bl{{p.xMin(), p.yMin()}, color, {uv.xMin(), uv.yMin()}};
    const UIVertex tl{{p.xMin(), p.yMax()}, color, {uv.xMin(), uv.yMax()}};
    const UIVertex tr{{p.xMax(), p.yMax()}, color, {uv.xMax(), uv.yMax()}};
    const UIVertex br{{p.xMax(), p.yMin()}, color, {uv.xMax(), uv.yMin()}};
    out.push_back(bl);
    out.push_back(tl);
    out.push_back(tr);
    out.push_back(tr);
    out.push_back(br);
    out.push_back(bl);
}
