#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace game {

class CreatureLocomotion;
class shared;

/// Poses a dinosaur's "Model" parts each frame from what the creature is doing: breathing while
/// it stands, a walk or run cycle paced to its speed, the bite while the strike is on, the
/// eating pose, and the fall onto its side when it dies. Parts are found by name, so any model
/// with fewer parts (no front legs, say) is posed as far as it goes.
///
/// In the gait each foot is planted on the ground and slides back under the body while it bears
/// weight, then lifts clear and swings forward; hip and knee are turned to put the sole there.
/// So a foot meets the ground once a stride, and a standing animal's feet stay down.
class CreatureRig : public engine::Component {
public:
    /// What the rig reacts to, read from the creature every frame.
    struct Drive {
        int move = 0;  // the animator's "Move": 0 stand, 1 walk, 2 run
        int idle = 0;  // the animator's "Idle": 5 is eating
        bool striking = false;
        bool dead = false;
        float groundSpeed = 0.0f;  // metres per second, already times AnimSpeed
        bool hurt = false;         // lost health since the last frame
    };

    /// Metres covered by one full stride at size 1.
    float strideLength = 1.6f;
    /// The share of a stride each foot bears weight.
    float stanceShare = 0.62f;
    /// How far a foot travels and lifts at a full stride, as shares of its hip's height.
    float stepReach = 0.28f;
    float stepLift = 0.2f;
    float jawOpenDegrees = 38.0f;
    float headLunge = 0.25f;  // model units forward while biting
    float eatDegrees = 45.0f;

    void OnFirstFrame() override;
    void OnFrame() override;

    /// Moves the pose on by `dt` seconds under `drive`. The frame hook calls it; it is public so
    /// the pose can be checked without a running creature.
    void Advance(const Drive& drive, float dt);
    /// Finds the parts under the owner's "Model" child; done on the first frame if not before.
    void Bind();

    float jawOpen() const { return jaw_; }      // 0 shut .. 1 wide
    float flinch() const { return flinch_; }    // 1 just hit .. 0 recovered
    float fallen() const { return fall_; }      // 0 standing .. 1 on its side
    float gaitPhase() const { return phase_; }  // radians, wraps
    /// Degrees the body leans nose up, to lie along the ground between its front and hind feet.
    float groundPitch() const { return pitch_; }

private:
    struct Joint {
        engine::Ref<engine::Object> object;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    Joint Take(const char* name) const;
    Drive Read();

    // The creature's own components, found once at `Bind` rather than searched every frame.
    engine::Ref<shared> creature_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<CreatureLocomotion> locomotion_;
    engine::Ref<engine::Object> model_;
    Joint modelRest_, body_, neck_, head_, jawJoint_;
    std::vector<Joint> tail_;
    struct Leg {
        Joint upper, lower;
        float thigh = 0.0f, shin = 0.0f;  // bone lengths, hip to knee and knee to sole
        float offset = 0.0f;              // phase of this leg in the cycle
    };
    void PoseLeg(Leg& leg, float drop);
    /// The lean that puts front and hind feet on the ground under them, in degrees.
    float SlopeUnderFeet() const;
    std::vector<Leg> legs_;
    bool bound_ = false;

    float phase_ = 0.0f;
    float breath_ = 0.0f;
    float gait_ = 0.0f;  // 0 standing .. 1 full stride, eased so starts and stops blend
    float jaw_ = 0.0f;
    float eat_ = 0.0f;
    float fall_ = 0.0f;
    float pitch_ = 0.0f;
    float pitchTarget_ = 0.0f;
    float flinch_ = 0.0f;
    float lastHealth_ = -1.0f;  // negative until first read
};

}  // namespace game
