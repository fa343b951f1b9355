#include "engine/physics/PhysicsWorld.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace sky {

// One collider as the world knows it: its Bullet object and what it was built from, so that a
// sync touches Bullet only for what changed.
struct PhysicsEntry {
  Collider* collider = nullptr;
  uint64_t order = 0;  // creation order of the collider
  // The object below points at this shape without owning it, so the shape is declared first and
  // destroyed last.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  // Tracks whether the object is registered with the Bullet world, which lets AddToBullet and
  // RemoveFromBullet be called repeatedly without effect.
  bool inBullet = false;
  // Stays true after a build that gave no shape, so a collider with unusable dimensions is built
  // again only when its key or scale changes.
  bool built = false;
  Collider::ShapeKey key{};
  Vec3 scale{1.0f};
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 center{0.0f};
  bool isTrigger = false;
  // Compared and tested for null here, never dereferenced.
  const Rigidbody* rigidbody = nullptr;
  // Starts below the world's counter, which begins at 1, so the first sync always looks the
  // rigidbody up.
  uint64_t rigidbodyGeneration = 0;
  std::vector<const Transform*> chain;  // the transform and its ancestors, for the rigidbody lookup
};

namespace {

// Gives null for an object without a user pointer, such as the temporary probe of OverlapSphere.
PhysicsEntry* EntryOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
}

// A pair reports when one side is a trigger and one side moves with a rigidbody, unless both
// are parts of one body.
bool Reports(const PhysicsEntry& a, const PhysicsEntry& b) {
  if (!a.isTrigger && !b.isTrigger) return false;
  if (!a.rigidbody && !b.rigidbody) return false;
  return !(a.rigidbody && a.rigidbody == b.rigidbody);
}

// The layer is read from the game object at query time, so a layer change needs no sync.
bool OnMask(const PhysicsEntry& e, LayerMask mask) {
  return (LayerTable::Bit(e.collider->gameObject().layer()) & mask) != 0;
}

btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }

// Pairs rejected here never reach the narrowphase. This can run in the middle of a sync, against
// an entry that has not been re-read yet; if that entry then turns out to have changed, its own
// removal and re-adding has the pair judged again.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsEntry* a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsEntry* b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && Reports(*a, *b);
  }
};

// A reporting overlap, keyed by the creation order of its two colliders (first < second).
struct Pair {
  uint64_t first = 0, second = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  // These expire when the colliders are freed; a and b may be followed only while they have not.
  std::weak_ptr<char> aliveA, aliveB;
  // Compares first, then second, so (1,5) sorts before (2,3). The merge in FixedStep needs both
  // lists in this order.
  bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
  bool SameAs(const Pair& o) const { return first == o.first && second == o.second; }
  bool Involves(const Collider* c) const { return a == c || b == c; }
};

// Bullet may hand over the two sides either way round; ordering them here gives one overlap the
// same key at each step.
Pair MakePair(PhysicsEntry& x, PhysicsEntry& y) {
  PhysicsEntry& lo = x.order < y.order ? x : y;
  PhysicsEntry& hi = x.order < y.order ? y : x;
  Pair p;
  p.first = lo.order;
  p.second = hi.order;
  p.a = lo.collider;
  p.b = hi.collider;
  p.aliveA = lo.collider->AliveToken();
  p.aliveB = hi.collider->AliveToken();
  return p;
}

enum class Contact { Enter, Stay, Exit };

// Tells every live component of `receiver`'s object about `other`. A callback that frees
// `other` outright (a destroy outside a frame) ends the round: it cannot be handed on.
void Tell(Collider& receiver, Collider& other, Contact kind) {
  GameObject& go = receiver.gameObject();
  if (go.IsPendingDestroy()) return;
  const std::weak_ptr<char> otherAlive = other.AliveToken();
  // The pointers are copied with their tokens because a callback may add or remove components
  // while the loop runs. Components added meanwhile are not told in this round.
  std::vector<std::pair<Component*, std::weak_ptr<char>>> list;
  list.reserve(go.components().size());
  for (auto& c : go.components()) list.emplace_back(c.get(), c->AliveToken());
  for (auto& [c, alive] : list) {
    if (otherAlive.expired()) return;
    if (alive.expired() || c->IsPendingDestroy()) continue;
    switch (kind) {
      case Contact::Enter:
        c->OnTriggerEnter(other);
        break;
      case Contact::Stay:
        c->OnTriggerStay(other);
        break;
      case Contact::Exit:
        c->OnTriggerExit(other);
        break;
    }
  }
}

