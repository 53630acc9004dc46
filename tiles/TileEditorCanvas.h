#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "tiles/DrawingAction.h"

class Texture2D;

// The pixels of the tile being painted and their undo history. Every change is uploaded at once so a
// stroke shows under the finger; every stroke is one undo step, and undo and redo are unbounded.
class TileEditorCanvas {
public:
    TileEditorCanvas();

    // Makes the canvas a private copy of `source` (same size, point filtered); the history stays.
    void SetTexture(const Texture2D& source);
    // Takes `picture` itself as the canvas (an imported photo already made for it).
    void AdoptTexture(std::shared_ptr<Texture2D> picture);
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    int width() const;
    int height() const;

    Color GetPixel(int x, int y) const;
    // Writes `color` at (x, y) and records the old colour in the open step. A pixel that already has
    // the colour (as the texture stores it) is left alone: no record, no upload. True when it changed.
    bool Paint(int x, int y, Color color);
    // Closes the open step: the next change starts a new one.
    void RecordEnd();
    // Records every pixel as one closed step, so one undo restores the whole picture.
    void Snapshot();
    void Undo();
    void Redo();
    void ClearHistory();

    const std::vector<DrawingAction>& undoStack() const { return undoStack_; }
    const std::vector<DrawingAction>& redoStack() const { return redoStack_; }

private:
    void Record(int x, int y, Color origin);
    // Pops `from`, pushes the current colours of its pixels onto `to` and writes the recorded ones.
    void Replay(std::vector<DrawingAction>& from, std::vector<DrawingAction>& to);

    std::shared_ptr<Texture2D> texture_;
    std::vector<DrawingAction> undoStack_;
    std::vector<DrawingAction> redoStack_;
};
