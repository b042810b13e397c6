// An owner finds its components by name through an index; what it finds must be what a search of
// its list finds: the first component of that name in the order they were adopted, through
// renames, removals, names shared by two components and the empty name. Seeded random sequences
// are compared with that search after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Classes.h"

namespace {

const char* const kNames[] = {"", "A", "B", "C", "Label1", "label1"};

// The first in the owner's list of that name.
TComponent* Search(const TComponent& owner, const std::string& name) {
  for (int i = 0; i < owner.ComponentCount(); ++i)
    if (owner.Components(i)->Name() == name) return owner.Components(i);
  return nullptr;
}

TEST(ComponentNames, FindComponentFindsTheFirstOfTheNameThroughEveryChange) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> op(0, 99), name(0, std::size(kNames) - 1);
    TComponent owner(nullptr);
    std::vector<std::unique_ptr<TComponent>> released;
    for (int step = 0; step < 120; ++step) {
      const int k = op(rng);
      const int count = owner.ComponentCount();
      auto any = [&] {
        return owner.Components(std::uniform_int_distribution<int>(0, count - 1)(rng));
      };
      if (k < 40 || count == 0) {
        auto c = std::make_unique<TComponent>(&owner);
        // Named before or after it is adopted, as code and the form reader do.
        if (op(rng) < 50) c->SetName(kNames[name(rng)]);
        TComponent* raw = owner.Adopt(std::move(c));
        if (op(rng) < 50) raw->SetName(kNames[name(rng)]);
      } else if (k < 70) {
        any()->SetName(kNames[name(rng)]);
      } else if (k < 85) {
        TComponent* c = any();
        released.push_back(owner.RemoveComponent(c));
        // A component no longer owned renames without the owner hearing of it.
        if (op(rng) < 50) c->SetName(kNames[name(rng)]);
      } else if (!released.empty()) {
        owner.Adopt(std::move(released.back()));
        released.pop_back();
      }
      for (const char* n : kNames)
        ASSERT_EQ(owner.FindComponent(n), Search(owner, n))
            << "step " << step << ", \"" << n << "\"";
    }
  }
}

TEST(ComponentNames, RemovingInEitherOrderKeepsTheRestInTheirOrder) {
  for (const bool lastFirst : {true, false}) {
    TComponent owner(nullptr);
    std::vector<TComponent*> made;
    for (int i = 0; i < 6; ++i) {
      made.push_back(owner.Adopt(std::make_unique<TComponent>(&owner)));
      made.back()->SetName("C" + std::to_string(i));
    }
    std::vector<std::unique_ptr<TComponent>> gone;
    for (int i : lastFirst ? std::vector<int>{5, 3, 1} : std::vector<int>{0, 2, 4}) {
      gone.push_back(owner.RemoveComponent(made[i]));
      EXPECT_EQ(gone.back().get(), made[i]);
    }
    std::vector<std::string> left;
    for (int i = 0; i < owner.ComponentCount(); ++i) left.push_back(owner.Components(i)->Name());
    const std::vector<std::string> expected = lastFirst
                                                  ? std::vector<std::string>{"C0", "C2", "C4"}
                                                  : std::vector<std::string>{"C1", "C3", "C5"};
    EXPECT_EQ(left, expected);
    for (const auto& g : gone) EXPECT_EQ(owner.FindComponent(g->Name()), nullptr);
  }
}

TEST(ComponentNames, RemovingOneOwnedElsewhereHandsBackNothingAndKeepsItsOwner) {
  TComponent owner(nullptr), other(nullptr);
  TComponent* mine = owner.Adopt(std::make_unique<TComponent>(&owner));
  TComponent* theirs = other.Adopt(std::make_unique<TComponent>(&other));
  theirs->SetName("Theirs");
  EXPECT_EQ(owner.RemoveComponent(theirs), nullptr);
  EXPECT_EQ(other.FindComponent("Theirs"), theirs);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), mine);
}

// An owner tearing its components down stops keeping its index: a destructor that asks for a
// name meanwhile still finds the first of it among those not yet destroyed, never one gone, and
// once all are gone the owner finds new ones by name again.
TEST(ComponentNames, ADestructorFindsOnlyTheComponentsStillThere) {
  struct Owner : TComponent {
    using TComponent::DestroyComponents;
    using TComponent::TComponent;
  };
  struct Probe : TComponent {
    Probe(TComponent* owner, std::vector<TComponent*>& out) : TComponent(owner), out(out) {}
    ~Probe() override {
      for (const char* n : {"A", "B", "C"}) out.push_back(Owner()->FindComponent(n));
    }
    std::vector<TComponent*>& out;
  };
  Owner owner(nullptr);
  auto named = [&](const char* n) {
    TComponent* c = owner.Adopt(std::make_unique<TComponent>(&owner));
    c->SetName(n);
    return c;
  };
  std::vector<TComponent*> found;
  TComponent* a = named("A");
  TComponent* b = named("B");
  owner.Adopt(std::make_unique<Probe>(&owner, found));
  // Made after the probe, so destroyed before it.
  named("B");
  named("C");
  owner.DestroyComponents();
  EXPECT_EQ(found, (std::vector<TComponent*>{a, b, nullptr}));
  TComponent* again = named("C");
  EXPECT_EQ(owner.FindComponent("C"), again);
  EXPECT_EQ(owner.FindComponent("A"), nullptr);
}

}  // namespace
