// superlist.cpp — the ordered list of element references.
#include "framework/superlist.h"

#include <algorithm>

#include "framework/element.h"

namespace dozizi::framework {

// Keeps element pointers in a vector and guards access by position. Changes by position test the
// index first and throw EListError before the vector is touched, while searches compare pointers,
// not contents. Erasing or overwriting a slot drops just the reference; FreeAll is the one place
// here that deletes elements.
EListError::EListError(int index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}

void TSuperList::Check(int i) const {
  if (i < 0 || i >= Count()) throw EListError(i);
}

void TSuperList::OutOfBounds(int i) { throw EListError(i); }

void TSuperList::Put(int i, TElement* e) {
  Check(i);
  FItems[static_cast<std::size_t>(i)] = e;
}

// Position Count is allowed here, so Check does not fit: with three items, 3 appends and 4 throws.
void TSuperList::Insert(int i, TElement* e) {
  if (i < 0 || i > Count()) throw EListError(i);
  FItems.insert(FItems.begin() + i, e);
}

void TSuperList::Delete(int i) {
  Check(i);
  FItems.erase(FItems.begin() + i);
}

int TSuperList::Remove(TElement* e) {
  const int i = IndexOf(e);
  if (i >= 0) FItems.erase(FItems.begin() + i);
  return i;
}

int TSuperList::IndexOf(const TElement* e) const {
  auto it = std::find(FItems.begin(), FItems.end(), e);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TSuperList::Exchange(int i, int j) {
  Check(i);
  Check(j);
  std::swap(FItems[static_cast<std::size_t>(i)], FItems[static_cast<std::size_t>(j)]);
}

void TSuperList::FreeAll() {
  for (int i = Count() - 1; i >= 0; --i) {
    if (i >= Count()) continue;   // a destructor took more than one item out
    TElement* e = FItems[static_cast<std::size_t>(i)];
    if (e && e->IsPossibleToFree()) {
      // Erased before the delete, so a destructor that searches this list no longer finds the
      // dying element.
      FItems.erase(FItems.begin() + i);
      delete e;
    }
  }
}

}  // namespace dozizi::framework
