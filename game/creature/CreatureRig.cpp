#include "game/creature/CreatureRig.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Terrain.h"
#include "game/creature/CreatureLocomotion.h"
#include "game/creature/shared.h"

namespace game {
namespace {

constexpr float kTwoPi = 6.2831853f;
// Read every frame by every creature: interned once.
const engine::NameId kMove("Move");
const engine::NameId kIdle("Idle");

glm::quat Around(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// Moves `value` toward `target` at `rate` per second without overshooting.
float Approach(float value, float target, float rate, float dt) {
    const float step = rate * dt;
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

CreatureRig::Joint CreatureRig::Take(const char* name) const {
    Joint joint;
    engine::Object* model = model_.get();
    engine::Object* o = model ? model->FindDescendant(name) : nullptr;
    if (!o) return joint;
    joint.object = o;
    joint.position = o->transform().localPosition();
    joint.rotation = o->transform().localRotation();
    joint.scale = o->transform().localScale();
    return joint;
}

void CreatureRig::Bind() {
    bound_ = true;
    creature_ = object().GetComponent<shared>();
    animator_ = object().GetComponent<engine::Animator>();
    locomotion_ = object().GetComponent<CreatureLocomotion>();
    engine::Object* model = object().Find("Model");
    if (!model) return;
    model_ = model;
    modelRest_.object = model;
    modelRest_.position = model->transform().localPosition();
    modelRest_.rotation = model->transform().localRotation();
    modelRest_.scale = model->transform().localScale();
    body_ = Take("Body");
    neck_ = Take("Neck");
    head_ = Take("Head");
    jawJoint_ = Take("Jaw");
    tail_.clear();
    for (const char* name : {"Tail0", "Tail1", "Tail2"}) {
        Joint j = Take(name);
        if (j.object) tail_.push_back(j);
    }
    legs_.clear();
    // Diagonal pairs move together, as in a walking quadruped; a biped's two legs alternate.
    const struct {
        const char* upper;
        const char* lower;
        const char* foot;
        float offset;
    } legs[] = {{"LegBLUpper", "LegBLLower", "FootBL", 0.0f},
                {"LegBRUpper", "LegBRLower", "FootBR", kTwoPi * 0.5f},
                {"LegFLUpper", "LegFLLower", "FootFL", kTwoPi * 0.5f},
                {"LegFRUpper", "LegFRLower", "FootFR", 0.0f}};
    for (const auto& l : legs) {
        Leg leg{Take(l.upper), Take(l.lower)};
        if (!leg.upper.object) continue;
        leg.offset = l.offset;
        leg.thigh = glm::length(leg.lower.position);
        const Joint foot = Take(l.foot);
        // Without a sole the shin is taken to be as long as the thigh.
        leg.shin = foot.object ? glm::length(foot.position) : leg.thigh;
        legs_.push_back(leg);
    }
}

void CreatureRig::OnFirstFrame() {
    if (!bound_) Bind();
}

CreatureRig::Drive CreatureRig::Read() {
    Drive drive;
    const shared* creature = creature_.get();
    const engine::Animator* animator = animator_.get();
    const CreatureLocomotion* locomotion = locomotion_.get();
    if (animator) {
        drive.move = animator->GetInteger(kMove);
        drive.idle = animator->GetInteger(kIdle);
    }
    drive.striking = locomotion && locomotion->isStriking();
    const float animSpeed = creature ? std::max(creature->AnimSpeed, 0.0f) : 1.0f;
    if (creature) {
        drive.dead = creature->behaviour == "Dead" || creature->Health <= 0.0f;
        drive.hurt = lastHealth_ >= 0.0f && creature->Health < lastHealth_;
        lastHealth_ = std::max(creature->Health, 0.0f);
    }
    if (locomotion) {
        const float speed = drive.move == 2   ? locomotion->runSpeed
                            : drive.move == 1 ? locomotion->walkSpeed
                                              : 0.0f;
        drive.groundSpeed = speed * animSpeed;
    }
    return drive;
}

void CreatureRig::OnFrame() {
    if (!bound_) Bind();
    pitchTarget_ = SlopeUnderFeet();
    Advance(Read(), engine::Time::deltaTime());
}

float CreatureRig::SlopeUnderFeet() const {
    const engine::Terrain* ground = engine::Terrain::activeTerrain();
    if (!ground || legs_.empty()) return 0.0f;
    float front = legs_.front().upper.position.z, back = front;
    for (const Leg& leg : legs_) {
        front = std::max(front, leg.upper.position.z);
        back = std::min(back, leg.upper.position.z);
    }
    // A biped's feet are side by side: it stands upright on any slope.
    const float span = (front - back) * std::max(modelRest_.scale.z, 0.1f);
    if (span < 0.05f) return 0.0f;
    const engine::Transform& t = transform();
    const glm::vec3 ahead = t.forward();
    const glm::vec3 middle = t.position() + ahead * ((front + back) * 0.5f * modelRest_.scale.z);
    const glm::vec3 f = middle + ahead * (span * 0.5f), b = middle - ahead * (span * 0.5f);
    const float rise = ground->SampleHeight(f.x, f.z) - ground->SampleHeight(b.x, b.z);
    return std::clamp(glm::degrees(std::atan2(rise, span)), -30.0f, 30.0f);
}

void CreatureRig::PoseLeg(Leg& leg, float drop) {
    // Where the sole goes, relative to the hip, in model units (+Z ahead, +Y up; the ground is
    // `drop` above the model's origin while the hips sink).
    const float hip = leg.upper.position.y;
    const float reach = stepReach * hip * gait_;
    const float u = std::fmod(phase_ + leg.offset, kTwoPi) / kTwoPi;
    float ahead, above = 0.0f;
    if (u < stanceShare) {
        ahead = reach * (1.0f - 2.0f * u / stanceShare);
    } else {
        const float w = (u - stanceShare) / (1.0f - stanceShare);
        ahead = reach * (-1.0f + 2.0f * w * w * (3.0f - 2.0f * w));
        above = stepLift * hip * gait_ * std::sin(3.14159265f * w);
    }
    const float down = hip - drop - above;  // hip to sole, straight down

    // Two bones reaching the sole. Angles turn about X, which swings a hanging bone backward;
    // the knee folds backward, so the thigh leans ahead of the line from hip to sole.
    const float a = std::max(leg.thigh, 1e-4f), b = std::max(leg.shin, 1e-4f);
    const float d =
        std::clamp(std::sqrt(down * down + ahead * ahead), std::abs(a - b) + 1e-4f, a + b - 1e-4f);
    const float line = std::atan2(-ahead, down);
    const float atHip =
        std::acos(std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f));
    const float atKnee =
        std::acos(std::clamp((a * a + b * b - d * d) / (2.0f * a * b), -1.0f, 1.0f));
    if (engine::Object* upper = leg.upper.object.get())
        upper->transform().SetLocalRotation(leg.upper.rotation *
                                            Around(glm::degrees(line - atHip), {1.0f, 0.0f, 0.0f}));
    if (engine::Object* lower = leg.lower.object.get())
        lower->transform().SetLocalRotation(
            leg.lower.rotation * Around(glm::degrees(3.14159265f - atKnee), {1.0f, 0.0f, 0.0f}));
}

void CreatureRig::Advance(const Drive& drive, float dt) {
    if (!bound_) Bind();
    dt = std::max(dt, 0.0f);
    const float size = std::max(modelRest_.scale.y, 0.1f);

    // The dead don't walk, bite or eat; everything eases back while the body rolls over.
    const bool alive = !drive.dead;
    const bool moving = alive && drive.move > 0 && drive.groundSpeed > 0.0f;
    gait_ = Approach(gait_, moving ? (drive.move == 2 ? 1.0f : 0.6f) : 0.0f, 4.0f, dt);
    if (moving) {
        // One stride per stride length covered, so feet don't slide whatever the speed.
        phase_ =
            std::fmod(phase_ + kTwoPi * drive.groundSpeed / (strideLength * size) * dt, kTwoPi);
    }
    breath_ = std::fmod(breath_ + kTwoPi * 0.35f * dt, kTwoPi);
    jaw_ = Approach(jaw_, alive && drive.striking ? 1.0f : 0.0f, 12.0f, dt);
    eat_ = Approach(eat_, alive && drive.idle == 5 && !moving ? 1.0f : 0.0f, 2.5f, dt);
    fall_ = Approach(fall_, drive.dead ? 1.0f : 0.0f, 1.2f, dt);
    pitch_ = Approach(pitch_, pitchTarget_ * (1.0f - fall_), 60.0f, dt);
    // A hit jerks the head and chest back at once; the animal recovers over a quarter second.
    flinch_ = alive && drive.hurt ? 1.0f : Approach(flinch_, 0.0f, 4.0f, dt);

    // A leg reaching fore and aft is shorter above the ground than one straight down, so the
    // hips sink a little in the gait and the feet stay planted through the whole stance.
    float drop = 0.0f;
    for (const Leg& leg : legs_) {
        const float hip = leg.upper.position.y;
        const float reach = stepReach * hip * gait_;
        drop = std::max(
            drop, hip - std::sqrt(std::max(hip * hip - reach * reach, 0.0f)) + 0.01f * hip * gait_);
    }
    if (engine::Object* model = modelRest_.object.get()) {
        // Rolls onto its right side, sinking by about half the body's height as it lands.
        const float eased = fall_ * fall_ * (3.0f - 2.0f * fall_);
        // Turning about X by a negative angle raises the nose.
        model->transform().SetLocalRotation(modelRest_.rotation *
                                            Around(-pitch_, {1.0f, 0.0f, 0.0f}) *
                                            Around(-85.0f * eased, {0.0f, 0.0f, 1.0f}));
        model->transform().SetLocalPosition(modelRest_.position +
                                            glm::vec3(0.0f, -(0.3f * eased + drop) * size, 0.0f));
    }
    if (engine::Object* body = body_.object.get()) {
        const float bob = std::abs(std::cos(phase_)) * 0.06f * gait_;
        const float breathe = alive ? 0.025f * std::sin(breath_) * (1.0f - gait_) : 0.0f;
        body->transform().SetLocalPosition(body_.position + glm::vec3(0.0f, bob, 0.0f));
        body->transform().SetLocalScale(
            body_.scale * glm::vec3(1.0f + breathe, 1.0f + breathe, 1.0f + breathe * 0.4f));
        body->transform().SetLocalRotation(
            body_.rotation *
            Around(2.5f * gait_ * std::sin(phase_ * 2.0f) - 7.0f * flinch_, {1.0f, 0.0f, 0.0f}));
    }
    for (Leg& leg : legs_) PoseLeg(leg, drop);
    for (std::size_t i = 0; i < tail_.size(); ++i) {
        if (engine::Object* t = tail_[i].object.get()) {
            const float sway = (gait_ * 8.0f + 3.0f) * std::sin(phase_ + breath_ - 0.6f * i);
            t->transform().SetLocalRotation(tail_[i].rotation *
                                            Around(alive ? sway : 0.0f, {0.0f, 1.0f, 0.0f}));
        }
    }
    if (engine::Object* neck = neck_.object.get()) {
        neck->transform().SetLocalRotation(neck_.rotation *
                                           Around(eatDegrees * eat_, {1.0f, 0.0f, 0.0f}));
    }
    if (engine::Object* head = head_.object.get()) {
        head->transform().SetLocalPosition(head_.position +
                                           glm::vec3(0.0f, 0.0f, headLunge * jaw_));
        head->transform().SetLocalRotation(
            head_.rotation *
            Around(eatDegrees * 0.5f * eat_ - 6.0f * jaw_ - 22.0f * flinch_, {1.0f, 0.0f, 0.0f}));
    }
    if (engine::Object* jaw = jawJoint_.object.get()) {
        jaw->transform().SetLocalRotation(jawJoint_.rotation *
                                          Around(jawOpenDegrees * jaw_, {1.0f, 0.0f, 0.0f}));
    }
}

}  // namespace game
