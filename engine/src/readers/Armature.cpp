/*
 * Plays keyframed bone animations on a node and draws each visible bone's picture as a quad.
 * play() picks an animation, update() moves its time, applyPose() builds the pose from the rest
 * bones and the tracks, and computeTransforms() turns that into the matrices draw() uses.
 * m_animation points into m_data, which this object keeps alive. Events wait in m_pending until
 * dispatch() sends them at the end of update(), when the pose is up to date.
 */
#include "engine/Armature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ArmatureDataCache.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Rounds, then clamps: 254.6 gives 255, 300 gives 255 and -3 gives 0.
std::uint8_t toChannel(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// The value must hold the type that belongs to the property; std::get throws otherwise.
void setPoseValue(BoneData& bone, KeyedProperty property, const KeyValue& value) {
    switch (property) {
        case KeyedProperty::Position:
            bone.position = std::get<Vec2>(value);
            break;
        case KeyedProperty::Scale:
            bone.scale = std::get<Vec2>(value);
            break;
        case KeyedProperty::Rotation:
            bone.rotation = std::get<float>(value);
            break;
        case KeyedProperty::Opacity:
            bone.opacity = std::get<float>(value);
            break;
        case KeyedProperty::Visible:
            bone.visible = std::get<bool>(value);
            break;
        case KeyedProperty::Color:
            bone.color = std::get<Color3B>(value);
            break;
        case KeyedProperty::Picture:
            bone.picture = std::get<std::string>(value);
            break;
    }
}

}  // namespace

// An unknown name is logged and still gives an armature, one without bones, rather than null.
RefPtr<Armature> Armature::create(TextureCache& textures, std::string_view name) {
    std::shared_ptr<const ArmatureData> data = ArmatureDataCache::instance().armature(name);
    if (!data)
        log::error("no armature named \"%.*s\" is registered", int(name.size()), name.data());
    return createWithData(textures, std::move(data));
}

RefPtr<Armature> Armature::createWithData(TextureCache& textures,
                                          std::shared_ptr<const ArmatureData> data) {
    // Empty data in place of null spares the other methods a null test.
    if (!data) data = std::make_shared<ArmatureData>();
    return RefPtr<Armature>(new Armature(textures, std::move(data)));
}

