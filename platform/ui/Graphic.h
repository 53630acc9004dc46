#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Canvas;
class Texture2D;

// One corner of a UI triangle in the graphic's local space (relative to its pivot).
struct UIVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

// What the drawing pass knows when a graphic builds its mesh.
struct MeshContext {
    float pixelScale = 1;  // screen pixels per canvas unit of the graphic's canvas
};

// A component that edits a graphic's vertex list after the graphic has built it and before it is
// drawn (gradients, dissolves). It sits on the graphic's object; only enabled ones on active objects
// take part, in component order.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    // The mesh is a triangle list: three vertices per triangle, six per rectangle.
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

// Base of everything drawn on a canvas. The mesh is rebuilt from the current fields whenever the
// graphic is drawn, so fields may be changed directly.
class Graphic : public Component {
public:
    Color color = Color::white();
    // Multiplied into the final vertex colours when drawn (after the mesh modifiers); widgets use it
    // for their pressed and disabled looks so the graphic's own colour stays as it was set.
    Color tint = Color::white();
    bool raycastTarget = true;

    // The texture the mesh samples; none draws plain colour.
    virtual const Texture2D* mainTexture() const { return nullptr; }
    // The texture the triangle holding the mesh's vertex `vertex` samples (a graphic drawn from
    // several textures, as a text with its shadow in its own colours); mainTexture by default.
    virtual const Texture2D* textureAt(size_t vertex) const {
        (void)vertex;
        return mainTexture();
    }
    // Builds the triangle list in local space, then lets the mesh modifiers edit it.
    const std::vector<UIVertex>& BuildMesh(const MeshContext& context);
    // Kept for callers that change a graphic and want it redrawn; drawing always rebuilds.
    void SetVerticesDirty() { ++meshVersion_; }
    unsigned meshVersion() const { return meshVersion_; }

    // Whether a point in local space hits this graphic, given its rectangle (inside it by default).
    virtual bool RaycastLocal(Vector2 localPoint, const Rect& rect) const;
    // Whether the pointer at a screen position hits it, ignoring what lies above it.
    bool IsRaycastHit(Vector2 screenPoint) const;

    // The canvas the graphic is drawn on (the nearest one above it).
    Canvas* canvas() const;
    virtual void SetNativeSize() {}
    void SetAlpha(float a) { color.a = a; }

protected:
    // Appends the graphic's triangles (three vertices each) for its rectangle.
    virtual void OnPopulateMesh(std::vector<UIVertex>& out, const Rect& rect, const MeshContext& context) = 0;
    // Sees the mesh once the modifiers have edited it, before it is drawn.
    virtual void OnMeshModified(std::vector<UIVertex>& mesh) { (void)mesh; }
    // Appends a rectangle as two triangles in the order bottom-left, top-left, top-right, then
    // top-right, bottom-right, bottom-left.
    static void AddQuad(std::vector<UIVertex>& out, const Rect& pos, const Rect& uv, Color32 color);

private:
    std::vector<UIVertex> mesh_;
    unsigned meshVersion_ = 0;
};