// The tokens are tested again between the two calls, since the first callback may free either
// collider. A side pending destruction is not told, but it is still handed to the other side.
void TellBoth(const Pair& p, Contact kind) {
  if (p.aliveA.expired() || p.aliveB.expired()) return;
  if (!p.a->IsPendingDestroy()) Tell(*p.a, *p.b, kind);
  if (p.aliveA.expired() || p.aliveB.expired()) return;
  if (!p.b->IsPendingDestroy()) Tell(*p.b, *p.a, kind);
}

// World pose and lossy scale of a transform, composed from the root down.
void WorldPose(const Transform& t, std::vector<const Transform*>& chain, Vec3& pos, Quat& rot, Vec3& scale) {
  // Ends up with the transform itself first and the root last; SyncEntry compares this list to
  // notice reparenting.
  chain.clear();
  for (const Transform* p = &t; p; p = p->parent()) chain.push_back(p);
  pos = Vec3(0.0f);
  rot = Quat(1, 0, 0, 0);
  scale = Vec3(1.0f);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform& n = **it;
    // Uses what the ancestors have accumulated, so it must come before the two lines that add this
    // node's own rotation and scale. With an unrotated root at (10,0,0) scaled by 2 and a child at
    // local (1,0,0), pos.x goes from 0 to 10, then to 10 + 2*1 = 12.
    pos += rot * (scale * n.localPosition);
    rot = rot * n.localRotation;
    scale *= n.localScale;
  }
}

// The nearest hit by distance; equal distances go to the collider created first. Bullet only
// reports hits strictly nearer than the best so far, so the bar is kept a hair above the best
// to let an equal hit through for the tie-break.
struct NearestRay : btCollisionWorld::RayResultCallback {
  // Measured as a fraction of the ray, not in world units: on a 50-unit ray it is 0.00005 units.
  static constexpr btScalar kTie = 1e-6f;
  LayerMask mask = kAllLayers;
  bool hitTriggers = true;
  const PhysicsEntry* best = nullptr;
  btScalar bestFraction = 1;
  btVector3 normal{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsEntry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return e && OnMask(*e, mask) && (hitTriggers || !e->isTrigger);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const PhysicsEntry* e = EntryOf(r.m_collisionObject);
    // Drops hits that pass the widened bar but are farther than the best. With a best of 0.25 the
    // bar is 0.250001, so 0.2500005 gets here and loses, while an equal 0.25 wins only with a
    // lower order.
    const bool better =
        e && (!best || r.m_hitFraction < bestFraction || (r.m_hitFraction == bestFraction && e->order < best->order));
    if (better) {
      best = e;
      bestFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // The cap at 1 keeps the widened bar from reaching past the end of the ray.
      m_closestHitFraction = std::min<btScalar>(1, bestFraction + kTie);
    }
    return m_closestHitFraction;
  }
};

// Colliders touching a probe shape.
struct Touching : btCollisionWorld::ContactResultCallback {
  LayerMask mask = kAllLayers;
  bool hitTriggers = true;
  const btCollisionObject* probe = nullptr;
  std::vector<const PhysicsEntry*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsEntry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return e && OnMask(*e, mask) && (hitTriggers || !e->isTrigger);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // A positive distance means there is still a gap between the shapes.
    if (cp.getDistance() > 0) return 0;
    // The probe can be on either side, so the other object is found by comparison. A collider with
    // several contact points is pushed several times; OverlapSphere removes the repeats.
    const btCollisionObject* other =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    if (const PhysicsEntry* e = EntryOf(other)) found.push_back(e);
    return 0;
  }
};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, written through
// on creation (4.4 MB resident before the first contact). A scene here has a plane and a few
// dozen overlaps at once; past the pools Bullet allocates each one on its own, so this only
// sizes the memory, never what touches what.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

struct PhysicsWorld::Impl {
  Scene& scene;
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  PairFilter filter;

  // Held by pointer so that an entry keeps its address when the vector grows; Collider::entry_ and
  // the Bullet user pointers refer to it.
  std::vector<std::unique_ptr<PhysicsEntry>> entries;
  std::unordered_set<Collider*> known;  // every collider whose world_ points here
  std::vector<Rigidbody*> bodies;       // enabled rigidbodies, creation order
  uint64_t rigidbodyGeneration = 1;
  std::vector<Pair> pairs;  // reporting overlaps after the last step, sorted
  // Holds the ancestors of the collider synced last, and is overwritten by the next SyncEntry.
  std::vector<const Transform*> scratchChain;

