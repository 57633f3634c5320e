// superlist.h — the ordered list of element references behind every element list and owner list.
//
// A plain vector of references that never owns what it holds, with the index error of the platform
// list (EListError) for any position outside 0…Count−1.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace dozizi::framework {

class TElement;

// A position outside a list: "List index out of bounds (5)".
class EListError : public std::out_of_range {
 public:
  explicit EListError(int index);
};

class TSuperList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }

  // EListError outside the list.
  TElement* Get(int i) const {
    if (static_cast<std::size_t>(i) >= FItems.size()) OutOfBounds(i);
    return FItems[static_cast<std::size_t>(i)];
  }
  void Put(int i, TElement* e);            // EListError outside the list
  TElement* operator[](int i) const { return Get(i); }

  // The first item takes room for three (the least an allocation gives), so that a short list grows
  // once at most.
  void Add(TElement* e) {
    if (FItems.capacity() == 0) FItems.reserve(3);
    FItems.push_back(e);
  }
  void Insert(int i, TElement* e);         // 0…Count; EListError otherwise
  void Delete(int i);                      // EListError outside the list
  // Deletes the first occurrence of e; nothing when absent. Answers the position it had, or −1.
  int Remove(TElement* e);
  int IndexOf(const TElement* e) const;    // first position, −1 when absent
  void Exchange(int i, int j);             // EListError outside the list
  void Clear() { FItems.clear(); }

  // Walks from the last position to the first and frees each item whose IsPossibleToFree answers
  // true, taking it out of the list first. Items that may not be freed stay listed.
  void FreeAll();

  const std::vector<TElement*>& Items() const { return FItems; }

 private:
  void Check(int i) const;
  [[noreturn]] static void OutOfBounds(int i);
  std::vector<TElement*> FItems;
};

}  // namespace dozizi::framework
