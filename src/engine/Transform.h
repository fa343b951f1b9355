#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Local values are plain fields; world values are derived through the parents on demand.
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace sky {

enum class Space { Self, World };

class Transform final : public Component {
  SKY_COMPONENT(Transform)

  Vec3 localPosition{0.0f};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1.0f};

  Transform() = default;
  Transform(const Transform& o)
      : Component(o), localPosition(o.localPosition), localRotation(o.localRotation), localScale(o.localScale) {}

  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return Math::ToEuler(rotation()); }
  void SetEulerAngles(const Vec3& deg) { SetRotation(Math::Euler(deg)); }
  Vec3 localEulerAngles() const { return Math::ToEuler(localRotation); }
  void SetLocalEulerAngles(const Vec3& deg) { localRotation = Math::Euler(deg); }
  Vec3 lossyScale() const;
  void SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
  }

  Vec3 forward() const { return rotation() * Math::Forward; }
  Vec3 up() const { return rotation() * Math::Up; }
  Vec3 right() const { return rotation() * Math::Right; }
  void SetForward(const Vec3& f) { SetRotation(Math::LookRotation(f)); }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  // Self: post-multiply (about the object's own axes); World: pre-multiply.
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void Translate(const Vec3& v, Space space = Space::Self);
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Math::Up);

  Transform* parent() const { return parent_; }
  // keepWorld: the object stays where it is in the world; otherwise its local values stay.
  void SetParent(Transform* newParent, bool keepWorld = true);
  Transform* root();
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view path) const;  // "Child/Grandchild" below this one
  bool IsChildOf(const Transform* ancestor) const;

  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  static void Reflect(Reflector<Transform>& r);

 private:
  friend class Scene;
  friend class GameObject;
  std::vector<Transform*>& SiblingList();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace sky