  explicit Impl(Scene& s) : scene(s) {
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }

  // An entry without an object, because its shape was unusable, stays out of Bullet but still
  // counts in colliderCount.
  void AddToBullet(PhysicsEntry& e) {
    if (e.inBullet || !e.object) return;
    world.addCollisionObject(e.object.get());
    e.inBullet = true;
  }
  void RemoveFromBullet(PhysicsEntry& e) {
    if (!e.inBullet) return;
    world.removeCollisionObject(e.object.get());
    e.inBullet = false;
  }

  void ApplyPose(PhysicsEntry& e) {
    if (!e.object) return;
    btTransform tr;
    // The centre is scaled and rotated like a child's position: at (10,0,0) with scale 2, no
    // rotation and centre (0,1,0), the origin becomes (10,2,0). The scale is not part of the
    // Bullet transform, since BuildShape has already applied it.
    tr.setOrigin(ToBt(e.position + e.rotation * (e.scale * e.center)));
    const Quat q = glm::normalize(e.rotation);
    tr.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
    e.object->setWorldTransform(tr);
  }

  // Re-reads one collider and passes what changed on to Bullet.
  void SyncEntry(PhysicsEntry& e) {
    Collider& c = *e.collider;
    Vec3 pos, scale;
    Quat rot;
    WorldPose(c.transform(), scratchChain, pos, rot, scale);
    const Collider::ShapeKey key = c.shapeKey();
    const Vec3 center = c.shapeCenter();
    bool refilter = false;

    if (!e.built || key != e.key || scale != e.scale) {
      // The object must leave Bullet first: it points at the old shape, which the next line frees.
      RemoveFromBullet(e);
      e.shape = c.BuildShape(scale);
      e.key = key;
      e.scale = scale;
      e.built = true;
      if (e.shape) {
        if (!e.object) {
          e.object = std::make_unique<btCollisionObject>();
          e.object->setUserPointer(&e);
          // Bullet's dispatcher skips a pair when both objects are asleep; this state keeps the
          // object counted as active.
          e.object->setActivationState(DISABLE_DEACTIVATION);
        }
        e.object->setCollisionShape(e.shape.get());
      } else {
        e.object.reset();
      }
      // Storing the pose here makes the moved test below come out false, so a rebuilt collider is
      // not posed twice.
      e.position = pos;
      e.rotation = rot;
      e.center = center;
      ApplyPose(e);
      refilter = true;
    }

    // The lookup is repeated only when a rigidbody was added to or removed from this world, or
    // when this collider's chain of ancestors changed.
    if (e.rigidbodyGeneration != rigidbodyGeneration || e.chain != scratchChain) {
      const Rigidbody* rb = c.attachedRigidbody();
      e.rigidbodyGeneration = rigidbodyGeneration;
      e.chain = scratchChain;
      if (rb != e.rigidbody) {
        e.rigidbody = rb;
        refilter = true;
      }
    }
    if (c.isTrigger != e.isTrigger) {
      e.isTrigger = c.isTrigger;
      refilter = true;
    }

    const bool moved = pos != e.position || rot != e.rotation || center != e.center;
    if (moved) {
      e.position = pos;
      e.rotation = rot;
      e.center = center;
      ApplyPose(e);
    }
    if (refilter) {
      // The broadphase judges a pair when it is first seen; coming back in makes it judge again.
      RemoveFromBullet(e);
      AddToBullet(e);
    } else if (moved && e.inBullet) {
      // Re-adding computes a fresh box, so only a plain move needs this call. Without it the
      // broadphase would go on pairing the object by its old place.
      world.updateSingleAabb(e.object.get());
    }
  }

  void Sync() {
    for (auto& e : entries) SyncEntry(*e);
  }

  void MoveBodies(float dt, const Vec3& gravity) {
    const std::vector<Rigidbody*> list = bodies;
    for (Rigidbody* rb : list) {
      if (rb->isKinematic || rb->IsPendingDestroy()) continue;
      // Velocity changes before position, so a body at rest falls in its first step: with gravity
      // -9.81 and dt 0.02, velocity.y becomes -0.1962 and the body drops by 0.003924.
      if (rb->useGravity) rb->velocity += gravity * dt;
      if (rb->velocity == Vec3(0.0f)) continue;
      Transform& t = rb->transform();
      t.SetPosition(t.position() + rb->velocity * dt);
    }
  }

