#pragma once
// The base classes: TObject, TPersistent (objects with published properties) and TComponent
// (named objects with an owner that destroys them).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TObject;
class ClassInfo;

// The event type of every handler: one argument, the object whose event fired.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TObject {
 public:
  virtual ~TObject() = default;
  virtual const char* ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
 public:
  // The published properties the form reader may set; null for classes without any.
  virtual const ClassInfo* Info() const { return nullptr; }
};

enum ComponentStateFlag : unsigned {
  csLoading = 1,
  csReading = 2,
  csDestroying = 4,
  csDesigning = 8,
};

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  const char* ClassName() const override { return "TComponent"; }

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name);
  unsigned ComponentState() const { return state_; }
  bool IsLoading() const { return state_ & csLoading; }
  bool IsDestroying() const { return state_ & csDestroying; }
  void SetLoadingState(bool loading);

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int i) const { return components_[i].get(); }
  // The first owned component of that name, in the order they were adopted.
  TComponent* FindComponent(const std::string& name) const;

  // Called once when reading the form description has finished.
  virtual void Loaded() { state_ &= ~unsigned{csLoading}; }

  // Takes ownership of a component made for this owner.
  template <typename T>
  T* Adopt(std::unique_ptr<T> c) {
    T* raw = c.get();
    components_.push_back(std::move(c));
    Adopted(raw);
    return raw;
  }
  // Gives up ownership of `c` and hands it back; null when `c` is not owned here. The last
  // adopted are found first.
  std::unique_ptr<TComponent> RemoveComponent(TComponent* c);

 protected:
  // Destroys the owned components, last made first; derived destructors call it while their
  // own state is still alive.
  void DestroyComponents();
  unsigned state_ = 0;

 private:
  void Adopted(TComponent* c);
  void Released(TComponent* c);
  void Renamed(TComponent* c, const std::string& oldName);

  TComponent* owner_;
  TComponent* holder_ = nullptr;  // the component whose list holds this one
  std::string name_;
  std::vector<std::unique_ptr<TComponent>> components_;
  // The owned components by name, while no two have had one name; then FindComponent searches
  // the list, which keeps the first of the same name first.
  std::unordered_map<std::string, TComponent*> names_;
  bool namesShared_ = false;
};
