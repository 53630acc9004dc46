#include "platform/ui/Shadow.h"

void Shadow::ModifyMesh(std::vector<UIVertex>& v) {
    copy_.assign(v.begin(), v.end());
    const Color32 c = Color32::From(effectColor);
    for (UIVertex& s : copy_) {
        s.position += effectDistance;
        // The shadow fades with the vertex it copies.
        s.color = Color32(c.r, c.g, c.b, static_cast<uint8_t>(c.a * s.color.a / 255));
    }
    v.insert(v.begin(), copy_.begin(), copy_.end());
}
