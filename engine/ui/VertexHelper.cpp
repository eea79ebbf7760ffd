/*
 * Collects vertices in one list shared by all sections and triangle indices per section, then
 * flattens both into a UIMesh. Triangles and section starts go through Current(), which opens a
 * default section on demand, so triangles may come before any Begin call. Shadow copies append
 * vertices and fill the behind lists without touching content. FillMesh changes nothing here, so
 * it can be repeated.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    sections_.clear();
}

int VertexHelper::GetCurrentIndexCount() const {
    size_t n = 0;
    for (const Section& s : sections_)
        n += s.behind.size() + s.content.size();
    return int(n);
}

VertexHelper::Section& VertexHelper::Current() {
    if (sections_.empty()) sections_.emplace_back();
    return sections_.back();
}

int VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv) {
    return AddVert(UIVertex{position, color, uv});
}

int VertexHelper::AddVert(const UIVertex& vertex) {
    vertices_.push_back(vertex);
    return int(vertices_.size()) - 1;
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    Section& s = Current();
    s.content.push_back(uint32_t(a));
    s.content.push_back(uint32_t(b));
    s.content.push_back(uint32_t(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    const int start = GetCurrentVertCount();
    for (const UIVertex& v : quad)
        AddVert(v);
    // With start 8 the triangles are 8, 9, 10 and 10, 11, 8: both wind the same way and share the
    // diagonal.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::BeginSection(TextureRef texture) {
    Section& s = Current();
    // A section without triangles is reused, so two Begin calls in a row leave one section with
    // the later texture. emplace_back may move the sections and invalidate s, hence back() below.
    if (!(s.content.empty() && s.behind.empty())) sections_.emplace_back();
    sections_.back().ownTexture = true;
    sections_.back().texture = texture;
}

void VertexHelper::BeginMainSection() {
    Section& s = Current();
    if (!(s.content.empty() && s.behind.empty())) sections_.emplace_back();
    sections_.back().ownTexture = false;
    sections_.back().texture = TextureRef();
}

void VertexHelper::AddShadowCopy(Vector2 offset, Color32 color, bool useGraphicAlpha) {
    // Maps each original vertex to its copy, -1 meaning none yet, so a quad's six indices make
    // four new vertices. Content must only name vertices that exist at this point.
    std::vector<int32_t> copyOf(vertices_.size(), -1);
    for (Section& s : sections_) {
        for (uint32_t index : s.content) {
            if (copyOf[index] < 0) {
                UIVertex v = vertices_[index];
                v.position.x += offset.x;
                v.position.y += offset.y;
                Color32 c = color;
                // Scales by the vertex alpha: 128 and 128 give 16384 / 255 = 64.
                if (useGraphicAlpha) c.a = uint8_t((unsigned(c.a) * v.color.a) / 255u);
                v.color = c;
                copyOf[index] = int32_t(vertices_.size());
                vertices_.push_back(v);
            }
            s.behind.push_back(uint32_t(copyOf[index]));
        }
    }
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
    mesh.Clear();
    mesh.vertices = vertices_;
    for (const Section& s : sections_) {
        UIMeshSection out;
        out.firstIndex = uint32_t(mesh.indices.size());
        // Indices drawn earlier lie underneath, so the shadow copies precede the content.
        mesh.indices.insert(mesh.indices.end(), s.behind.begin(), s.behind.end());
        mesh.indices.insert(mesh.indices.end(), s.content.begin(), s.content.end());
        out.indexCount = uint32_t(mesh.indices.size()) - out.firstIndex;
        out.ownTexture = s.ownTexture;
        out.texture = s.texture;
        if (out.indexCount > 0) mesh.sections.push_back(out);
    }
}

}  // namespace engine