Armature::Armature(TextureCache& textures, std::shared_ptr<const ArmatureData> data)
    : m_textureCache(&textures), m_data(std::move(data)) {
    m_pose = m_data->bones;
    m_drawOrder.resize(m_pose.size());
    for (std::size_t i = 0; i < m_drawOrder.size(); ++i) m_drawOrder[i] = static_cast<int>(i);
    // Stable, so bones of equal z keep their order in the data: z of 1, 0, 1 draws bones 1, 0, 2.
    // Sorting once is enough, since no track can change z.
    std::stable_sort(m_drawOrder.begin(), m_drawOrder.end(),
                     [&](int a, int b) { return m_pose[a].z < m_pose[b].z; });
    // Every picture the armature can show, so that playing never loads one mid-animation.
    for (const BoneData& bone : m_pose) textureFor(bone.picture);
    for (const AnimationData& animation : m_data->animations)
        for (const BoneTrack& track : animation.tracks)
            if (track.property == KeyedProperty::Picture)
                for (const Keyframe& key : track.keys) textureFor(std::get<std::string>(key.value));
    computeTransforms();
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Starts from time 0 even when the same animation is already playing. An unknown name leaves the
// current one running.
void Armature::play(std::string_view animation, int loop) {
    const AnimationData* found = m_data->animation(animation);
    if (!found) {
        log::warning("armature \"%s\": no animation named \"%.*s\"", m_data->name.c_str(),
                     int(animation.size()), animation.data());
        return;
    }
    m_animation = found;
    m_current = found->name;
    // kLoopFromFile takes the file's choice, any other value loops unless it is 0. A duration of 0
    // never loops, as update() would take fmod by zero; it completes at the next update() instead.
    m_loop = (loop == kLoopFromFile ? found->loop : loop != 0) && found->duration > 0;
    m_time = 0;
    m_playing = true;
    // Only queued here, so the callback never runs inside play().
    m_pending.emplace_back(MovementEvent::Start, m_current);
    applyPose();
}

void Armature::stopAnimation() {
    // The pose stays where it is and no event is queued.
    m_playing = false;
}

void Armature::update(float dt) {
    if (m_playing && m_animation) {
        m_time += dt;
        const double duration = m_animation->duration;
        if (m_time >= duration) {
            if (m_loop) {
                // A long step can pass several ends but reports one: with duration 1, a time of
                // 0.9 and a dt of 2.3 make 3.2, so the time becomes 0.2 with a single
                // LoopComplete.
                m_time = std::fmod(m_time, duration);
                m_pending.emplace_back(MovementEvent::LoopComplete, m_current);
            } else {
                // Held at the end exactly, so the last pose does not depend on the size of the
                // step.
                m_time = duration;
                m_playing = false;
                m_pending.emplace_back(MovementEvent::Complete, m_current);
            }
        }
        applyPose();
    }
    // Outside the test above, so that a Start queued before stopAnimation() still goes out.
    dispatch();
}

void Armature::dispatch() {
    if (m_pending.empty()) return;
    RefPtr<Armature> keepAlive(this);  // a callback may remove this node from its parent
    // Taken out first: a callback may call play(), which appends to m_pending, and that event then
    // waits for the next dispatch().
    auto events = std::move(m_pending);
    m_pending.clear();
    // The callback is tested for each event because an earlier call may have removed it.
    for (const auto& [event, name] : events)
        if (m_callback) m_callback(this, event, name);
}

void Armature::applyPose() {
    // Starting from the rest pose returns every property without a track to its rest value, so
    // nothing lingers from the animation before.
    m_pose = m_data->bones;
    if (m_animation) {
        const float time = static_cast<float>(m_time);
        for (const BoneTrack& track : m_animation->tracks)
            setPoseValue(m_pose[static_cast<std::size_t>(track.bone)], track.property,
                         valueAt(track.keys, track.property, time));
    }
    computeTransforms();
}

AffineTransform Armature::localTransform(const BoneData& bone) const {
    // Degrees, with the sign turned: a rotation of 90 at scale 1 gives the matrix part 0, -1, 1,
    // 0, which is clockwise where y points up.
    const float radians = -bone.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    return {cosR * bone.scale.x, sinR * bone.scale.x, -sinR * bone.scale.y,
            cosR * bone.scale.y, bone.position.x,     bone.position.y};
}

// Parents must stand before their children in the list, since a child uses the parent's matrix
// made earlier in this same loop. ArmatureParser refuses files that break this order.
void Armature::computeTransforms() {
    m_transforms.resize(m_pose.size());
    for (std::size_t i = 0; i < m_pose.size(); ++i) {
        const AffineTransform local = localTransform(m_pose[i]);
        const int parent = m_pose[i].parent;
        m_transforms[i] =
            parent < 0 ? local : m_transforms[static_cast<std::size_t>(parent)].after(local);
    }
}

// m_textures holds the reference, so the plain pointer stays good as long as the armature. A
// picture is asked of the cache once, then found here by name.
Texture* Armature::textureFor(const std::string& picture) {
    if (picture.empty()) return nullptr;
    for (const auto& [name, texture] : m_textures)
        if (name == picture) return texture.get();
    m_textures.emplace_back(picture, m_textureCache->addImage(picture));
    return m_textures.back().second.get();
}

// Null for an unknown bone. The pointer looks into m_pose, which the next applyPose() overwrites.
const BoneData* Armature::bonePose(std::string_view bone) const {
    const int index = m_data->boneIndex(bone);
    return index < 0 ? nullptr : &m_pose[static_cast<std::size_t>(index)];
}

// Relative to the armature, with the parent bones included but not the node's own place in the
// scene.
AffineTransform Armature::boneTransform(std::string_view bone) const {
    const int index = m_data->boneIndex(bone);
    return index < 0 ? AffineTransform{} : m_transforms[static_cast<std::size_t>(index)];
}

void Armature::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
                    Color3B color) {
    for (int index : m_drawOrder) {
        const BoneData& bone = m_pose[static_cast<std::size_t>(index)];
        // Tested per bone: a parent hands down its transform only, not its visibility, colour or
        // opacity.
        if (!bone.visible || bone.picture.empty()) continue;
        Texture* texture = textureFor(bone.picture);
        if (!texture || texture->pixelsWide() <= 0) continue;
        const float w = static_cast<float>(texture->pixelsWide());
        const float h = static_cast<float>(texture->pixelsHigh());
        // Puts the anchor point at the bone's origin: a 100 by 50 picture with anchor 0.5, 0.5
        // spans -50 to 50 and -25 to 25.
        const Rect r(-bone.anchor.x * w, -bone.anchor.y * h, w, h);
        const AffineTransform t = world.after(m_transforms[static_cast<std::size_t>(index)]);
        const Vec2 corners[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}),
                                 t.apply({r.maxX(), r.maxY()}), t.apply({r.minX(), r.maxY()})};
        const Color4B tint(multiplyChannel(color.r, bone.color.r),
                           multiplyChannel(color.g, bone.color.g),
                           multiplyChannel(color.b, bone.color.b),
                           multiplyChannel(opacity, toChannel(bone.opacity)));
        renderer.drawQuad(texture, corners, tint, Rect(0, 0, 1, 1), BlendMode::Alpha);
    }
}

}  // namespace engine
