#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ArmatureData.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class TextureCache;

enum class MovementEvent {
    Start,         // an animation began playing
    Complete,      // an animation played once reached its end (it stays on its last pose)
    LoopComplete,  // a looping animation wrapped round to its start
};

// A skeleton drawn from ArmatureData: every bone's picture, placed through its chain of
// parent bones, in z order. The node's origin is the armature's origin; the content size is
// zero. Playing advances with the director's frames while the node runs.
//
// Movement events go to the callback from the node's next update: a Start from play() is
// reported on the first frame after it, Complete and LoopComplete on the frame that reaches
// the end (one LoopComplete for a frame that wraps round, even if an animation shorter than
// the frame wrapped more than once). The callback may play another animation or remove the
// armature.
class Armature : public Node {
public:
    using MovementCallback =
        std::function<void(Armature* armature, MovementEvent event, const std::string& animation)>;
    static constexpr int kLoopFromFile = -1;

    // From the registered armature `name` (see ArmatureDataCache); an unknown name gives an
    // empty armature and one error line. Its pictures come from `textures`, which must
    // outlive the armature.
    static RefPtr<Armature> create(TextureCache& textures, std::string_view name);
    static RefPtr<Armature> createWithData(TextureCache& textures,
                                           std::shared_ptr<const ArmatureData> data);

    // Starts `animation` from its beginning: `loop` 0 plays it once, 1 loops it,
    // kLoopFromFile takes the file's flag. Bones the animation does not key return to their
    // rest pose. An unknown name logs a warning and changes nothing.
    void play(std::string_view animation, int loop = kLoopFromFile);
    // Stops where it is (no event).
    void stopAnimation();
    // The animation last started, empty before the first.
    [[nodiscard]] const std::string& currentAnimation() const { return m_current; }
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    [[nodiscard]] bool isLooping() const { return m_loop; }
    void setMovementEventCallback(MovementCallback callback) { m_callback = std::move(callback); }

    [[nodiscard]] const ArmatureData* data() const { return m_data.get(); }
    // A bone's current pose, or null for an unknown bone.
    [[nodiscard]] const BoneData* bonePose(std::string_view bone) const;
    // A bone's transform into the armature's space, or identity for an unknown bone.
    [[nodiscard]] AffineTransform boneTransform(std::string_view bone) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    Armature(TextureCache& textures, std::shared_ptr<const ArmatureData> data);

private:
    void applyPose();
    [[nodiscard]] AffineTransform localTransform(const BoneData& bone) const;
    void computeTransforms();
    Texture* textureFor(const std::string& picture);
    void dispatch();

    TextureCache* m_textureCache;
    std::shared_ptr<const ArmatureData> m_data;
    std::vector<BoneData> m_pose;               // current pose per bone
    std::vector<AffineTransform> m_transforms;  // bone to armature space
    std::vector<int> m_drawOrder;
    std::vector<std::pair<std::string, RefPtr<Texture>>> m_textures;

    const AnimationData* m_animation = nullptr;
    std::string m_current;
    double m_time = 0;
    bool m_playing = false;
    bool m_loop = false;
    std::vector<std::pair<MovementEvent, std::string>> m_pending;
    MovementCallback m_callback;
};

}  // namespace engine