  std::vector<Pair> Detect() {
    // Needs a Sync just before, because poses and boxes are taken as they stand.
    world.computeOverlappingPairs();
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(), &dispatcher);
    std::vector<Pair> now;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      bool touching = false;
      // Bullet also keeps points for shapes that are merely close, so a manifold alone does not
      // prove contact; one point at zero distance or deeper does.
      for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0;
      // Every step is judged afresh: no contact survives from the last one.
      m->clearManifold();
      if (!touching) continue;
      PhysicsEntry* a = EntryOf(m->getBody0());
      PhysicsEntry* b = EntryOf(m->getBody1());
      if (!a || !b || !Reports(*a, *b)) continue;
      now.push_back(MakePair(*a, *b));
    }
    std::sort(now.begin(), now.end());
    // A compound algorithm could give one pair more than one manifold.
    now.erase(std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }), now.end());
    return now;
  }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

// Components can outlive the world, so their back pointers are cleared; a Rigidbody destructor,
// for one, would otherwise call into a dead world. The known set also covers disabled colliders,
// which no longer have an entry.
PhysicsWorld::~PhysicsWorld() {
  for (auto& e : impl_->entries) impl_->RemoveFromBullet(*e);
  for (Collider* c : impl_->known) {
    c->world_ = nullptr;
    c->entry_ = nullptr;
  }
  for (Rigidbody* rb : impl_->bodies) rb->world_ = nullptr;
}

void PhysicsWorld::Add(Collider& c) {
  if (c.entry_) return;
  c.world_ = this;
  impl_->known.insert(&c);
  auto e = std::make_unique<PhysicsEntry>();
  e->collider = &c;
  // The key belongs to the collider, not to the entry. One that is disabled and enabled again
  // between two steps gets a new entry but keeps its pair keys, so a lasting overlap goes on as a
  // stay.
  e->order = c.GetInstanceID();
  c.entry_ = e.get();
  impl_->entries.push_back(std::move(e));
  impl_->SyncEntry(*c.entry_);
}

// Leaves world_, known and pairs alone, because the collider may come back. If it does not, the
// next step no longer finds its pairs and reports them as exits.
void PhysicsWorld::Remove(Collider& c) {
  if (!c.entry_) return;
  PhysicsEntry* e = c.entry_;
  impl_->RemoveFromBullet(*e);
  c.entry_ = nullptr;
  std::erase_if(impl_->entries, [e](const std::unique_ptr<PhysicsEntry>& p) { return p.get() == e; });
}

void PhysicsWorld::Forget(Collider& c, bool tellOthers) {
  Remove(c);
  // The collider is leaving its scene (OnDestroy) or its memory is going (destructor): its pairs
  // end now. Only while it is still whole may the other side hear of it.
  const bool notify = tellOthers && c.gameObject_ != nullptr;
  std::vector<Pair> ending;
  // The pairs are taken out before any callback, so the next step cannot report the same exits
  // again.
  std::erase_if(impl_->pairs, [&](const Pair& p) {
    if (!p.Involves(&c)) return false;
    ending.push_back(p);
    return true;
  });
  impl_->known.erase(&c);
  c.world_ = nullptr;
  if (!notify) return;
  for (const Pair& p : ending) {
    Collider* other = p.a == &c ? p.b : p.a;
    const std::weak_ptr<char>& otherAlive = p.a == &c ? p.aliveB : p.aliveA;
    if (otherAlive.expired() || other->IsPendingDestroy()) continue;
    Tell(*other, c, Contact::Exit);
  }
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.world_) return;
  rb.world_ = this;
  auto& list = impl_->bodies;
  // Keeps the list sorted by instance id, which is the order MoveBodies follows.
  list.insert(
      std::upper_bound(list.begin(), list.end(), &rb,
                       [](const Rigidbody* x, const Rigidbody* y) { return x->GetInstanceID() < y->GetInstanceID(); }),
      &rb);
  // Has each entry look its rigidbody up again at its next sync, since the new body may apply to
  // colliders on its object and below.
  ++impl_->rigidbodyGeneration;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (rb.world_ != this) return;
  rb.world_ = nullptr;
  std::erase(impl_->bodies, &rb);
  ++impl_->rigidbodyGeneration;
}

void PhysicsWorld::Sync() { impl_->Sync(); }

size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }
size_t PhysicsWorld::overlappingPairCount() const { return impl_->pairs.size(); }

