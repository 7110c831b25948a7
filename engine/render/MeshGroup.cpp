#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void MeshGroup::OnActivate() {
    RenderWorld::Join(RenderWorld::Get().meshGroups, this);
}

void MeshGroup::OnDeactivate() {
    if (Engine::HasCurrent()) RenderWorld::Leave(RenderWorld::Get().meshGroups, this);
}

const std::vector<Ref<MeshRenderer>>& MeshGroup::parts() {
    if (!claimedYet_) {
        Claim();
        Merge();
    } else if (Changed()) {
        Merge();
    }
    return parts_;
}

void MeshGroup::Claim() {
    claimedYet_ = true;
    const MeshRenderer* first = nullptr;
    for (MeshRenderer* r : object().GetComponentsInChildren<MeshRenderer>(true)) {
        if (claimed_.size() == kMaxParts) break;
        if (!r->IsAlive() || r->group || !r->mesh || !r->material || r->material->isTransparent()) {
            continue;  // a group further down has it, or it cannot be drawn with others
        }
        if (first && (r->material != first->material || r->castShadows != first->castShadows ||
                      r->receiveShadows != first->receiveShadows)) {
            continue;
        }
        if (!first) first = r;
        r->group = this;
        claimed_.push_back({.renderer = r});
    }
    if (first) material_ = first->material;
}

bool MeshGroup::Changed() const {
    for (const Claimed& c : claimed_) {
        const MeshRenderer* r = c.renderer.get();
        const bool drawn = r && r->isActiveAndEnabled();
        if (drawn != c.drawn) return true;
        if (drawn && (r->mesh.get() != c.mesh || r->material.get() != c.material ||
                      r->mesh->stamp.version() != c.version)) {
            return true;
        }
    }
    return false;
}

void MeshGroup::Merge() {
    parts_.clear();
    mesh_.reset();
    auto merged = std::make_shared<Mesh>();
    for (Claimed& c : claimed_) {
        MeshRenderer* r = c.renderer.get();
        c.drawn = r && r->isActiveAndEnabled();
        c.mesh = c.drawn ? r->mesh.get() : nullptr;
        c.material = c.drawn ? r->material.get() : nullptr;
        c.version = c.mesh ? c.mesh->stamp.version() : 0;
        // A part given a material of its own is let go, to be drawn by itself.
        if (r && r->material != material_) {
            if (r->group == this) r->group = nullptr;
            continue;
        }
        if (r) r->group = this;
        if (!c.drawn || !c.mesh || c.mesh->indices.empty()) continue;
        merged->Append(*c.mesh);
        merged->partIndices.resize(merged->positions.size(),
                                   static_cast<std::uint16_t>(parts_.size()));
        parts_.emplace_back(r);
    }
    if (!parts_.empty()) mesh_ = std::move(merged);
}

}  // namespace engine
