/*
 * Reads the level's objects and expresses them as distances along and across the track for the
 * autopilot. Read takes the track from the crowd's path follower, lists the objects once per
 * crowd, and on each call has Collect turn the listed ones still available into gates, stakes and
 * zones relative to the distance travelled. Positions are measured when listed, except that traps
 * near the crowd are measured again and their bands widened. Colours become indices into one
 * shared list, so equal indices mean equal colours throughout a Situation.
 */
#include "level/bot/TrackSurvey.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "crowd/CrowedCtrl.h"
#include "crowd/PathFollower.h"
#include "level/bosses/ObsBoss.h"
#include "level/enemies/CrownEnemy.h"
#include "level/enemies/ManEnemySingle.h"
#include "level/gates/Item2Port.h"
#include "level/gates/ItemChangeColor.h"
#include "level/gates/PortX.h"
#include "level/traps/ObsHammer.h"
#include "level/traps/ObsHole.h"
#include "level/traps/ObsKnife.h"
#include "level/traps/ObsPath.h"
#include "level/traps/ObsThorns.h"
#include "level/traps/Thorn.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"

namespace bot {
namespace {

constexpr float kWatchBehind = 6.0f;   // traps are watched from this far behind the crowd ...
constexpr float kWatchAhead = 40.0f;   // ... to this far ahead
constexpr float kOverhead = 2.2f;      // a collider whose bottom is higher passes over the members
constexpr int kPathSamples = 24;

// Applied on every Collect and not when listing, so an object that is switched off or on later is
// still judged correctly.
bool Available(const Obs& obs) { return obs.activeObs && obs.gameObject().activeInHierarchy(); }

// Colliders are kept as engine::Ref and not as raw pointers, because Locate looks at them again
// long after listing and tests each one first.
template <class T>
std::vector<engine::Ref<engine::Collider>> CollidersOf(const T& owner) {
  std::vector<engine::Collider*> found;
  owner.gameObject().GetComponentsInChildren(found, true);
  return {found.begin(), found.end()};
}

}  // namespace

// The list is written out by type: a new kind of trap has to be added here, or List passes over it
// and the autopilot does not steer round it.
bool IsTrap(const Obs& obs) {
  return dynamic_cast<const ObsHammer*>(&obs) || dynamic_cast<const ObsHole*>(&obs) ||
         dynamic_cast<const ObsKnife*>(&obs) || dynamic_cast<const ObsPath*>(&obs) ||
         dynamic_cast<const ObsThorns*>(&obs) || dynamic_cast<const Thorn*>(&obs);
}

void TrackSurvey::Band::Add(const Band& other) {
  // An unseen band holds zeros and no place. Skipping it here, and overwriting an unseen one
  // below, keeps those zeros from stretching a band to the start of the track.
  if (!other.seen) return;
  if (!seen) {
    *this = other;
    return;
  }
  near = std::min(near, other.near);
  far = std::max(far, other.far);
  left = std::min(left, other.left);
  right = std::max(right, other.right);
}

// Colours match only when all four components are exactly equal. A new colour goes at the end, so
// indices already handed out stay valid until List clears the list.
int TrackSurvey::ColourIndex(const glm::vec4& colour) {
  const auto found = std::find(colours_.begin(), colours_.end(), colour);
  if (found != colours_.end()) return static_cast<int>(found - colours_.begin());
  colours_.push_back(colour);
  return static_cast<int>(colours_.size()) - 1;
}

// The track's frame at the point of the track nearest `point`: distances along the track and
// across it (+ right) can be read relative to it.
struct TrackFrame {
  float along = 0.0f;
  glm::vec3 base{0.0f}, forward{0.0f, 0.0f, 1.0f}, right{1.0f, 0.0f, 0.0f};

