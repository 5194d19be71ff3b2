#include "engine/physics/internal/bullet_vehicle.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/physics/internal/convert.h"

namespace fd {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegrees = 180.0f / kPi;
constexpr int kWheels = 4;
// How much of a wheel's side force tips the body over, 0..1: real tyres push at the ground, far
// below the centre of mass, and roll a car over in hard turns; a tenth keeps it on its wheels.
constexpr float kRollInfluence = 0.1f;
// Below this speed along the ground (m/s) a car stands, and is held there (see hold_standing).
constexpr float kHoldSpeed = 0.3f;
// A spring pushes with at most twice the whole vehicle's weight, in newtons per kilogram: enough for
// landing hard, not enough to launch it off a rounding error.
constexpr float kMaxSpringForcePerKg = 2 * 9.81f;

bool is_front(int wheel) { return wheel < 2; }

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const btCollisionObject& body)
      : ClosestRayResultCallback(from, to), skip(body) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_clientObject == &skip) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject& skip;
};

// Boxes whose faces lie along the object's own axes (our compounds only offset their parts).
bool made_of_boxes(const btCollisionShape& shape) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) return true;
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    if (!(compound.getChildTransform(i).getBasis() == btMatrix3x3::getIdentity())) return false;
  }
  return true;
}

// GJK's normal on a flat face can lean by a milliradian: on a box floor that pushes a standing car
// along. A box's face normal is exact; the face is the one the found normal leans towards most.
btVector3 box_face_normal(const btMatrix3x3& basis, const btVector3& found) {
  btVector3 local = basis.transpose() * found;
  int axis = local.closestAxis();
  btVector3 face(0, 0, 0);
  face[axis] = local[axis] > 0 ? 1 : -1;
  return basis * face;
}

}  // namespace

void* BulletVehicle::WheelRays::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  RayCallback cb(from, to, chassis_);
  // Bullet's default ray against a large box can land centimetres off its face: the springs would
  // jitter by as much.
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_.rayTest(from, to, cb);
  if (!cb.hasHit()) return nullptr;
  result.m_hitPointInWorld = cb.m_hitPointWorld;
  result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
  if (made_of_boxes(*cb.m_collisionObject->getCollisionShape())) {
    result.m_hitNormalInWorld = box_face_normal(cb.m_collisionObject->getWorldTransform().getBasis(), result.m_hitNormalInWorld);
  }
  result.m_distFraction = cb.m_closestHitFraction;
  // Bullet only asks whether something was hit; the wheels push on the ground as if it were fixed.
  return const_cast<btCollisionObject*>(cb.m_collisionObject);
}

BulletVehicle::BulletVehicle(btCollisionWorld& world, btRigidBody& chassis, const VehicleSettings& s)
    : chassis_(chassis), rays_(world, chassis), vehicle_(btRaycastVehicle::btVehicleTuning(), &chassis, &rays_), settings_(s) {
  assert(chassis.getInvMass() > 0 && "a vehicle needs a dynamic body");
  vehicle_.setCoordinateSystem(0, 1, 2);  // our frame: x right, y up, z forward
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.suspension_stiffness;
  tuning.m_suspensionCompression = s.suspension_damping;
  tuning.m_suspensionDamping = s.suspension_damping;
  // Travel in centimetres either way from rest length: down to a spring of zero length.
  tuning.m_maxSuspensionTravelCm = s.suspension_rest_length * 100;
  tuning.m_frictionSlip = s.friction;
  tuning.m_maxSuspensionForce = kMaxSpringForcePerKg / chassis.getInvMass();
  // Bullet takes the forward direction as up x axle; with up +y that needs the axle along -x.
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  for (int i = 0; i < kWheels; ++i) {
    btWheelInfo& w = vehicle_.addWheel(to_bt(wheel_hardpoint(s, i)), down, axle, s.suspension_rest_length,
                                       s.wheel_radius, tuning, is_front(i));
    w.m_rollInfluence = kRollInfluence;
  }
  vehicle_.resetSuspension();
}

void BulletVehicle::update(btScalar step) {
  // Bullet's brake is the most impulse a wheel may take per step, in newton-seconds.
  const btScalar brake = controls_.brake_force / kWheels * step;
  const btScalar steer = controls_.steer_degrees / kDegrees;
  for (int i = 0; i < kWheels; ++i) {
    vehicle_.applyEngineForce(is_front(i) ? controls_.drive_force / 2 : 0, i);
    vehicle_.setBrake(brake, i);
    vehicle_.setSteeringValue(is_front(i) ? steer : 0, i);
  }
  vehicle_.updateVehicle(step);
  hold_standing(step);
}

// Bullet's wheels take a share of the body's motion off, not all of it, and the step's gravity comes
// after them: a braked car on a slope would creep downhill for ever (a centimetre a second on 8
// degrees). A car that stands is held outright, with what the step's gravity will add counted in:
// along the car while it is braked, across it always, up to what the brakes and the tyres' grip give.
void BulletVehicle::hold_standing(btScalar step) {
  int on_ground = 0;
  for (int i = 0; i < kWheels; ++i) on_ground += vehicle_.getWheelInfo(i).m_raycastInfo.m_isInContact;
  if (on_ground < 3) return;
  const btMatrix3x3& basis = chassis_.getWorldTransform().getBasis();
  const btVector3 side = basis.getColumn(0), forward = basis.getColumn(2);
  const btVector3 next = chassis_.getLinearVelocity() + chassis_.getGravity() * step;
  const btScalar along = forward.dot(next), across = side.dot(next);
  if (along * along + across * across > kHoldSpeed * kHoldSpeed) return;
  const btScalar mass = 1 / chassis_.getInvMass();
  const btScalar grip = settings_.friction * mass * chassis_.getGravity().length() * step;
  // Bullet ignores the brakes of a wheel that the engine drives.
  const btScalar brakes = controls_.drive_force == 0 ? controls_.brake_force * step : 0;
  chassis_.applyCentralImpulse(forward * btClamped(-along * mass, -brakes, brakes) +
                               side * btClamped(-across * mass, -grip, grip));
}

void BulletVehicle::read(VehicleState& out) const {
  for (int i = 0; i < kWheels; ++i) {
    const btWheelInfo& w = vehicle_.getWheelInfo(i);
    WheelState& ws = out.wheels[size_t(i)];
    ws.centre = wheel_hardpoint(settings_, i) - Vec3::up() * float(w.m_raycastInfo.m_suspensionLength);
    ws.steer_degrees = float(w.m_steering) * kDegrees;
    float turns = float(w.m_rotation) / (2 * kPi);
    ws.spin_degrees = (turns - std::floor(turns)) * 360.0f;
    ws.on_ground = w.m_raycastInfo.m_isInContact;
  }
}

}  // namespace fd
