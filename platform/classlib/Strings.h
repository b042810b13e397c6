#pragma once
// String lists: TStrings (the interface, with the item move the list boxes rely on) and
// TStringList (strings kept in memory).
#include <cstdint>
#include <string>
#include <vector>

#include "Classes.h"
#include "Exceptions.h"

class TStrings : public TPersistent {
 public:
  const char* ClassName() const override { return "TStrings"; }
  const ClassInfo* Info() const override;

  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0;
  virtual std::intptr_t GetObject(int index) const = 0;
  virtual void PutObject(int index, std::intptr_t data) = 0;
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  int Add(const std::string& s) {
    const int at = Count();
    Insert(at, s);
    return at;
  }
  std::string operator[](int index) const { return Get(index); }
  void SetStrings(const std::vector<std::string>& items);

  // Moves an item, with its data, from one index to another; both must be valid.
  virtual void Move(int from, int to);

  // Switches redrawing off for a batch of changes; the last EndUpdate switches it on again.
  void BeginUpdate();
  void EndUpdate();

 protected:
  virtual void SetUpdateState(bool updating) { (void)updating; }
  void CheckIndex(int index) const;

 private:
  int updateCount_ = 0;
};

class TStringList : public TStrings {
 public:
  const char* ClassName() const override { return "TStringList"; }
  int Count() const override { return static_cast<int>(items_.size()); }
  std::string Get(int index) const override;
  std::intptr_t GetObject(int index) const override;
  void PutObject(int index, std::intptr_t data) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override { items_.clear(); }

 private:
  struct Item {
    std::string text;
    std::intptr_t data = 0;
  };
  std::vector<Item> items_;
};
