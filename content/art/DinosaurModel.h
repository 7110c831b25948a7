#pragma once

#include "content/data/GameData.h"

namespace engine {
class Object;
}

namespace game {

/// The visible dinosaur: a "Model" object of rigid parts (body, neck, head and jaw, tail
/// segments, legs and the species' own features), each a coloured low-poly mesh, scaled by the
/// model's size, drawn together as one mesh group. Placed under `parent` when given.
/// `CreatureRig` poses the parts by name.
engine::Object* BuildDinosaurModel(const SpeciesModel& model, engine::Object* parent = nullptr);

}  // namespace game
