/*
 * Merges the opaque mesh renderers below an object into one mesh whose vertices carry part
 * indices. `parts()` drives the work: its first call claims renderers and merges them, and later
 * calls merge again only if a claimed one differs from the state recorded at the last merge.
 * `mesh()` and `material()` return what that left behind, so they follow `parts()`. Claiming
 * happens once, and a claimed part that stops matching stays in the list so that it can come back.
 */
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

bool MeshGroup::Matches(const MeshRenderer& part) const {
    return part.material == material_ && part.castShadows == castShadows_ &&
           part.receiveShadows == receiveShadows_;
}

void MeshGroup::Claim() {
    claimedYet_ = true;
    for (MeshRenderer* r : object().GetComponentsInChildren<MeshRenderer>(true)) {
        // Part indices therefore stay within 0 to 31.
        if (claimed_.size() == kMaxParts) break;
        // One already in another group stays there; a see-through one is drawn in depth order.
        if (!r->IsAlive() || r->group || !r->mesh || !r->material || r->material->isTransparent()) {
            continue;
        }
        if (claimed_.empty()) {
            material_ = r->material;
            castShadows_ = r->castShadows;
            receiveShadows_ = r->receiveShadows;
        } else if (!Matches(*r)) {
            continue;
        }
        r->group = this;
        claimed_.emplace_back().renderer = r;
    }
}

bool MeshGroup::Changed() const {
    for (const Claimed& c : claimed_) {
        const MeshRenderer* r = c.renderer.get();
        const bool drawn = r && r->isActiveAndEnabled();
        if (drawn != c.drawn) return true;
        if (drawn &&
            (r->mesh != c.mesh || r->material != c.material || r->castShadows != c.castShadows ||
             r->receiveShadows != c.receiveShadows || r->mesh->stamp.version() != c.version)) {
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
        // The state is recorded before any skip below, so a part that is off or mismatched doesn't
        // cause a new merge on every call.
        c.drawn = r && r->isActiveAndEnabled();
        c.mesh = c.drawn ? r->mesh : nullptr;
        c.material = c.drawn ? r->material : nullptr;
        c.version = c.mesh ? c.mesh->stamp.version() : 0;
        c.castShadows = r && r->castShadows;
        c.receiveShadows = r && r->receiveShadows;
        if (!r) continue;
        // A part that no longer matches the group is drawn on its own until it does again.
        if (!Matches(*r)) {
            if (r->group == this) r->group = nullptr;
            continue;
        }
        r->group = this;
        if (!c.drawn || !c.mesh || c.mesh->indices.empty()) continue;
        merged->Append(*c.mesh);
        // Resizing fills only the vertices just appended: after parts of 24 and 10 vertices,
        // entries 0-23 hold 0 and 24-33 hold 1. The index is read before `parts_` grows, so it
        // equals this part's place there.
        merged->partIndices.resize(merged->positions.size(),
                                   static_cast<std::uint16_t>(parts_.size()));
        parts_.emplace_back(r);
    }
    if (!parts_.empty()) mesh_ = std::move(merged);
}

}  // namespace engine
