/*
 * Holds the picture being painted and two stacks of steps, each a list of pixels with the colours
 * to put back. Paint records the old colour before writing, RecordEnd closes the stroke, and Undo
 * and Redo are the same Replay with the stacks swapped. Replacing the texture does not touch the
 * stacks; a caller who wants that change undoable takes a Snapshot first.
 */
#include "tiles/TileEditorCanvas.h"

#include "data/GameSetting.h"
#include "platform/gfx/Texture2D.h"
#include "tiles/TextureUtils.h"

// Starts with a white tile, so texture_ is set before any other method reads it.
TileEditorCanvas::TileEditorCanvas()
    : texture_(TextureUtils::GetWhiteTexture(GameSetting::tileSize.x, GameSetting::tileSize.y)) {}

void TileEditorCanvas::SetTexture(const Texture2D& source) {
    auto copy = Texture2D::Create(source.width(), source.height(), TextureFormat::ARGB32);
    copy->SetPixels32(source.GetPixels32());
    copy->filterMode = FilterMode::Point;
    copy->Apply();
    texture_ = std::move(copy);
}

// No pixels are copied, so whoever still holds the picture sees later strokes in it. A null
// picture leaves the canvas as it was.
void TileEditorCanvas::AdoptTexture(std::shared_ptr<Texture2D> picture) {
    if (!picture) return;
    picture->filterMode = FilterMode::Point;
    picture->Apply();
    texture_ = std::move(picture);
}

int TileEditorCanvas::width() const {
    return texture_->width();
}
int TileEditorCanvas::height() const {
    return texture_->height();
}

Color TileEditorCanvas::GetPixel(int x, int y) const {
    return texture_->GetPixel(x, y);
}

bool TileEditorCanvas::Paint(int x, int y, Color color) {
    // A stroke may run off the tile; those points are ignored and leave no record.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return false;
    // Compared as stored bytes: a float colour never reads back exactly from an 8-bit texture.
    const Color32 old = texture_->GetPixel32(x, y);
    if (old == Color32::From(color)) return false;
    Record(x, y, old.ToColor());
    texture_->SetPixel(x, y, color);
    texture_->Apply();
    return true;
}

void TileEditorCanvas::Record(int x, int y, Color origin) {
    // The first change after a closed step opens a new one and drops the redo steps, which no
    // longer follow from the picture. Later changes join the open step.
    if (undoStack_.empty() || !undoStack_.back().isRecording) {
        redoStack_.clear();
        undoStack_.push_back(DrawingAction{true, {}});
    }
    undoStack_.back().drawings.push_back({x, y, origin});
}

// Until this is called, separate strokes pile up in one step and are undone together.
void TileEditorCanvas::RecordEnd() {
    if (!undoStack_.empty()) undoStack_.back().isRecording = false;
}

void TileEditorCanvas::Snapshot() {
    redoStack_.clear();
    // Pushed as already closed, so the next painted pixel starts its own step instead of joining
    // the snapshot.
    DrawingAction whole{false, {}};
    whole.drawings.reserve(static_cast<size_t>(width()) * height());
    for (int x = 0; x < width(); ++x)
        for (int y = 0; y < height(); ++y) whole.drawings.push_back({x, y, GetPixel(x, y)});
    undoStack_.push_back(std::move(whole));
}

void TileEditorCanvas::Replay(std::vector<DrawingAction>& from, std::vector<DrawingAction>& to) {
    if (from.empty()) return;
    const DrawingAction step = std::move(from.back());
    from.pop_back();
    DrawingAction inverse{false, {}};
    inverse.drawings.reserve(step.drawings.size());
    // The current colours must be read before the loop below overwrites them. If one step painted
    // a pixel white to red to blue, it holds white and then red; the inverse stores blue twice,
    // and writing red and then white restores the start.
    for (const DrawingPixel& p : step.drawings) inverse.drawings.push_back({p.x, p.y, GetPixel(p.x, p.y)});
    to.push_back(std::move(inverse));
    // Newest record first: a pixel recorded twice in one step (repainted after a colour pick) ends on
    // its colour from before the step.
    for (auto it = step.drawings.rbegin(); it != step.drawings.rend(); ++it)
        texture_->SetPixel(it->x, it->y, it->originColor);
    texture_->Apply();
}

void TileEditorCanvas::Undo() {
    Replay(undoStack_, redoStack_);
}

void TileEditorCanvas::Redo() {
    Replay(redoStack_, undoStack_);
}

// Only the steps are dropped; the picture stays as it is.
void TileEditorCanvas::ClearHistory() {
    undoStack_.clear();
    redoStack_.clear();
}