void PhysicsWorld::FixedStep(float dt) {
  Impl& w = *impl_;
  w.MoveBodies(dt, gravity);
  w.Sync();
  std::vector<Pair> now = w.Detect();

  // Diff against the last step: both lists are sorted by the same key.
  std::vector<Pair> exits, enters, stays;
  size_t i = 0, j = 0;
  while (i < w.pairs.size() || j < now.size()) {
    // Merges the two lists. With (1,2) and (1,5) before, and (1,5) and (3,4) now, (1,2) is smaller
    // than (1,5) and exits, (1,5) matches and stays, and (3,4) is left over and enters.
    if (j == now.size() || (i < w.pairs.size() && w.pairs[i] < now[j])) {
      exits.push_back(w.pairs[i++]);
    } else if (i == w.pairs.size() || now[j] < w.pairs[i]) {
      enters.push_back(now[j++]);
    } else {
      stays.push_back(now[j]);
      ++i, ++j;
    }
  }
  // Stored before the callbacks run, so that a Forget called from one of them prunes the new list.
  // The loops below walk local lists that callbacks cannot reach.
  w.pairs = std::move(now);

  for (const Pair& p : exits) TellBoth(p, Contact::Exit);
  for (const Pair& p : enters) TellBoth(p, Contact::Enter);
  for (const Pair& p : stays) TellBoth(p, Contact::Stay);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& dir, RaycastHit& hit, float maxDistance, LayerMask mask,
                           bool hitTriggers) {
  hit = RaycastHit{};
  const float len = glm::length(dir);
  // The negated comparisons also reject NaN. An infinite maxDistance passes and is clamped below.
  if (!(len > 1e-8f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  // Bullet needs a finite segment; this is far beyond any island.
  maxDistance = std::min(maxDistance, 1.0e6f);
  const Vec3 d = dir / len;
  impl_->Sync();
  NearestRay cb;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * maxDistance);
  impl_->world.rayTest(from, to, cb);
  if (!cb.best) return false;
  Collider* c = cb.best->collider;
  hit.collider = c;
  hit.gameObject = &c->gameObject();
  hit.transform = &c->transform();
  // The fraction refers to the clamped segment: 0.25 of 50 units is 12.5.
  hit.distance = cb.bestFraction * maxDistance;
  hit.point = origin + d * hit.distance;
  Vec3 n = Math::SafeNormalize(FromBt(cb.normal));
  // Turns the normal against the ray, whichever side of the surface was hit.
  if (glm::dot(n, d) > 0) n = -n;
  hit.normal = n;
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask, bool hitTriggers) {
  // A negative or NaN radius finds nothing; zero is accepted and probes with the small minimum
  // radius below.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
  impl_->Sync();
  btSphereShape shape(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  btTransform tr;
  tr.setIdentity();
  tr.setOrigin(ToBt(center));
  probe.setWorldTransform(tr);
  Touching cb;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.probe = &probe;
  impl_->world.contactTest(&probe, cb);
  // Brings repeats together for the unique call and returns the colliders in creation order.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const PhysicsEntry* x, const PhysicsEntry* y) { return x->order < y->order; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  std::vector<Collider*> out;
  out.reserve(cb.found.size());
  for (const PhysicsEntry* e : cb.found) out.push_back(e->collider);
  return out;
}

Bounds PhysicsWorld::BoundsOf(const Collider& c) {
  Bounds b;
  // Remains the answer, with the default size, for a collider that is not registered here or has
  // no usable shape.
  b.center = c.transform().position();
  PhysicsEntry* e = c.entry_;
  if (!e || c.world_ != this) return b;
  // Syncs this collider alone, so the box follows a transform changed since the last step.
  impl_->SyncEntry(*e);
  if (!e->object) return b;
  btVector3 lo, hi;
  e->shape->getAabb(e->object->getWorldTransform(), lo, hi);
  b.center = FromBt((lo + hi) * 0.5f);
  b.size = FromBt(hi - lo);
  return b;
}

// ---- queries ----

bool Physics::Raycast(Scene& scene, const Vec3& origin, const Vec3& dir, RaycastHit& hit, float maxDistance,
                      LayerMask mask, bool hitTriggers) {
  return scene.System<PhysicsWorld>().Raycast(origin, dir, hit, maxDistance, mask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Scene& scene, const Vec3& center, float radius, LayerMask mask,
                                              bool hitTriggers) {
  return scene.System<PhysicsWorld>().OverlapSphere(center, radius, mask, hitTriggers);
}

}  // namespace sky
