/*
 * Derives world placement from local values by recursing through the parents on each call, and
 * converts world values back to local ones when they are set. Nothing is cached, so moving a
 * parent shows at once in its descendants, at a cost that grows with depth. Sibling order lives in
 * the parent's child list, or in the scene's root list for objects without a parent, and
 * reparenting keeps those lists, the world pose and the active state in step.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace sky {

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quat& world) {
  // Multiplying by the parent's inverse cancels its rotation, leaving the local part; normalizing
  // keeps rounding errors from building up.
  localRotation = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// Multiplies axis by axis and ignores rotation, so it is approximate when a rotated child sits
// under a non-uniformly scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local =
      glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1.0f), localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  const Quat q = Math::AngleAxis(degrees, axis);
  if (space == Space::Self)
    localRotation = glm::normalize(localRotation * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat q = Math::Euler(eulerDegrees);
  if (space == Space::Self)
    localRotation = glm::normalize(localRotation * q);
  else
    SetRotation(q * rotation());
}

void Transform::Translate(const Vec3& v, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * v : v));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 dir = worldTarget - position();
  // A target at practically the same position gives no direction, so the rotation is left as it
  // is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(Math::LookRotation(dir, worldUp));
}

// The result depends on parent_ at the moment of the call, which SetParent relies on to reach
// first the old list and then the new one.
std::vector<Transform*>& Transform::SiblingList() { return parent_ ? parent_->children_ : gameObject().scene().roots_; }

bool Transform::IsChildOf(const Transform* ancestor) const {
  // The walk starts at this transform, so it counts as its own child; SetParent thereby also
  // refuses making an object its own parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Warning("'{}' cannot become a child of its own descendant '{}'", gameObject().name,
                 newParent->gameObject().name);
    return;
  }
  GameObject& go = gameObject();
  const bool wasActive = go.activeInHierarchy();
  // World values are read before parent_ changes, because afterwards they would be computed
  // through the new parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  auto& oldList = SiblingList();
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = newParent;
  GameObject::HierarchyChanged();
  SiblingList().push_back(this);

  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // World scale 6 under a parent scale of 3 gives local 2. Where the parent's axis is zero, the
    // world value is kept to avoid dividing by zero.
    localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
  }

  // A move between active and inactive parents can change the effective state without touching the
  // object's own flag. Activation runs last, when the new placement is already in force.
  const bool nowActive = go.activeInHierarchy();
  if (wasActive != nowActive && !go.IsPendingDestroy()) {
    if (nowActive)
      go.scene().ActivateTree(go);
    else
      go.scene().DeactivateTree(go);
  }
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// For "Flight/OrderBtn" it looks for "Flight" among the children, then "OrderBtn" below that. The
// first match at each level is final: with two children of the same name, the second is not
// searched. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject().name == segment) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

size_t Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->SiblingList();
  return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  auto& list = SiblingList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The index counts positions after removal: moving A to 1 in [A,B,C] gives [B,A,C]. Larger
  // values are clamped to the end, which SetAsLastSibling uses by passing the full size.
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(SiblingList().size()); }

void Transform::Reflect(Reflector<Transform>& r) {
  // World values go through getter and setter pairs because they are computed, whereas
  // localPosition and localScale are exposed as plain fields.
  r.Property<Vec3>(
      "position", [](Transform& t) { return t.position(); }, [](Transform& t, const Vec3& v) { t.SetPosition(v); });
  r.Field("localPosition", &Transform::localPosition);
  r.Property<Vec3>(
      "eulerAngles", [](Transform& t) { return t.eulerAngles(); },
      [](Transform& t, const Vec3& v) { t.SetEulerAngles(v); });
  r.Property<Vec3>(
      "localEulerAngles", [](Transform& t) { return t.localEulerAngles(); },
      [](Transform& t, const Vec3& v) { t.SetLocalEulerAngles(v); });
  r.Field("localScale", &Transform::localScale);
  r.Property<Vec3>("forward", [](Transform& t) { return t.forward(); });
  r.Property<Vec3>("up", [](Transform& t) { return t.up(); });
  r.Property<Vec3>("right", [](Transform& t) { return t.right(); });
  r.Property<int>("childCount", [](Transform& t) { return static_cast<int>(t.childCount()); });
  // Negative input is raised to 0 before the cast; otherwise -1 would become a huge index and land
  // last.
  r.Property<int>(
      "siblingIndex", [](Transform& t) { return static_cast<int>(t.GetSiblingIndex()); },
      [](Transform& t, const int& i) { t.SetSiblingIndex(static_cast<size_t>(std::max(0, i))); });
  r.Summary([](Transform& t) { return ValueTraits<Vec3>::ToJson(t.position()); });
}

}  // namespace sky
