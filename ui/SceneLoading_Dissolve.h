#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Graphic.h"

class RawImage;
class Texture2D;

// The dissolve overlay: captures the outgoing screen into a texture shown full-screen, and
// dissolves it away as a rain of pixel blocks: the picture is cut into square cells that shrink,
// drop and fade one after another, top rows first with a noisy edge, revealing the new scene.
class SceneLoading_Dissolve : public Component, public IMeshModifier {
public:
    std::shared_ptr<Texture2D> loadingTexture;
    Ref<RawImage> image;
    // How dark the held picture gets while the screen is covered (0 keeps it as it was).
    float holdDim = 0.35f;

    // Captures the screen at the end of this frame (after everything has been drawn) into image.
    void SetImageByScreenShot();
    // Frees the screenshot.
    void EndLoading();

    // Animation hooks: how far the covering half (0..1) and the dissolve (0..1) have got.
    void SetCoverProgress(float t);
    void SetDissolveProgress(float t);
    float dissolveProgress() const { return dissolve_; }
    // Cells along the shorter screen side.
    static constexpr int kCellsAcross = 24;

    void ModifyMesh(std::vector<UIVertex>& vertices) override;
    void OnDisable() override;

private:
    Sequence Capture();
    float CellAlpha(int cx, int cy, int cols, int rows) const;

    float dissolve_ = 0;
    float dim_ = 0;
};
