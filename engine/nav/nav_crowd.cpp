#include "engine/nav/internal/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>

#include "engine/nav/internal/detour_mesh.h"

namespace fd {

struct NavCrowd::Impl {
  dtCrowd* crowd = nullptr;
  // dtFreeCrowd accepts null, which covers a failed allocation in create().
  ~Impl() { dtFreeCrowd(crowd); }
};

namespace {

// m/s: an obstacle is given this top speed so that the crowd never slows what it is told it does.
constexpr float kObstacleTopSpeed = 60;

dtCrowdAgentParams detour_params(const NavAgentParams& p) {
  dtCrowdAgentParams d{};
  d.radius = std::clamp(p.radius, 0.01f, NavCrowd::kMaxAgentRadius);
  d.height = std::max(p.height, 0.1f);
  d.maxAcceleration = std::max(p.acceleration, 0.0f);
  d.maxSpeed = std::max(p.speed, 0.0f);
  // As far ahead as the library's own examples look: neighbours within 12 radii, shortcuts within 30.
  d.collisionQueryRange = d.radius * 12.0f;
  d.pathOptimizationRange = d.radius * 30.0f;
  // No separation: it pushes an agent away from every neighbour within the whole query range (3.6 m
  // for a person), so one walking towards someone standing or coming the other way along a wall is
  // held about 2 m short of them for good, its way round never tried. Avoidance steers them past each
  // other, and the crowd's own collision step keeps bodies from overlapping.
  d.separationWeight = 0;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  return d;
}

// Adds up the legs to the corners known so far. If the last one is not the path's end, the rest
// counts as a straight line to the target, so the sum is a lower bound: legs of 3 m and 4 m with 5
// m left give 12. Without corners it is the straight line from the agent.
float corner_distance(const dtCrowdAgent& ag) {
  float d = 0;
  const float* prev = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    d += dtVdist(prev, &ag.cornerVerts[i * 3]);
    prev = &ag.cornerVerts[i * 3];
  }
  bool reaches_end = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!reaches_end) d += dtVdist(prev, ag.targetPos);
  return d;
}

}  // namespace

NavCrowd::NavCrowd(std::unique_ptr<Impl> impl, int capacity) : impl_(std::move(impl)), capacity_(capacity) {}
NavCrowd::~NavCrowd() = default;

std::unique_ptr<NavCrowd> NavCrowd::create(const NavMesh& mesh, int capacity) {
  auto impl = std::make_unique<Impl>();
  impl->crowd = dtAllocCrowd();
  capacity = std::max(capacity, 1);
  if (!impl->crowd || !impl->crowd->init(capacity, kMaxAgentRadius, mesh.impl().mesh)) return nullptr;
  // Medium quality of the library's adaptive sampling: good enough for people in a street.
  dtObstacleAvoidanceParams avoid = *impl->crowd->getObstacleAvoidanceParams(0);
  // Changes only these four values of the library's defaults, in slot 0, the one detour_params()
  // selects for every agent.
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  impl->crowd->setObstacleAvoidanceParams(0, &avoid);
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<NavCrowd>(new NavCrowd(std::move(impl), capacity));
}

int NavCrowd::add(Vec3 position, const NavAgentParams& params) {
  dtCrowdAgentParams p = detour_params(params);
  DetourPoint pos(position);
  return impl_->crowd->addAgent(pos.v, &p);
}

int NavCrowd::add_obstacle(Vec3 position, float radius) {
  dtCrowdAgentParams p = detour_params({radius, 2.0f, kObstacleTopSpeed, kObstacleTopSpeed * 60});
  p.updateFlags = 0;  // it goes where it is put: no steering, no shortcuts
  DetourPoint pos(position);
  return impl_->crowd->addAgent(pos.v, &p);
}

bool NavCrowd::set_obstacle(int agent, Vec3 position, Vec3 velocity) {
  dtCrowdAgent* ag = impl_->crowd->getEditableAgent(agent);
  if (!ag || !ag->active) return false;
  DetourPoint at(position), nearest, v(velocity);
  dtPolyRef ref = 0;
  const dtNavMeshQuery* query = impl_->crowd->getNavMeshQuery();
  if (dtStatusFailed(query->findNearestPoly(at.v, impl_->crowd->getQueryHalfExtents(), impl_->crowd->getFilter(0),
                                            &ref, nearest.v)) ||
      !ref) {
    return false;
  }
  ag->corridor.reset(ref, nearest.v);
  ag->boundary.reset();
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  dtVcopy(ag->npos, nearest.v);
  v.v[1] = 0;
  dtVcopy(ag->vel, v.v);
  dtVcopy(ag->dvel, v.v);
  dtVcopy(ag->nvel, v.v);
  impl_->crowd->requestMoveVelocity(agent, v.v);
  return true;
}

void NavCrowd::remove(int agent) { impl_->crowd->removeAgent(agent); }

void NavCrowd::set_params(int agent, const NavAgentParams& params) {
  dtCrowdAgentParams p = detour_params(params);
  impl_->crowd->updateAgentParameters(agent, &p);
}

bool NavCrowd::move_to(int agent, Vec3 target) {
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent);
  if (!ag || !ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) return false;
  const dtNavMeshQuery* query = impl_->crowd->getNavMeshQuery();
  DetourPoint at(target), nearest;
  dtPolyRef ref = 0;
  // The crowd's own search box, the one it also places agents with, so a target may be as far off
  // the mesh as a new agent.
  const float* extents = impl_->crowd->getQueryHalfExtents();
  // The search also succeeds when it finds nothing, leaving ref at 0, so both are tested.
  if (dtStatusFailed(query->findNearestPoly(at.v, extents, impl_->crowd->getFilter(0), &ref, nearest.v)) || !ref)
    return false;
  return impl_->crowd->requestMoveTarget(agent, ref, nearest.v);
}

void NavCrowd::stop(int agent) { impl_->crowd->resetMoveTarget(agent); }

void NavCrowd::update(float seconds) {
  if (seconds > 0) impl_->crowd->update(seconds, nullptr);
}

NavCrowd::AgentState NavCrowd::state(int agent) const {
  AgentState s;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent);
  // An unused slot gives the defaults: off the mesh, not walking, 0 m remaining.
  if (!ag || !ag->active) return s;
  s.position = to_vec3(ag->npos);
  s.velocity = to_vec3(ag->vel);
  s.on_mesh = ag->state != DT_CROWDAGENT_STATE_INVALID;
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID:
      s.walking = true;
      s.partial = ag->partial;
      s.remaining = corner_distance(*ag);
      break;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      s.walking = true;
      // No usable path yet: the straight line stands in for the distance, and partial marks it as
      // a lower bound.
      s.partial = true;
      s.remaining = dtVdist(ag->npos, ag->targetPos);
      break;
    case DT_CROWDAGENT_TARGET_FAILED: s.failed = true; break;
    default: break;
  }
  return s;
}

}  // namespace fd