  TrackFrame(const engine::SplinePath& track, const glm::vec3& point) : along(track.ClosestDistance(point)) {
    base = track.PointAtDistance(along, engine::EndOfPathInstruction::Stop);
    forward = track.DirectionAtDistance(along, engine::EndOfPathInstruction::Stop);
    // For a track running along +z this gives +x. The track must not run straight up here, as the
    // cross product would have no length to normalise.
    right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
  }
  // Measures along the straight tangent at the base point, so it is exact on a straight track and
  // drifts on a bend the further the point is from the base.
  float Ahead(const glm::vec3& point) const { return along + glm::dot(point - base, forward); }
  float Across(const glm::vec3& point) const { return glm::dot(point - base, right); }
};

// The track band that the owner's enabled colliders cover now (their bounds' corners in the
// track's frame at the owner's place); the owner's position alone when none counts.
TrackSurvey::Band TrackSurvey::Locate(const engine::Component& owner,
                                      const std::vector<engine::Ref<engine::Collider>>& colliders) const {
  const glm::vec3 position = owner.transform().position();
  const TrackFrame frame(*track_, position);
  auto place = [&](const glm::vec3& point) {
    const float ahead = frame.Ahead(point);
    const float across = frame.Across(point);
    return Band{ahead, ahead, across, across, true};
  };
  Band band;
  for (const auto& ref : colliders) {
    const engine::Collider* collider = ref.get();
    if (!collider || !collider->isActiveAndEnabled()) continue;
    const engine::Aabb box = collider->bounds();
    // Compares the world height of the collider's bottom, so parts raised above head height do not
    // widen the band.
    if (box.min.y > kOverhead) continue;
    // Four corners are enough because only the footprint matters; they are put at the track's
    // height so that they lie level with the base point.
    for (const float x : {box.min.x, box.max.x})
      for (const float z : {box.min.z, box.max.z}) band.Add(place({x, frame.base.y, z}));
  }
  // Without a usable collider the band shrinks to a single point, so the object still has a place
  // on the track.
  if (!band.seen) band = place(position);
  return band;
}

// The band a body of the given size sweeps travelling the whole path.
TrackSurvey::Band TrackSurvey::LocatePath(const engine::SplinePath& path, const Band& body) const {
  const float halfAcross = (body.right - body.left) * 0.5f;
  const float halfAlong = (body.far - body.near) * 0.5f;
  Band band;
  // Both ends are included, which makes 25 points: a path of 48 units is sampled every 2.
  for (int i = 0; i <= kPathSamples; ++i) {
    const float distance = path.Length() * static_cast<float>(i) / kPathSamples;
    const glm::vec3 point = path.PointAtDistance(distance, engine::EndOfPathInstruction::Stop);
    // Each sample gets its own frame, so a path that follows a bend in the track is placed
    // correctly along its whole length.
    const TrackFrame frame(*track_, point);
    const float across = frame.Across(point);
    band.Add({frame.along - halfAlong, frame.along + halfAlong, across - halfAcross, across + halfAcross, true});
  }
  return band;
}

// Needs track_ to be set already, as Read does. Everything is cleared together because the listed
// entries store colour indices, which mean nothing once colours_ is empty.
void TrackSurvey::List(engine::World& world, CrowedCtrl& crowd) {
  listedFor_ = &crowd;
  colours_.clear();
  gates_.clear();
  colourGates_.clear();
  figures_.clear();
  traps_.clear();
  meetings_.clear();
  for (PortX* gate : world.FindObjectsOfType<PortX>(true)) gates_.push_back({gate, Locate(*gate, CollidersOf(*gate))});
  for (ItemChangeColor* gate : world.FindObjectsOfType<ItemChangeColor>(true))
    colourGates_.push_back({gate, Locate(*gate, CollidersOf(*gate)), ColourIndex(gate->colorChange)});
  for (ManEnemySingle* figure : world.FindObjectsOfType<ManEnemySingle>(true))
    figures_.push_back({figure, Locate(*figure, CollidersOf(*figure)), ColourIndex(figure->colorMan)});
  for (Obs* obs : world.FindObjectsOfType<Obs>(true)) {
    if (dynamic_cast<CrownEnemy*>(obs) || dynamic_cast<ObsBoss*>(obs)) {
      // A meeting needs no width, since the crowd cannot steer round it; its distance along the
      // track is enough.
      meetings_.push_back({obs, track_->ClosestDistance(obs->transform().position())});
    } else if (IsTrap(*obs)) {
      // A trap that stays active can hit every member that crosses it, so its cost grows with the
      // overlap; the others cost one hit.
      Trap trap{obs, CollidersOf(*obs), {}, obs->typeActiveTrap == TypeActiveTrap::AllawaysActive};
      // Measured before the path, because LocatePath takes the size of the moving body from this
      // band.
      trap.band = Locate(*obs, trap.colliders);
      if (const auto* moving = dynamic_cast<const ObsPath*>(obs); moving && moving->splinePath)
        trap.band.Add(LocatePath(*moving->splinePath, trap.band));
      traps_.push_back(std::move(trap));
    }
  }
}

// At 50 travelled, traps whose band reaches into 44 to 90 are measured again. The band only grows,
// so a swinging trap comes to cover all the places where it has been seen, not just its present
// one.
void TrackSurvey::Watch(Trap& trap, float travelled) {
  const Obs* obs = trap.trap.get();
  if (!obs || trap.band.far < travelled - kWatchBehind || trap.band.near > travelled + kWatchAhead) return;
  trap.band.Add(Locate(*obs, trap.colliders));
}

void TrackSurvey::Collect(const CrowedCtrl& crowd, float travelled) {
  // From here on distances are relative to the crowd: a gate band starting at 60 and reaching from
  // -3 to -1 across, seen from 45, becomes ahead 15, offset -2, width 2.
  gatesAhead_.clear();
  colourGatesAhead_.clear();
  stakes_.clear();
  zones_.clear();
  for (const Gate& entry : gates_) {
    const PortX* gate = entry.gate.get();
    if (!gate || !Available(*gate)) continue;
    // A gate belonging to a pair drops out as soon as the pair is inert, even if the gate itself
    // is still active.
    if (const Item2Port* pair = gate->rootPort.get(); pair && !pair->activeObs) continue;
    const Band& band = entry.band;
    gatesAhead_.push_back({band.near - travelled, (band.left + band.right) * 0.5f, gate->typePort, gate->value,
                           band.right - band.left});
  }
  for (const ColourGate& entry : colourGates_)
    if (const ItemChangeColor* gate = entry.gate.get(); gate && Available(*gate))
      colourGatesAhead_.push_back({entry.band.near - travelled, (entry.band.left + entry.band.right) * 0.5f, entry.colour});
  // Looked up on each call because the crowd's colour can change on the way, which turns a figure
  // from a cost of 1 into a gain of 1 or back.
  const int crowdColour = ColourIndex(crowd.colorCrowned);
  for (const Figure& entry : figures_) {
    const ManEnemySingle* figure = entry.figure.get();
    if (!figure || !Available(*figure)) continue;
    const Band& band = entry.band;
    zones_.push_back({band.near - travelled, band.far - travelled, band.left, band.right,
                      entry.colour == crowdColour ? -1.0f : 1.0f, false});
  }
  for (Trap& trap : traps_) {
    const Obs* obs = trap.trap.get();
    if (!obs || !Available(*obs)) continue;
    // Has to come before the band is read, so that this frame's position of a moving trap is
    // already included.
    Watch(trap, travelled);
    const Band& band = trap.band;
    zones_.push_back({band.near - travelled, band.far - travelled, band.left, band.right, 1.0f, trap.perMember});
  }
  for (const Meeting& meeting : meetings_) {
    const Obs* obs = meeting.obs.get();
    if (!obs || !Available(*obs) || meeting.along < travelled - kWatchBehind) continue;
    if (const auto* enemy = dynamic_cast<const CrownEnemy*>(obs)) {
      // Counts the references that still lead to a member, so the stake falls as the enemy crowd
      // loses members.
      const int alive = static_cast<int>(std::count_if(enemy->allMan.begin(), enemy->allMan.end(),
                                                       [](const engine::Ref<Man>& man) { return man.get(); }));
      stakes_.push_back({meeting.along - travelled, ColourIndex(enemy->colorCrowned), alive});
    } else if (const auto* boss = dynamic_cast<const ObsBoss*>(obs)) {
      // Each contact takes one point of health, so the health left is about the number of members
      // won or lost.
      stakes_.push_back({meeting.along - travelled, ColourIndex(boss->colorBoss), boss->health});
    }
  }
}

void TrackSurvey::Read(engine::World& world, CrowedCtrl& crowd, Situation& situation) {
  const PathFollower* follower = crowd.pathFollower.get();
  // Without a path, situation is left as the caller passed it.
  if (!follower || !follower->path) return;
  track_ = follower->path.get();
  // A different crowd means the listed objects may belong to another level, so all are found
  // afresh.
  if (listedFor_.get() != &crowd) List(world, crowd);
  Collect(crowd, follower->distanceTravelled);
  // These are spans over the survey's own lists: they hold until the next Read refills them, and
  // the survey must outlive their use.
  situation.gates = gatesAhead_;
  situation.colourGates = colourGatesAhead_;
  situation.stakes = stakes_;
  situation.zones = zones_;
  situation.colour = ColourIndex(crowd.colorCrowned);
}

}  // namespace bot
